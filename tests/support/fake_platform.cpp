/*
 * Simulates the clock, keyboard, files, serial port and network in memory, so tests run without
 * real waits or a disk. The keyboard plays a script from front to back and passes its waits on the
 * shared fake clock, which is how simulated time moves during input. Files are strings in a map,
 * and an open output file writes straight into its string. Public switches make operations fail,
 * and counters and logs let a test see what was attempted.
 */
#include "support/fake_platform.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>

#include "base/constants.h"
#include "support/memory_input_file.h"

namespace noctaris::testing {
namespace {

// Days from 01-01-1970 to a Gregorian date. The year is counted from March, so a leap day comes
// last and month lengths follow one formula. For 1970-01-01 the year becomes 1969, the era 4, the
// year of era 369 and the day of year 306; the sum is 719468, and the result 0.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Rounds down for negative years too, where plain division would round toward zero and make yoe
  // negative.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

// Fields that do not parse keep the defaults of 01-01-2000 00:00:00. The value stored is local
// time; the zone enters only in utcSeconds.
void FakeClock::set(const std::string& date, const std::string& time) {
  int month = 1, day = 1, year = 2000, hour = 0, minute = 0, second = 0;
  std::sscanf(date.c_str(), "%d-%d-%d", &month, &day, &year);
  std::sscanf(time.c_str(), "%d:%d:%d", &hour, &minute, &second);
  baseSeconds_ = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  elapsedMillis_ = 0;
}

std::string FakeClock::dateText() {
  time_t now = static_cast<time_t>(baseSeconds_ + elapsedMillis_ / 1000);
  // The seconds already count local time, so gmtime_r splits them without adding the zone of the
  // machine running the tests.
  tm t{};
  gmtime_r(&now, &t);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return text;
}

std::string FakeClock::timeText() {
  time_t now = static_cast<time_t>(baseSeconds_ + elapsedMillis_ / 1000);
  tm t{};
  gmtime_r(&now, &t);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

int FakeClock::millisToNextSecond() {
  // On an exact second this is 1000, not 0, so a caller that sleeps for it always moves on; at 250
  // ms it is 750.
  return 1000 - static_cast<int>(elapsedMillis_ % 1000);
}

double FakeClock::utcSeconds() {
  // Hours behind GMT are added to local time to reach UTC. The sum is kept in whole milliseconds,
  // so fractional zones such as -5.75 hours are exact.
  const long long zoneMillis = std::llround(zoneHoursBehind * 3600000.0);
  return static_cast<double>(baseSeconds_ * 1000 + zoneMillis + elapsedMillis_) / 1000.0;
}

void FakeKeyboard::type(const std::string& text) {
  for (char ch : text) script_.push_back({std::string(1, ch), 0});
}

void FakeKeyboard::typeLine(const std::string& text) {
  type(text);
  script_.push_back({"\r", 0});
}

void FakeKeyboard::press(const std::string& key, int afterPolls) {
  script_.push_back({key, afterPolls});
}

void FakeKeyboard::typeDuringPause(const std::string& key) {
  script_.push_back({key, 0, true});
}

std::string FakeKeyboard::pollKeyDuringPause() {
  // Only a key scripted for a pause, and only at the front, is given out here; an ordinary key
  // stays in place for pollKey.
  if (script_.empty() || !script_.front().duringPause) return "";
  std::string key = script_.front().key;
  script_.pop_front();
  return key;
}

std::string FakeKeyboard::pollKey() {
  if (script_.empty()) return "";
  Entry& next = script_.front();
  // With afterPolls at 2, two polls find nothing and the third gets the key. Later entries wait
  // behind it.
  if (next.afterPolls > 0) {
    --next.afterPolls;
    return "";
  }
  std::string key = next.key;
  script_.pop_front();
  return key;
}

bool FakeKeyboard::waitUntilKeyReady(int maxMillis) {
  // A look without a wait finds no key; a wait on a used-up script would never end.
  if (script_.empty() && maxMillis == 0) return false;
  // Ends a test whose program asks for more input than was scripted, instead of letting it hang.
  if (script_.empty()) throw ScriptExhausted();
  if (script_.front().afterPolls == 0) return true;
  // A key still counting down uses up the whole wait, and the count is left alone: only pollKey
  // lowers it, so the caller has to poll between waits.
  clock_.sleepThrough(maxMillis);
  return false;
}

void FakeKeyboard::readableAt(int descriptor, long long atElapsedMillis) {
  readableAt_[descriptor] = atElapsedMillis;
}

WakeUp FakeKeyboard::waitForKeyOr(const std::vector<int>& descriptors, int maxMillis) {
  WakeUp wake;
  const long long now = clock_.elapsedMillis();
  long long firstLater = -1;  // the earliest moment a watched descriptor becomes readable
  for (int fd : descriptors) {
    const auto found = readableAt_.find(fd);
    if (found == readableAt_.end()) continue;
    // A descriptor stays ready from its moment onward, so it is reported on every later wait as
    // well.
    if (found->second <= now) {
      wake.ready.push_back(fd);
    } else if (firstLater < 0 || found->second < firstLater) {
      firstLater = found->second;
    }
  }
  wake.keyReady = !script_.empty() && script_.front().afterPolls == 0;
  if (wake.keyReady || !wake.ready.empty()) return wake;
  if (script_.empty() && firstLater < 0) throw ScriptExhausted();
  // Sleeps only as far as the first descriptor. At 100 ms, with one due at 400 and a limit of
  // 1000, the wait lasts 300; with a limit of 200 it runs out and reports nothing.
  if (firstLater >= 0 && firstLater - now <= maxMillis) {
    clock_.sleepThrough(firstLater - now);
    // Looks through the whole list again because several descriptors may become readable at that
    // same moment.
    for (int fd : descriptors) {
      const auto found = readableAt_.find(fd);
      if (found != readableAt_.end() && found->second <= firstLater) wake.ready.push_back(fd);
    }
    return wake;
  }
  clock_.sleepThrough(maxMillis);
  return wake;
}

namespace {

// Where the end-of-file marks that end the bytes start (their size when there are none).
size_t endMarksStart(const std::string& bytes) {
  // Three letters followed by two marks give 3; bytes that are all marks give 0, so the file
  // counts as empty.
  const size_t last = bytes.find_last_not_of('\x1a');
  return last == std::string::npos ? 0 : last + 1;
}

// Keeps references to the file's bytes and to the failure budget, so both must outlive it. The
// budget belongs to the file system and is shared by every output file opened there; a negative
// value means no limit.
class MemoryOutputFile : public OutputFile {
 public:
  // As the real appends: a last line without an end gets CR LF before the first new text;
  // with overEndMark, the end-of-file marks that end the file are written over, at the first
  // write.
  MemoryOutputFile(std::string& target, long long& failAfter, bool overEndMark = false)
      : target_(target),
        failAfter_(failAfter),
        end_(overEndMark ? endMarksStart(target) : target.size()),
        lineEndFirst_(end_ > 0 && target[end_ - 1] != '\n' && target[end_ - 1] != '\r') {}
  bool write(std::string_view text) override {
    if (!ok_) return false;
    const std::string bytes = (lineEndFirst_ ? "\r\n" : "") + std::string(text);
    if (failAfter_ >= 0) {
      // The added line end counts toward the budget. With 3 bytes left, a 5-byte write fails whole
      // and sets the budget to 0, so further text fails here and in other files; a write of
      // exactly 3 succeeds.
      if (static_cast<long long>(bytes.size()) > failAfter_) {
        // As on disk: a failed write leaves none of its bytes behind.
        failAfter_ = 0;
        ok_ = false;
        return false;
      }
      failAfter_ -= static_cast<long long>(bytes.size());
    }
    // Cuts the old end marks here and not on opening, so a file opened but never written keeps
    // them.
    target_.resize(end_);
    target_.append(bytes);
    end_ = target_.size();
    lineEndFirst_ = false;
    return true;
  }
  // Reports an earlier failed write again, for callers that check only the close.
  bool close() override { return ok_; }

 private:
  std::string& target_;
  long long& failAfter_;
  size_t end_;
  bool lineEndFirst_;
  bool ok_ = true;
};

}  // namespace

// An exact name wins, then a single name that differs only in case. With two such names the choice
// is ambiguous, so the name comes back as given and a read finds no file.
std::string FakeFileSystem::resolve(const std::string& name) const {
  if (files.count(name)) return name;
  std::string match;
  int matches = 0;
  for (const auto& [existing, bytes] : files) {
    if (strcasecmp(existing.c_str(), name.c_str()) == 0) {
      match = existing;
      ++matches;
    }
  }
  return matches == 1 ? match : name;
}

std::string FakeFileSystem::resolvePath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path that ends in no file name resolves to nothing, which the openers treat as a failure.
  if (name.empty() || name == "." || name == "..") return {};
  if (files.count(path)) return path;
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string match;
  int matches = 0;
  for (const auto& [existing, bytes] : files) {
    // The folder must match exactly; case is ignored only in the last part, and names in deeper
    // folders are passed over.
    if (existing.size() == path.size() && existing.compare(0, folder.size(), folder) == 0 &&
        existing.find('/', folder.size()) == std::string::npos &&
        strcasecmp(existing.c_str() + folder.size(), name.c_str()) == 0) {
      match = existing;
      ++matches;
    }
  }
  return matches == 1 ? match : path;
}

std::unique_ptr<InputFile> FakeFileSystem::openReadPath(const std::string& path) {
  // Counted under the spelling asked for and before any check, so failed attempts count too.
  ++readOpens[path];
  const std::string resolved = resolvePath(path);
  if (failOpenRead || resolved.empty() || entries.count(resolved)) return nullptr;
  auto found = files.find(resolved);
  if (found == files.end()) return nullptr;
  return std::make_unique<MemoryInputFile>(found->second);
}

std::unique_ptr<OutputFile> FakeFileSystem::openAppendPath(const std::string& path) {
  const std::string resolved = resolvePath(path);
  if (failOpenAppend || resolved.empty() || entries.count(resolved)) return nullptr;
  // Indexing the map creates an empty file when there is none, even if nothing is ever written.
  return std::make_unique<MemoryOutputFile>(files[resolved], failWriteAfterBytes, true);
}

EntryKind FakeFileSystem::entryKind(const std::string& path) {
  // Special entries come before ordinary files, and the path is compared exactly, without ignoring
  // case.
  if (const auto special = entries.find(path); special != entries.end()) return special->second;
  return files.count(path) ? EntryKind::RegularFile : EntryKind::Missing;
}

std::unique_ptr<InputFile> FakeFileSystem::openRead(const std::string& name) {
  ++readOpens[name];
  if (failOpenRead || name.empty() || unreadable.count(resolve(name))) return nullptr;
  auto found = files.find(resolve(name));
  if (found == files.end()) return nullptr;
  return std::make_unique<MemoryInputFile>(found->second);
}

std::unique_ptr<OutputFile> FakeFileSystem::openAppend(const std::string& name) {
  if (failOpenAppend || name.empty()) return nullptr;
  return std::make_unique<MemoryOutputFile>(files[resolve(name)], failWriteAfterBytes);
}

std::unique_ptr<OutputFile> FakeFileSystem::openAppendOverEndMark(const std::string& name) {
  if (failOpenAppend || name.empty()) return nullptr;
  return std::make_unique<MemoryOutputFile>(files[resolve(name)], failWriteAfterBytes, true);
}

bool FakeFileSystem::replaceFile(const std::string& name, std::string_view contents) {
  if (failReplace || name.empty()) return false;
  files[resolve(name)] = std::string(contents);
  // New contents make the file readable again, so the mark is removed under the same resolved
  // name.
  unreadable.erase(resolve(name));
  return true;
}

bool FakeFileSystem::createFile(const std::string& name, std::string_view contents) {
  if (failCreate || name.empty()) return false;
  // Any name equal but for case blocks the creation, even where several exist and resolve would
  // pick none.
  for (const auto& [existing, bytes] : files) {
    if (strcasecmp(existing.c_str(), name.c_str()) == 0) return false;
  }
  files[name] = std::string(contents);
  return true;
}

std::string FakeFileSystem::whyUnreadable(const std::string& name) {
  const auto found = unreadable.find(resolve(name));
  return found == unreadable.end() ? std::string() : found->second;
}

bool FakeFileSystem::keepCopy(const std::string& name, const std::string& copyName) {
  const auto found = files.find(resolve(name));
  if (failReplace || found == files.end()) return false;
  const std::string bytes = found->second;
  files[copyName] = bytes;
  // The copy of an unreadable file is unreadable for the same reason.
  if (unreadable.count(found->first)) unreadable[copyName] = unreadable[found->first];
  return true;
}

namespace {

FileStamp stampOfBytes(const std::string& bytes) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.size = bytes.size();
  // A hash of the contents takes the place of a time: a change of equal length still alters the
  // stamp, and writing the same bytes again leaves it alone.
  stamp.modified = static_cast<int64_t>(std::hash<std::string>()(bytes));
  return stamp;
}

}  // namespace

FileStamp FakeFileSystem::stampOf(const std::string& name) {
  const auto found = files.find(resolve(name));
  // Empty, missing and unreadable names all give a default stamp.
  if (name.empty() || found == files.end() || unreadable.count(resolve(name))) return {};
  return stampOfBytes(found->second);
}

FileStamp FakeFileSystem::installedStampOf(const std::string& name) {
  const auto found = installed.find(name);
  return found == installed.end() ? FileStamp{} : stampOfBytes(found->second);
}

bool FakeFileSystem::readInstalledFile(const std::string& name, std::string& contents) {
  ++installedReads[name];
  auto found = installed.find(name);
  if (found == installed.end()) return false;
  contents = found->second;
  return true;
}

bool FakeSerialPort::open(int port) {
  ++opens;
  // The attempt and port are recorded before the failure switch is looked at, so a test can check
  // a failed open.
  openedPort = port;
  if (failOpen) return false;
  isOpen = true;
  return true;
}

bool FakeSerialPort::write(std::string_view bytes) {
  if (!isOpen || failWrite || lost) return false;
  sent.append(bytes);
  // The scripted reply is queued behind unread bytes and reaches the program at its next read.
  if (answer) incoming += answer(bytes);
  return true;
}

bool FakeSerialPort::read(std::string& bytes) {
  if (!isOpen || lost) return false;
  // Appends to the caller's buffer and hands each byte over once; having nothing to read is still
  // a success.
  bytes += incoming;
  incoming.clear();
  return true;
}

bool FakeNetworkConnection::write(std::string_view bytes) {
  if (closed || failWrite) return false;
  sent.append(bytes);
  return true;
}

bool FakeNetworkConnection::read(std::string& bytes) {
  if (closed) return false;
  bytes += incoming;
  incoming.clear();
  return true;
}

std::unique_ptr<NetworkConnection> FakeNetwork::connect(const std::string& host, int port) {
  connectedTo.push_back(host + ":" + std::to_string(port));
  if (failConnect) return nullptr;
  auto connection = std::make_unique<FakeNetworkConnection>();
  // The caller owns the connection; the list keeps a plain pointer that is valid only while the
  // caller holds on to it.
  connections.push_back(connection.get());
  return connection;
}

TestRig::TestRig() {
  clock.set("01-01-2000", "12:00:00");
  // The worked values the tests check are those of the basic model; a test of the precise
  // mode asks for it.
  n.ephemeris = EphemerisMode::Basic;
}

std::string TestRig::at(int r, int c, size_t length) const {
  // Columns count from 1 and string positions from 0, hence c - 1.
  std::string text = screen.rowText(r).substr(c - 1, length);
  // For a blank stretch the search returns npos, and adding 1 wraps it to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Greenwich sidereal time at this moment is 18.69754 h, and 100 27.79' west is 6.69754 h, which
// leaves 12. Only the inputs are set; the sidereal time itself appears once updateClock runs.
void siteAtSidereal12(TestRig& rig) {
  ObserverSite& site = rig.n.observerSite;
  site.latitude = 40;
  site.latitudeRadians = static_cast<float>(40 / DEG_PER_RAD);
  site.longitude = angleOf({100, 27.79f});
  // Turned off so that readSystemClock leaves the date and time below in place.
  rig.n.skyClock.realTime = false;
  rig.n.skyClock.dateText = "01-01-2000";
  rig.n.skyClock.timeText = "12:00:00";
}

}  // namespace noctaris::testing
