// The sky chart: one redraw (places for the clock, the picture, the screen) of the whole
// sky at magnitude 5.0 and of the 30 and 3 degree zooms about M31, for New York on
// 2026-10-15 at 21:30, on an in-memory screen. The catalogue and the constellation file are
// read once, when the chart opens; the positions of date are made then too (and again after
// an hour), so a redraw computes the clock, the bodies' places, every altitude and azimuth,
// the picture and the cells. Each figure is the
// median of the runs; the goals are 5 ms for the whole sky and 2 ms for a zoom. Then the
// chart opened again with an elements file of 1,400,000 generated MPCORB.DAT lines, the
// file read into its index at that first use, and its whole-sky redraw (the orbits that
// can be bright enough are taken again an hour on).
//
//     make bench        (or: build/bench/sky_chart_bench)
//
// Exit status 1 when a case misses its goal.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "mpcorb_lines.h"
#include "platform/posix/posix_files.h"
#include "platform/screen_buffer.h"
#include "state/noctaris.h"
#include "state/sky_update.h"
#include "view/chart_catalog.h"
#include "view/sky_chart.h"

namespace {

using namespace noctaris;
using Clock_ = std::chrono::steady_clock;

constexpr int RUNS = 101;

class NoKeys : public Keyboard {
 public:
  std::string pollKey() override { return ""; }
  bool waitUntilKeyReady(int) override { return false; }
  WakeUp waitForKeyOr(const std::vector<int>&, int) override { return {}; }
};

class FixedClock : public noctaris::Clock {
 public:
  std::string dateText() override { return "10-15-2026"; }
  std::string timeText() override { return "21:30:00"; }
  int millisToNextSecond() override { return 1000; }
  void sleepMillis(int) override {}
  double zoneHoursBehindGmt() override { return 4; }
  double utcSeconds() override { return 1792114200.0; }
};

class NoSerial : public SerialPort {
 public:
  bool open(int) override { return false; }
  bool write(std::string_view) override { return false; }
  void close() override {}
};

// Each redraw is a minute after the one before, as the chart's own once a minute: the
// bodies' places are computed again each time, the others' once the hour.
double medianMillis(Noctaris& n, SkyChart& chart) {
  std::vector<double> times;
  for (int run = 0; run < RUNS; ++run) {
    n.skyClock.timeText = run % 2 == 0 ? "21:31:00" : "21:30:00";
    const auto start = Clock_::now();
    updateSky(n);
    chart.draw();
    times.push_back(std::chrono::duration<double, std::milli>(Clock_::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + RUNS / 2, times.end());
  return times[RUNS / 2];
}

}  // namespace

int main() {
  if (chdir(NOCTARIS_DATA) != 0) return 2;  // FULL.CAT and CONSTELL.TXT
  ScreenBuffer screen;
  screen.setShowsBraille(true);
  NoKeys keys;
  FixedClock clock;
  PosixFileSystem files;
  NoSerial serial;
  Platform platform{screen, keys, clock, files, serial};
  Noctaris n{platform};
  n.observerSite.latitude = 40.7128;
  n.observerSite.longitude = 74.0060;
  followAngles(n.observerSite);
  n.observerSite.hoursBehindGmt = 4;
  n.skyClock.realTime = false;
  n.skyClock.dateText = "10-15-2026";
  n.skyClock.timeText = "21:30:00";
  updateSky(n);
  for (const ChartEntry& e : readChartEntries(n)) {
    if (e.name == "M31") makeCatalogLineCurrent(n, e.line);
  }
  updateSky(n);
  const auto opened = Clock_::now();
  SkyChart chart(n);
  chart.draw();
  const double openMillis =
      std::chrono::duration<double, std::milli>(Clock_::now() - opened).count();
  struct Result {
    const char* name;
    double millis, goal;
  } results[3];
  results[0] = {"whole sky, magnitude 5.0", medianMillis(n, chart), 5};
  chart.key("+");
  chart.key("+");
  results[1] = {"30 degrees about M31", medianMillis(n, chart), 2};
  chart.key("+");
  chart.key("+");
  results[2] = {"3 degrees about M31", medianMillis(n, chart), 2};
  std::printf("sky chart redraw, median of %d                 goal\n", RUNS);
  bool met = true;
  for (const Result& r : results) {
    std::printf("  %-28s %7.3f ms   %.0f ms  %s\n", r.name, r.millis, r.goal,
                r.millis <= r.goal ? "met" : "MISSED");
    met = met && r.millis <= r.goal;
  }
  std::printf("  opening (catalogue read, positions of date): %.1f ms\n", openMillis);

  const std::string mpcorb = "/tmp/noctaris_chart_bench_MPCORB.DAT";
  writeGeneratedMpcorb(mpcorb, 1400000);
  Noctaris withOrbits = n;
  withOrbits.orbitsFile = mpcorb;
  withOrbits.orbits = OrbitIndex{};  // the first chart found no elements file
  const auto start = Clock_::now();
  SkyChart orbitChart(withOrbits);
  orbitChart.draw();
  const double orbitOpen = std::chrono::duration<double, std::milli>(Clock_::now() - start).count();
  const double orbitRedraw = medianMillis(withOrbits, orbitChart);
  std::remove(mpcorb.c_str());
  std::printf("  with 1,400,000 orbits: opening %.1f ms, whole-sky redraw %.3f ms   5 ms  %s\n",
              orbitOpen, orbitRedraw, orbitRedraw <= 5 ? "met" : "MISSED");
  met = met && orbitRedraw <= 5;
  return met ? 0 : 1;
}
