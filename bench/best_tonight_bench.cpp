// The best-tonight list: from the key to the ranked list, for data/FULL.CAT (24,686 lines)
// and for a catalogue of 1,000,000 lines made from it (each line's place moved a little),
// at New York on 2026-10-15 and at Sydney: the night's Sun and Moon computed once, the
// planets searched, every line read, placed, ranked and sorted. Each figure is the median
// of several runs; the goals are 50 ms for FULL.CAT and 2 s for the million lines.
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

#include "catalog/best_ranking.h"
#include "platform/posix/posix_files.h"

namespace {

using namespace noctaris;
using Clock_ = std::chrono::steady_clock;

constexpr int RUNS = 7;
constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

struct Site {
  const char* name;
  GroundSite site;
  double hoursBehind;
};

// The list as the screen computes it: the night, the bodies, the catalogue read and ranked.
size_t rank(FileSystem& files, const std::string& path, const Site& s, const HorizonProfile* p) {
  const BestNight night = bestNightOf(s.site, nightContaining(2026, 10, 15, 21, s.hoursBehind));
  const BestFilters filters;
  BestRanker ranker(night, filters, p);
  const std::unique_ptr<InputFile> file = files.openReadPath(path);
  std::string_view line;
  while (file && file->readLineView(line)) ranker.add(line);
  BestList list = ranker.finish();
  addSolarSystemBodies(list, night, filters, p);
  return list.entries.size();
}

double medianSeconds(FileSystem& files, const std::string& path, const Site& s,
                     const HorizonProfile* p, size_t* ranked) {
  std::vector<double> runs;
  for (int i = 0; i < RUNS; ++i) {
    const auto start = Clock_::now();
    *ranked = rank(files, path, s, p);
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
  PosixFileSystem files;
  const Site sites[] = {{"New York", {(40 + 43 / 60.0) * kRadPerDeg, 74 * kRadPerDeg}, 4},
                        {"Sydney", {-33.87 * kRadPerDeg, -151.21 * kRadPerDeg}, -11}};
  const HorizonProfile trees({{0, 25}, {90, 15}, {180, 35}, {270, 20}});
  const std::string million = millionLines();
  struct Case {
    const char* what;
    std::string path;
    const HorizonProfile* profile;
    double goal;
  };
  const Case cases[] = {{"FULL.CAT", NOCTARIS_FULL_CAT, nullptr, 0.05},
                        {"FULL.CAT, horizon file", NOCTARIS_FULL_CAT, &trees, 0.05},
                        {"1,000,000 lines", million, nullptr, 2.0}};
  std::printf("best tonight, key to ranked list (median of %d)\n", RUNS);
  bool met = true;
  for (const Case& c : cases) {
    for (const Site& s : sites) {
      size_t ranked = 0;
      const double seconds = medianSeconds(files, c.path, s, c.profile, &ranked);
      std::printf("  %-24s %-9s %8.1f ms  goal %6.0f ms  (%zu ranked)\n", c.what, s.name,
                  seconds * 1000, c.goal * 1000, ranked);
      met = met && seconds <= c.goal;
    }
  }
  std::remove(million.c_str());
  return met ? 0 : 1;
}
