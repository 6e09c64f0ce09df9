// The tonight screen: from the key to the complete first page (the night computed and drawn
// under the panel), on an in-memory screen, for objects and latitudes that make the search
// work hardest: a star, the Moon, planets, the Sun, at the equator, 40 N, 34 S 151 E, 69 N
// (midnight Sun and polar night) and 89 S. Each figure is the median of several runs, with
// min and max; the goal is 1.5 ms for every case. Under each, PyEphem's time for the same
// events, measured in the same run (bench/pyephem_night.py), when /usr/bin/python3 has
// ephem; and the precise places the night took (at most 12) and the whole page (the panel
// takes its own place of a body).
//
//     make bench        (or: build/bench/tonight_bench [NAME]: the cases whose name holds
//                       NAME, as for a profile of one)
//
// Every case is printed before the exit status (1 when a case misses the goal) is given.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "bench_platform.h"
#include "platform/posix/posix_files.h"
#include "platform/screen_buffer.h"
#include "sky/position.h"
#include "sky/precise_ephemeris.h"
#include "state/noctaris.h"
#include "tonight/tonight.h"

namespace {

using namespace noctaris;
using Clock_ = std::chrono::steady_clock;

constexpr int RUNS = 15;
constexpr double GOAL_SECONDS = 0.0015;
constexpr long MOST_PRECISE_PLACES = 12;

// A key is waiting at once: the screen returns as soon as it is complete.
class OneKey : public Keyboard {
 public:
  std::string pollKey() override { return "x"; }
  bool waitUntilKeyReady(int) override { return true; }
  WakeUp waitForKeyOr(const std::vector<int>&, int) override { return {true, {}}; }
};

struct Case {
  const char* name;
  float latitude, longitudeWest;
  const char* date;
  int body;  // -1: M31's place; -2: no object
};

// PyEphem's median, min and max for the case's night, ms; empty when it cannot be run.
std::string pyEphemFigures(const Case& c) {
  char command[512];
  std::snprintf(command, sizeof command, "/usr/bin/python3 %s %g %g %s %g %d %d 2>/dev/null",
                NOCTARIS_PYEPHEM_NIGHT, c.latitude, c.longitudeWest, c.date, c.longitudeWest / 15,
                c.body, RUNS);
  FILE* pipe = popen(command, "r");
  if (pipe == nullptr) return "";
  double median = 0, low = 0, high = 0;
  const bool read = std::fscanf(pipe, "%lf %lf %lf", &median, &low, &high) == 3;
  if (pclose(pipe) != 0 || !read) return "";
  char text[128];
  std::snprintf(text, sizeof text, "median %.3f (min %.3f, max %.3f)", median, low, high);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  const Case cases[] = {
      {"M31, 40 N", 40.7f, 74, "10-15-2026", -1},
      {"Moon, 40 N", 40.7f, 74, "10-15-2026", 3},
      {"Jupiter, 40 N", 40.7f, 74, "10-15-2026", 5},
      {"Jupiter, 34 S 151 E", -33.87f, -151.2f, "10-15-2026", 5},
      {"Mars, 34 S 151 E", -33.87f, -151.2f, "03-20-2026", 4},
      {"Pluto, 0 N", 0, 0, "03-20-2026", 9},
      {"Sun only, 69 N June", 69, -19, "06-21-2026", -2},
      {"Moon, 69 N December", 69, -19, "12-21-2026", 3},
      {"Saturn, 89 S", -89, 0, "06-21-2026", 6},
  };
  ScreenBuffer screen;
  OneKey keys;
  FixedClock clock;
  PosixFileSystem files;
  NoSerial serial;
  Platform platform{screen, keys, clock, files, serial};
  bench::Goals goals;
  std::printf("tonight screen, key to complete page, %d runs of each, ms\n", RUNS);
  for (const Case& c : cases) {
    if (std::string(c.name).find(only) == std::string::npos) continue;
    std::vector<double> samples;
    long pagePlaces = 0, nightPlaces = 0;
    for (int run = 0; run < RUNS; ++run) {
      Noctaris n{platform};
      n.observerSite.latitude = c.latitude;
      n.observerSite.longitude = c.longitudeWest;
      n.observerSite.hoursBehindGmt = c.longitudeWest / 15;
      n.skyClock.realTime = false;
      n.skyClock.dateText = c.date;
      n.skyClock.timeText = "21:00:00";
      if (c.body >= 0) {
        n.currentObject.kind = ObjectKind::SolarSystem;
        n.currentObject.bodyNumber = static_cast<float>(c.body);
        n.currentObject.name1 = "BODY";
      } else if (c.body == -1) {
        n.currentObject.kind = ObjectKind::Catalog;
        n.currentObject.name1 = "M31";
        n.currentObject.position = skyPositionOf(0.7373f, 41.42f);
      }
      const long before = precisePlacesComputed();
      const auto start = Clock_::now();
      showTonight(n);
      samples.push_back(std::chrono::duration<double>(Clock_::now() - start).count());
      pagePlaces = precisePlacesComputed() - before;
      if (run == 0) {
        const long night = precisePlacesComputed();
        tonightOfState(n);
        nightPlaces = precisePlacesComputed() - night;
      }
    }
    const bench::Spread s = bench::spreadOf(samples);
    std::printf("  %-24s %s\n", c.name, bench::spreadText(s, 3, 1e3).c_str());
    const std::string pyEphem = pyEphemFigures(c);
    if (!pyEphem.empty()) std::printf("  %-24s %s\n", "  PyEphem, same events", pyEphem.c_str());
    std::printf("  %-24s %ld the night, %ld the page\n", "  precise places", nightPlaces,
                pagePlaces);
    goals.judge(std::string(c.name) + ", median 1.5 ms or less", s.median <= GOAL_SECONDS);
    goals.judge(std::string(c.name) + ", 12 precise places or fewer a night",
                nightPlaces <= MOST_PRECISE_PLACES);
  }
  return goals.allMet() ? 0 : 1;
}
