/*
 * Runs one catalogue search in a process of its own and prints its seconds and peak memory for the
 * parent to read. A keyboard with its answers queued in advance drives the search through the
 * prompts, while an in-memory screen and a clock that moves only when slept on stand in for the
 * real ones. Timing runs from the last answer taken to the return of the search, and the screen
 * then shows whether it ended as expected.
 */
#include "search_child.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog_search.h"
#include "platform/posix/posix_files.h"
#include "platform/screen_buffer.h"
#include "spawned_process.h"
#include "state/noctaris.h"
#include "state/sky_update.h"

namespace bench {
namespace {

using namespace noctaris;
using Clock_ = std::chrono::steady_clock;

// Answers typed once, then never a key; the time the last answer key was read is when the
// user pressed Enter. Each poll reads the clock, as the real keyboard does to ask the
// terminal at most once a millisecond.
class BenchKeyboard : public Keyboard {
 public:
  explicit BenchKeyboard(const std::string& typed) {
    for (char ch : typed) keys_.push_back(std::string(1, ch));
  }
  std::string pollKey() override {
    lastPoll_ = Clock_::now();
    if (keys_.empty()) return "";
    std::string key = keys_.front();
    keys_.pop_front();
    enterAt = lastPoll_;
    return key;
  }
  // With no answers left a wait would never end, so the process exits without printing figures,
  // and the parent's runChild takes that as a failed run.
  bool waitUntilKeyReady(int) override {
    if (!keys_.empty()) return true;
    std::fprintf(stderr, "the search waited for a key: a result prompt came up\n");
    std::exit(2);
  }
  WakeUp waitForKeyOr(const std::vector<int>&, int maxMillis) override {
    return {waitUntilKeyReady(maxMillis), {}};
  }
  Clock_::time_point enterAt;

 private:
  std::deque<std::string> keys_;
  Clock_::time_point lastPoll_;
};

// 01-01-2000 12:00:00; sleeps pass at once (the not-found message pause is not timed).
class BenchClock : public noctaris::Clock {
 public:
  std::string dateText() override { return "01-01-2000"; }
  std::string timeText() override {
    // Time slept is added to noon: 61,500 ms gives 12:01:01.
    const long long s = 12 * 3600 + millis_ / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
  }
  // On a whole second this is 1000, not 0, so sleeping for it moves the clock on to the next
  // second.
  int millisToNextSecond() override { return 1000 - static_cast<int>(millis_ % 1000); }
  void sleepMillis(int millis) override { millis_ += millis; }
  double zoneHoursBehindGmt() override { return 0; }
  double utcSeconds() override { return 946728000.0 + static_cast<double>(millis_) / 1000.0; }

 private:
  long long millis_ = 0;
};

class NoSerial : public SerialPort {
 public:
  bool open(int) override { return false; }
  bool write(std::string_view) override { return false; }
  void close() override {}
};

// One search to time: typed holds the answers to its prompts, with \r as Enter, and findSingle
// also picks the text expected at the end.
struct SearchCase {
  const char* option;
  bool findSingle;
  const char* typed;
  EphemerisMode mode;
  float latitude;  // degrees
};

// The options must match those the parent passes, letter for letter. The number typed in the "*"
// cases is the minimum altitude.
const SearchCase CASES[] = {
    {"--find", true, "NOSUCH\r", EphemerisMode::Basic, 0},
    {"--zenith", false, "*\rY\r89\rN\r", EphemerisMode::Basic, 0},
    {"--below", false, "*\rY\r0\rN\r", EphemerisMode::Precise, 0},
    {"--full-basic", false, "*\rY\r89\rN\r", EphemerisMode::Basic, 50},
    {"--full-precise", false, "*\rY\r89\rN\r", EphemerisMode::Precise, 50},
};

}  // namespace

int runSearchChild(const std::string& option, const std::string& folder) {
  const SearchCase* c = nullptr;
  for (const SearchCase& candidate : CASES) {
    if (option == candidate.option) c = &candidate;
  }
  if (c == nullptr) return 2;
  // The parent has written FULL.CAT into this folder; no path to it is set below.
  std::filesystem::current_path(folder);
  ScreenBuffer screen;
  BenchKeyboard keys(c->typed);
  BenchClock clock;
  PosixFileSystem files;
  NoSerial serial;
  Platform platform{screen, keys, clock, files, serial};
  Noctaris n{platform};
  n.ephemeris = c->mode;
  n.observerSite.latitudeRadians = static_cast<float>(c->latitude * 3.14159265358979 / 180);
  searchCatalog(n, c->findSingle, {});
  // Taken before the screen is checked and anything is printed, so that neither counts as search
  // time.
  const double elapsed = std::chrono::duration<double>(Clock_::now() - keys.enterAt).count();
  const std::string expected = c->findSingle ? "OBJECT NOSUCH" : "OBJECT *";
  if (screen.rowText(18).find(expected) == std::string::npos) {
    std::fprintf(stderr, "unexpected end of the search:\n%s\n", screen.rowText(18).c_str());
    return 2;
  }
  // The parent scans this line as a double and a long, so the order and the blank between them
  // must stay.
  std::printf("%.6f %ld\n", elapsed, peakResidentKilobytes());
  return 0;
}

// Builds the same clock as the timed search but runs none: the date and time go into the state,
// updateClock is called, and the sidereal time is read after it. The parent uses it to place a
// whole catalogue below the horizon.
double searchChildSiderealHours() {
  ScreenBuffer screen;
  BenchKeyboard keys("");
  BenchClock clock;
  PosixFileSystem files;
  NoSerial serial;
  Platform platform{screen, keys, clock, files, serial};
  Noctaris n{platform};
  n.skyClock.dateText = clock.dateText();
  n.skyClock.timeText = clock.timeText();
  updateClock(n);
  return n.skyClock.siderealTime;
}

}  // namespace bench
