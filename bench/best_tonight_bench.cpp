// The best-tonight list: from the key to the ranked list, for data/FULL.CAT (24,686 lines)
// and for a catalogue of 1,000,000 lines made from it (each line's place moved a little),
// at New York on 2026-10-15 and at Sydney: the night's Sun and Moon computed once, the
// planets searched, every line read, placed, ranked and sorted. Then FULL.CAT with an
// elements file of 1,400,000 generated MPCORB.DAT lines: the first "B" of a run, which reads
// the file into its index, and "B" again with the index kept, the orbits that could be
// brighter than 12 read again and placed. Each figure is the median of several runs, on an
// in-memory screen; the goals are 50 ms for FULL.CAT (also with a horizon file), 2 s for
// the million lines, 3 s for the first "B" with the elements file and 1 s for the next.
//
//     make bench        (or: build/bench/best_tonight_bench)
//
// Exit status 1 when a case misses its goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "catalog/best_screen.h"
#include "mpcorb_lines.h"
#include "platform/posix/posix_files.h"
#include "platform/screen_buffer.h"
#include "state/noctaris.h"
#include "state/sky_update.h"

namespace {

using namespace noctaris;
using Clock_ = std::chrono::steady_clock;

constexpr int RUNS = 7;

// No key while the catalogue is read; Esc once the list is on the screen, so the command
// returns as soon as the list is complete.
class EscOnceListed : public Keyboard {
 public:
  explicit EscOnceListed(const ScreenBuffer& screen) : screen_(screen) {}
  std::string pollKey() override {
    return screen_.rowText(24).find("ESC RETURN") != std::string::npos ? "\x1b" : "";
  }
  bool waitUntilKeyReady(int) override { return true; }
  WakeUp waitForKeyOr(const std::vector<int>&, int) override { return {true, {}}; }

 private:
  const ScreenBuffer& screen_;
};

struct Site {
  const char* name;
  double latitude, longitudeWest;
  float hoursBehind;
};

// From the key to the complete list: the screen, the night (the Sun and the Moon computed
// once), the planets, every line read, placed, ranked and sorted, and the list drawn.
double medianSeconds(Platform& platform, const std::string& path, const Site& s,
                     const HorizonProfile* profile, const std::string& orbits, bool again) {
  std::vector<double> runs;
  for (int i = 0; i < RUNS; ++i) {
    Noctaris n{platform};
    n.orbitsFile = orbits;
    n.observerSite.latitude = s.latitude;
    n.observerSite.longitude = s.longitudeWest;
    n.observerSite.hoursBehindGmt = s.hoursBehind;
    n.skyClock.realTime = false;
    n.skyClock.dateText = "10-15-2026";
    n.skyClock.timeText = "21:00:00";
    n.settings.catalogName = path;
    if (profile) n.horizon = *profile;
    updateClock(n);
    if (again) showBestTonight(n, BestCommands{});
    const auto start = Clock_::now();
    showBestTonight(n, BestCommands{});
    runs.push_back(std::chrono::duration<double>(Clock_::now() - start).count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[RUNS / 2];
}

// A million lines: FULL.CAT's lines again and again, each copy's right ascension moved on.
std::string millionLines() {
  const std::string path = "/tmp/noctaris_bench_million.cat";
  std::ifstream in(NOCTARIS_FULL_CAT);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 1000000; ++i) {
    std::string l = lines[static_cast<size_t>(i) % lines.size()];
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.size() >= 37) {
      char ra[16];
      std::snprintf(ra, sizeof ra, "%-13.6f", (i * 0.000024) - 24 * static_cast<int>(i * 0.000001));
      l.replace(24, 13, ra, 13);
    }
    out << l << "\r\n";
  }
  return path;
}

}  // namespace

int main() {
  ScreenBuffer screen;
  EscOnceListed keys(screen);
  FixedClock clock;
  PosixFileSystem files;
  NoSerial serial;
  Platform platform{screen, keys, clock, files, serial};
  const Site sites[] = {{"New York", 40 + 43 / 60.0, 74, 4},
                        {"Sydney", -(33 + 52 / 60.0), -(151 + 12 / 60.0), -11}};
  const HorizonProfile trees({{0, 25}, {90, 15}, {180, 35}, {270, 20}});
  const std::string million = millionLines();
  const std::string mpcorb = "/tmp/noctaris_bench_MPCORB.DAT";
  writeGeneratedMpcorb(mpcorb, 1400000);
  const std::string none = DEFAULT_ORBITS_FILE;  // none in the folder the bench runs in
  struct Case {
    const char* what;
    std::string path;
    const HorizonProfile* profile;
    std::string orbits;
    bool again;
    double goal;
  } cases[] = {{"FULL.CAT", NOCTARIS_FULL_CAT, nullptr, none, false, 0.05},
               {"FULL.CAT, horizon file", NOCTARIS_FULL_CAT, &trees, none, false, 0.05},
               {"1,000,000 lines", million, nullptr, none, false, 2.0},
               {"FULL.CAT+MPCORB, first", NOCTARIS_FULL_CAT, nullptr, mpcorb, false, 3.0},
               {"FULL.CAT+MPCORB, again", NOCTARIS_FULL_CAT, nullptr, mpcorb, true, 1.0}};
  std::printf("best tonight, key to complete list (median of %d)\n", RUNS);
  bool met = true;
  for (const Case& c : cases) {
    for (const Site& s : sites) {
      const double seconds = medianSeconds(platform, c.path, s, c.profile, c.orbits, c.again);
      const bool ok = seconds <= c.goal;
      std::printf("  %-24s %-9s %8.1f ms   goal %5.0f ms  %s\n", c.what, s.name, seconds * 1000,
                  c.goal * 1000, ok ? "met" : "MISSED");
      std::fflush(stdout);
      met = met && ok;
    }
  }
  std::remove(million.c_str());
  std::remove(mpcorb.c_str());
  return met ? 0 : 1;
}
