// The catalogue commands through the real file services, in a folder of their own.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "catalog/catalog_change.h"
#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_search.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/system_calls.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"
#include "support/memory_input_file.h"
#include "support/result_commands.h"

namespace noctaris {
namespace {

namespace fs = std::filesystem;
using testing::catalogLine;
using testing::RealFilesRig;
using testing::ScratchFolder;
using testing::TestRig;

const std::string M31 = catalogLine("M31", "NGC224", "ANDROMED", "0.712313", "41.26875", " 3.44");

class CatalogOnDisk : public ::testing::Test {
 protected:
  void TearDown() override { systemCalls() = realSystemCalls(); }
  void write(const std::string& name, const std::string& bytes) const { folder.write(name, bytes); }
  std::string read(const std::string& name) const { return folder.read(name); }
  void find(const std::string& text) {
    rig.keys.typeLine(text);
    searchCatalog(n, true, testing::RESULT_COMMANDS);
  }

  ScratchFolder folder;  // made the current folder before anything else is built
  RealFilesRig rig;
  Noctaris& n = rig.onDisk;
};

TEST_F(CatalogOnDisk, FindsInAFileWithLfOrCrLfLinesAndAnyLetterCase) {
  write("full.cat", "VEGA\n" + M31 + "\r\n");
  find("m31");
  EXPECT_EQ(n.currentObject.kind, ObjectKind::Catalog);
  EXPECT_EQ(n.currentObject.sourceLine, M31);
}

TEST_F(CatalogOnDisk, FilesThatCannotBeOpenedGiveTheMessage) {
  // A folder of that name, and a file the system refuses to open (no read permission).
  fs::create_directory("FULL.CAT");
  find("M31");
  EXPECT_EQ(rig.at(17, 10), "UNABLE TO OPEN CATALOG FULL.CAT");
  fs::remove("FULL.CAT");

  write("FULL.CAT", M31 + "\r\n");
  systemCalls().open = [](const char*, int, mode_t) {
    errno = EACCES;
    return -1;
  };
  rig.screen.clear();
  n.settings.catalogName = "FULL.CAT";
  searchCatalog(n, true, testing::RESULT_COMMANDS);
  EXPECT_EQ(rig.at(17, 10), "UNABLE TO OPEN CATALOG FULL.CAT");
  EXPECT_EQ(n.currentObject.kind, ObjectKind::None);
}

TEST_F(CatalogOnDisk, AReadErrorEndsTheSearchAsTheEndOfTheFile) {
  // The file cannot be mapped, so it is read; the first 64 KiB block reads, the next read
  // fails before M31 is reached.
  std::string filler;
  while (filler.size() < 70000) filler += catalogLine("STAR", "", "", "1", "1") + "\r\n";
  write("FULL.CAT", filler + M31 + "\r\n");
  static int reads;
  reads = 0;
  systemCalls().mapFile = [](int, size_t, off_t) -> void* {
    errno = ENODEV;
    return MAP_FAILED;
  };
  systemCalls().read = [](int fd, void* buffer, size_t count) -> ssize_t {
    if (++reads > 1) {
      errno = EIO;
      return -1;
    }
    return realSystemCalls().read(fd, buffer, count);
  };
  find("M31");
  EXPECT_EQ(rig.at(18, 10), "OBJECT M31 NOT FOUND IN CATALOG");
}

TEST_F(CatalogOnDisk, LineViewsAreTheLinesThatReadLineGives) {
  // Lines of every length about the 64 KiB read block, CRs within and at the ends, a line
  // past the 1 MiB kept, and a last line without a line end; read on the same file object
  // by views and whole lines taken in turn.
  std::string bytes;
  std::mt19937 random(3);
  for (int i = 0; i < 3000; ++i) {
    const size_t length = i % 500 == 7 ? 65536 + random() % 3 : random() % 300;
    std::string line(length, static_cast<char>('A' + i % 26));
    if (length > 3 && i % 5 == 0) line[length / 2] = '\r';
    bytes += line + (i % 3 == 0 ? "\n" : "\r\n");
  }
  bytes += "\r\n\r\r\n" + std::string((1 << 20) + 5, 'L') + "\r\nLAST\r";
  write("FULL.CAT", bytes);
  PosixFileSystem files;
  auto byLines = files.openRead("FULL.CAT");
  auto byViews = files.openRead("FULL.CAT");
  ASSERT_TRUE(byLines && byViews);
  std::string line, mixed;
  std::string_view view;
  int count = 0;
  for (;; ++count) {
    const bool more = byLines->readLine(line);
    const bool viewed = count % 7 == 3 ? byViews->readLine(mixed) : byViews->readLineView(view);
    if (count % 7 == 3) view = mixed;
    ASSERT_EQ(viewed, more) << count;
    if (!more) break;
    ASSERT_EQ(view, line) << count;
  }
  // CR LF, LF and a CR alone each end one line.
  int expected = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') ++expected;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  EXPECT_EQ(count, expected);
  EXPECT_EQ(line, "");
  EXPECT_FALSE(byViews->failed());
}

// The lines of the bytes as the reader must split them: CR LF, LF or a CR alone ends one.
std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST_F(CatalogOnDisk, LinesAcrossTheMappedWindowsAndTheReadBlocksAreWhole) {
  // Over 9 MiB, so that lines cross the 4 MiB windows of a mapped file and the 64 KiB blocks
  // of a read one; a CR LF split by the first window's end, a line end at the second's.
  std::string bytes;
  std::mt19937 random(7);
  while (bytes.size() < (size_t{9} << 20)) {
    std::string line(random() % 200, static_cast<char>('A' + bytes.size() % 26));
    bytes += line + (random() % 4 == 0 ? "\n" : "\r\n");
  }
  const size_t window = size_t{4} << 20;
  bytes.replace(window - 1, 2, "\r\n");
  bytes[2 * window] = '\n';
  write("FULL.CAT", bytes);
  const std::vector<std::string> expected = splitLines(bytes);
  for (const bool mapped : {true, false}) {
    if (!mapped) {
      systemCalls().mapFile = [](int, size_t, off_t) -> void* {
        errno = ENODEV;
        return MAP_FAILED;
      };
    }
    auto file = PosixFileSystem().openRead("FULL.CAT");
    ASSERT_TRUE(file);
    std::string_view view;
    size_t count = 0;
    while (file->readLineView(view)) {
      ASSERT_LT(count, expected.size());
      ASSERT_EQ(view, expected[count]) << mapped << " " << count;
      ++count;
    }
    EXPECT_EQ(count, expected.size()) << mapped;
    EXPECT_FALSE(file->failed());
  }
}

// The signals a thread of this process leaves blocked, from its status in /proc.
uint64_t blockedSignals(const fs::path& task) {
  std::ifstream status(task / "status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigBlk:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  }
  return 0;
}

TEST_F(CatalogOnDisk, TheThreadThatMapsAheadLeavesTheProgramsSignalsToTheReader) {
  // Two windows' worth, so that the second is mapped ahead while the first is read. A
  // Ctrl-C or a hang-up must reach the thread that restores the terminal, and a fault stay
  // with the thread that makes it.
  write("FULL.CAT", std::string((size_t{6} << 20) - 1, 'A') + "\n");
  auto file = PosixFileSystem().openRead("FULL.CAT");
  ASSERT_TRUE(file);
  std::string_view view;
  ASSERT_TRUE(file->readLineView(view));
  const auto bit = [](int signal) { return uint64_t{1} << (signal - 1); };
  int others = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == std::to_string(gettid())) continue;
    const uint64_t blocked = blockedSignals(task.path());
    if (blocked == 0) continue;  // a thread of the test framework, not the reader's
    ++others;
    for (int handled : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) {
      EXPECT_NE(blocked & bit(handled), 0u) << handled;
    }
    for (int fault : {SIGBUS, SIGSEGV}) EXPECT_EQ(blocked & bit(fault), 0u) << fault;
  }
  EXPECT_EQ(others, 1);
}

// What reading a file through a sieve gives: each line given, and the lines passed over
// before it; the lines passed over at the end last.
struct SievedLine {
  std::string line;
  long passed;
  bool operator==(const SievedLine&) const = default;
};

std::vector<SievedLine> sievedLines(InputFile& file, const LineSieve& sieve, long mostPassed) {
  std::vector<SievedLine> lines;
  std::string_view line;
  long passed = 0;
  while (file.readSievedLineView(line, sieve, mostPassed, passed)) {
    lines.push_back({std::string(line), passed});
  }
  lines.push_back({"(end)", passed});
  return lines;
}

// A file of catalogue lines, a few of them M31's, over three 4 MiB windows, with the places
// where a window's edge falls in the way: a line ending at a window's last byte and one
// starting at the next, a CR LF split between two windows, an end-of-file mark as a window's
// last byte within a line; each of those lines is one the sieve for M31 keeps. Short lines,
// empty ones and lone CRs and LFs between.
std::string fileAboutTheWindows(size_t window) {
  std::mt19937 random(13);
  const char* const names[] = {"M3", "M31", "NGC224", "N", "", "  M31", "HIP1", "M 31"};
  std::string bytes;
  while (bytes.size() < 3 * window + 100000) {
    std::string line = random() % 97 == 0 ? std::string(random() % 30, 'M')
                                          : catalogLine(names[random() % 8],
                                                        names[random() % 5 + 2], "", "1", "2");
    bytes += line + (random() % 5 == 0 ? "\n" : random() % 9 == 0 ? "\r" : "\r\n");
  }
  const std::string m31 = catalogLine("M31", "NGC224", "", "0.7", "41.3");
  // Ends with the first window, and the next starts the second.
  bytes.replace(window - m31.size() - 2, 2 * m31.size() + 4, "\n" + m31 + "\n" + m31 + "\r\n");
  // Its CR the second window's last byte, its LF the third's first.
  bytes.replace(2 * window - m31.size() - 2, m31.size() + 3, "\n" + m31 + "\r\n");
  // The mark the third window's last byte, the line going on in the fourth.
  std::string marked = m31;
  marked[40] = '\x1a';
  bytes.replace(3 * window - 42, marked.size() + 3, "\n" + marked + "\r\n");
  return bytes;
}

TEST_F(CatalogOnDisk, SievedAndBatchedReadingGiveTheLinesOfPlainReading) {
  const size_t window = size_t{4} << 20;
  const std::string bytes = fileAboutTheWindows(window);
  ASSERT_EQ(bytes[window - 1], '\n');
  ASSERT_EQ(bytes.substr(2 * window - 1, 2), "\r\n");
  ASSERT_EQ(bytes[3 * window - 1], '\x1a');
  write("FULL.CAT", bytes);
  const LineSieve sieve("M31");
  const std::vector<std::string> expected = splitLines(bytes);
  for (const bool mapped : {true, false}) {
    if (!mapped) {
      systemCalls().mapFile = [](int, size_t, off_t) -> void* {
        errno = ENODEV;
        return MAP_FAILED;
      };
    }
    for (const long mostPassed : {0L, 1023L, 1L << 40}) {
      testing::MemoryInputFile plain(bytes);
      auto file = PosixFileSystem().openRead("FULL.CAT");
      ASSERT_TRUE(file);
      const std::vector<SievedLine> given = sievedLines(*file, sieve, mostPassed);
      ASSERT_EQ(given, sievedLines(plain, sieve, mostPassed)) << mapped << " " << mostPassed;
      EXPECT_FALSE(file->failed());
    }
    auto file = PosixFileSystem().openRead("FULL.CAT");
    ASSERT_TRUE(file);
    LineReader lines(*file);
    std::string_view view;
    size_t count = 0;
    while (lines.next(view)) {
      ASSERT_LT(count, expected.size());
      ASSERT_EQ(view, expected[count]) << mapped << " " << count;
      ++count;
    }
    EXPECT_EQ(count, expected.size()) << mapped;
  }
}

// The name table on disk is read by the first "F" and again only once its file changes:
// rewritten in place with as many bytes, replaced by another file, or gone.
TEST_F(CatalogOnDisk, TheNameTableIsReadAgainOnlyWhenItsFileChanges) {
  write("FULL.CAT", catalogLine("C1 CEN", "", "", "13.5", "-50") + "\r\n" +
                        catalogLine("NGC188", "C1", "", "0.8", "85.3") + "\r\n" +
                        catalogLine("NGC5139", "C80", "", "13.4", "-47.5") + "\r\n");
  static int tableOpens;
  tableOpens = 0;
  systemCalls().open = [](const char* path, int flags, mode_t mode) {
    if (std::string(path).ends_with("NAMES.TXT")) ++tableOpens;
    return realSystemCalls().open(path, flags, mode);
  };
  const struct {
    const char* change;
    std::function<void()> make;
    const char* name1;
    int opens;
  } steps[] = {
      {"first", [&] { write("NAMES.TXT", "NGC188   C1\r\n"); }, "NGC188  ", 1},
      {"none", [] {}, "NGC188  ", 1},
      {"rewritten in place", [&] { write("NAMES.TXT", "NGC5139  C1\r\n"); }, "NGC5139 ", 2},
      {"none again", [] {}, "NGC5139 ", 2},
      {"replaced",
       [&] { ASSERT_TRUE(PosixFileSystem().replaceFile("NAMES.TXT", "NGC188   C1\r\n")); },
       "NGC188  ", 3},
      // The installed copy looked for in its place.
      {"gone", [] { fs::remove("NAMES.TXT"); }, "C1 CEN  ", 4},
      {"still gone", [] {}, "C1 CEN  ", 4},
  };
  for (const auto& step : steps) {
    step.make();
    n.currentObject.kind = ObjectKind::None;
    find("C1");
    EXPECT_EQ(n.currentObject.name1, step.name1) << step.change;
    EXPECT_EQ(tableOpens, step.opens) << step.change;
  }
}

// A file cut short while its mapped window is read: the pages past the new end are gone,
// and touching them is a read error, not a fault that ends the program; no line comes in
// part. Cut within the window being read, mid-line and at a page's start.
TEST_F(CatalogOnDisk, AFileCutShortWhileItIsReadIsAReadError) {
  const std::string line = catalogLine("STAR", "", "", "1", "1") + "\r\n";
  std::string bytes;
  while (bytes.size() < (size_t{9} << 20)) bytes += line;
  for (const size_t cutAt : {(size_t{1} << 20) + 7, size_t{2} << 20}) {
    write("FULL.CAT", bytes);
    auto file = PosixFileSystem().openRead("FULL.CAT");
    ASSERT_TRUE(file);
    std::string_view view;
    ASSERT_TRUE(file->readLineView(view));
    ASSERT_EQ(::truncate("FULL.CAT", static_cast<off_t>(cutAt)), 0);
    size_t read = view.size() + 2;
    while (file->readLineView(view)) {
      ASSERT_EQ(std::string(view) + "\r\n", line) << cutAt << " " << read;
      read += view.size() + 2;
    }
    EXPECT_TRUE(file->failed()) << cutAt;
    EXPECT_LE(read, cutAt);
    EXPECT_GE(read + 2 * line.size(), cutAt);
  }
}

TEST_F(CatalogOnDisk, FilesOpenBeyondTheGuardedWindowsAreReadWhole) {
  // Only so many mapped windows are guarded at once; a file opened past them is read.
  write("FULL.CAT", "VEGA\r\n" + M31 + "\r\n");
  std::vector<std::unique_ptr<InputFile>> files;
  for (int i = 0; i < 12; ++i) files.push_back(PosixFileSystem().openRead("FULL.CAT"));
  for (auto& file : files) {
    ASSERT_TRUE(file);
    std::string_view view;
    ASSERT_TRUE(file->readLineView(view));
    EXPECT_EQ(view, "VEGA");
    ASSERT_TRUE(file->readLineView(view));
    EXPECT_EQ(view, M31);
    EXPECT_FALSE(file->readLineView(view));
    EXPECT_FALSE(file->failed());
  }
}

// The windows a file's reading maps and unmaps, from whichever thread: the bytes held mapped
// at most, what is held still, and the windows unmapped by the thread that reads.
struct WindowLedger {
  std::mutex mutex;
  size_t held = 0;
  size_t mostHeld = 0;
  int unmappedByReader = 0;
  pid_t reader = 0;
};
WindowLedger ledger;

void* ledgerMap(int fd, size_t length, off_t offset) {
  void* window = realSystemCalls().mapFile(fd, length, offset);
  const std::lock_guard<std::mutex> lock(ledger.mutex);
  if (window != MAP_FAILED) ledger.held += length;
  ledger.mostHeld = std::max(ledger.mostHeld, ledger.held);
  return window;
}

int ledgerUnmap(void* window, size_t length) {
  const std::lock_guard<std::mutex> lock(ledger.mutex);
  ledger.held -= length;
  if (gettid() == ledger.reader) ++ledger.unmappedByReader;
  return realSystemCalls().unmap(window, length);
}

TEST_F(CatalogOnDisk, NoMoreThanTwoWindowsAreHeldAndEveryOneIsUnmapped) {
  // Six windows and a bit; read whole, or given up after some lines, at a window's end or
  // within one, with the window after it mapped ahead or not yet asked for.
  const size_t window = size_t{4} << 20;
  std::string bytes;
  while (bytes.size() < 6 * window + 1000) bytes += M31 + "\r\n";
  write("FULL.CAT", bytes);
  const size_t perWindow = window / (M31.size() + 2);
  // Lines read before the file is closed; 0: all of them.
  for (const size_t lines : {size_t{0}, size_t{1}, perWindow, 3 * perWindow + 7}) {
    {
      const std::lock_guard<std::mutex> lock(ledger.mutex);
      ledger.held = ledger.mostHeld = 0;
      ledger.unmappedByReader = 0;
      ledger.reader = gettid();
    }
    systemCalls().mapFile = ledgerMap;
    systemCalls().unmap = ledgerUnmap;
    {
      auto file = PosixFileSystem().openRead("FULL.CAT");
      ASSERT_TRUE(file);
      std::string_view view;
      size_t read = 0;
      while ((lines == 0 || read < lines) && file->readLineView(view)) ++read;
      EXPECT_FALSE(file->failed());
      if (lines == 0) {
        EXPECT_EQ(read, bytes.size() / (M31.size() + 2));
      }
    }
    // The reader unmaps only the last two windows at the end, or the one it reads and the
    // one mapped ahead when it gives up; those before are unmapped by the thread that maps.
    EXPECT_LE(ledger.unmappedByReader, 2) << lines;
    systemCalls() = realSystemCalls();
    EXPECT_EQ(ledger.held, 0u) << lines;
    EXPECT_LE(ledger.mostHeld, 2 * window) << lines;
  }
}

// A keyboard that cuts the catalogue short when the search asks for a key the third time.
class CuttingKeyboard : public Keyboard {
 public:
  CuttingKeyboard(Keyboard& keys, off_t cutAt) : keys_(keys), cutAt_(cutAt) {}
  std::string pollKey() override {
    if (++polls_ == 3) ::truncate("FULL.CAT", cutAt_);
    return keys_.pollKey();
  }
  std::string pollKeyDuringPause() override { return keys_.pollKeyDuringPause(); }
  bool waitUntilKeyReady(int maxMillis) override { return keys_.waitUntilKeyReady(maxMillis); }
  WakeUp waitForKeyOr(const std::vector<int>& descriptors, int maxMillis) override {
    return keys_.waitForKeyOr(descriptors, maxMillis);
  }

 private:
  Keyboard& keys_;
  off_t cutAt_;
  int polls_ = 0;
};

TEST_F(CatalogOnDisk, ASearchOverAFileCutShortEndsAsAtAReadError) {
  std::string filler;
  while (filler.size() < (size_t{5} << 20))
    filler += catalogLine("STAR", "", "", "1", "1") + "\r\n";
  write("FULL.CAT", filler + M31 + "\r\n");
  CuttingKeyboard keys(rig.keys, 300000);
  Platform platform{rig.screen, keys, rig.clock, rig.realFiles, rig.serial};
  Noctaris cut{platform};
  cut.ephemeris = EphemerisMode::Basic;
  rig.keys.typeLine("M31");
  searchCatalog(cut, true, testing::RESULT_COMMANDS);
  EXPECT_EQ(rig.at(18, 10), "OBJECT M31 NOT FOUND IN CATALOG");
  EXPECT_EQ(cut.currentObject.kind, ObjectKind::None);
}

TEST_F(CatalogOnDisk, AMapThatFailsPastTheFirstWindowIsAReadError) {
  write("FULL.CAT", std::string((size_t{5} << 20) - 2, 'S') + "\r\n" + M31 + "\r\n");
  testing::InjectedFault injected(testing::Call::Map, 2, EIO);
  find("M31");
  EXPECT_EQ(rig.at(18, 10), "OBJECT M31 NOT FOUND IN CATALOG");
}

// A folder is no catalogue: "C" says so and keeps the catalogue in use; "A" with its name
// writes nothing.
TEST_F(CatalogOnDisk, ChangeAndAddWithAFolderOfThatName) {
  fs::create_directory("DIR.CAT");
  rig.keys.typeLine("dir.cat");
  changeCatalog(n);
  EXPECT_EQ(rig.at(19, 10), "NOT A CATALOG FILE: DIR.CAT IS A DIRECTORY");
  EXPECT_EQ(n.settings.catalogName, "FULL.CAT");
  EXPECT_TRUE(rig.keys.empty());

  n.settings.catalogName = "dir.cat";
  n.currentObject.kind = ObjectKind::Typed;
  n.currentObject.name1 = "X";
  n.currentObject.position.decSign = 1;
  rig.keys.typeLine("y");
  addToCatalog(n);
  EXPECT_EQ(rig.at(21, 10), "NOT A CATALOG FILE: DIR.CAT IS A DIRECTORY");
  EXPECT_EQ(n.currentObject.kind, ObjectKind::Typed);
}

TEST_F(CatalogOnDisk, AddCreatesTheFileAndAppendsToIt) {
  n.settings.catalogName = "NEW.CAT";
  for (const char* name : {"ONE", "TWO"}) {
    n.currentObject.kind = ObjectKind::Typed;
    n.currentObject.name1 = name;
    n.currentObject.position.decSign = 1;
    rig.keys.typeLine("y");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    addToCatalog(n);
  }
  const std::string contents = read("NEW.CAT");
  EXPECT_EQ(contents, catalogLine("ONE", "", "", " 0", " 0", " 99") + "\r\n" +
                          catalogLine("TWO", "", "", " 0", " 0", " 99") + "\r\n");
}

// A catalogue in another folder, named by a relative or an absolute path in any letter case:
// "C" takes it, "F" searches it, "A" appends to it; the folder's own FULL.CAT is not touched.
TEST_F(CatalogOnDisk, ACatalogueInAnotherFolder) {
  fs::create_directories("obs/Night");
  write("obs/Night/tonight.cat", M31 + "\r\n");
  write("FULL.CAT", "");
  const std::string absolute = (fs::current_path() / "obs/Night/tonight.cat").string();
  const struct {
    std::string typed;
    std::string found;
  } cases[] = {{"obs/Night/tonight.cat", "obs/Night/tonight.cat"},
               {"obs/Night/TONIGHT.CAT", "obs/Night/tonight.cat"},
               {"./obs/../obs/Night/Tonight.cat", "./obs/../obs/Night/tonight.cat"},
               {absolute, absolute}};
  for (const auto& c : cases) {
    rig.screen.clear();
    n.settings.catalogName = "FULL.CAT";
    rig.keys.typeLine(c.typed);
    changeCatalog(n);
    EXPECT_EQ(n.settings.catalogName, c.found);
    EXPECT_EQ(rig.at(19, 10), c.typed == c.found ? "" : "USING FILE " + c.found);
    n.currentObject.kind = ObjectKind::None;
    find("m31");
    EXPECT_EQ(n.currentObject.kind, ObjectKind::Catalog) << c.typed;
  }
  n.currentObject.kind = ObjectKind::Typed;
  n.currentObject.name1 = "X";
  rig.keys.typeLine("y");
  rig.keys.typeLine("");
  rig.keys.typeLine("");
  rig.keys.typeLine("5");
  addToCatalog(n);
  const std::string contents = read("obs/Night/tonight.cat");
  ASSERT_EQ(contents.size(), M31.size() + 2 + 96 + 2);
  EXPECT_EQ(contents.substr(0, M31.size() + 2), M31 + "\r\n");
  EXPECT_EQ(contents.substr(M31.size() + 2, 8), "X       ");
  EXPECT_EQ(contents.substr(M31.size() + 2 + 91, 7), " 5   \r\n");
  EXPECT_EQ(read("FULL.CAT"), "");
  EXPECT_FALSE(fs::exists("obs/Night/TONIGHT.CAT"));
}

// Paths that name no file resolve to nothing; a folder part is kept as typed.
TEST_F(CatalogOnDisk, PathsThatNameNoFile) {
  fs::create_directory("obs");
  write("obs/a.cat", "");
  for (const char* path : {"", "obs/", "obs/.", "obs/..", "/"}) {
    EXPECT_EQ(resolvePathName(path), "") << path;
  }
  EXPECT_EQ(resolvePathName("OBS/A.CAT"), "OBS/A.CAT");  // only the last part is matched
  EXPECT_EQ(resolvePathName("obs/A.CAT"), "obs/a.cat");
  EXPECT_EQ(resolvePathName("nowhere/a.cat"), "nowhere/a.cat");
  EXPECT_EQ(resolveFileName("obs/a.cat"), "");  // the home file and log stay in the folder
}

}  // namespace
}  // namespace noctaris
