// The catalogue search, read from disk through the real file service with the file in the
// page cache. Every figure is the median of PAIRS runs with its least and greatest; each ratio
// comes from pairs run one after the other (the order swapped every pair), so that other
// work on the machine weighs on both members of a pair alike:
//   - "F" for a name that is not there, from the Enter that ends the answer to the not-found
//     message, over 2,000,000 and 10,000,000 generated lines, against `wc -l` over the same
//     file, run without a shell and less its own start-up (`wc -l` of an empty file, run in
//     the same triple); goal 1.1 or less;
//   - "M" for "*" with a minimum altitude of 89 from latitude 0 in the basic mode: lines per
//     second (goal 20 million);
//   - "M" for "*" with a minimum altitude of 0 in the precise mode over a catalogue that is all
//     below the horizon (latitude 0, right ascension 10 to 14 hours from the sidereal time,
//     declinations -85 to 85), against a loop of ERFA's eraAtciqz + eraAtioq over the same
//     places in this process; goal 0.9 of the loop's rate or more;
//   - "M" over data/FULL.CAT (40 copies) from latitude 50, precise against basic (goal 1.5 or
//   less);
//   - the peak memory (VmHWM) of each process that searched, read before it exits (goal under
//     16 MB at every size).
//
//     make bench        (or: build/bench/catalog_search_bench [lines ...])
//
// Every figure is printed before the exit status (1 when any goal is missed) is given.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "catalog_bench_files.h"
#include "erfa_limit.h"
#include "search_child.h"
#include "spawned_process.h"

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr int PAIRS = 9;

struct ChildRun {
  double seconds = 0;
  long kilobytes = 0;
};

bool runChild(const std::string& self, const char* option, const fs::path& folder, ChildRun& run) {
  const ProcessRun p = runProcess({self, option, folder.string()});
  return p.ok && std::sscanf(p.output.c_str(), "%lf %ld", &run.seconds, &run.kilobytes) == 2;
}

// wc -l of the file, its count checked; the seconds, or a negative value on failure.
double wcSeconds(const fs::path& file, long expectedLines) {
  const ProcessRun p = runProcess({"wc", "-l", file.string()});
  if (!p.ok) return -1;
  if (expectedLines >= 0 && std::atol(p.output.c_str()) != expectedLines) {
    std::fprintf(stderr, "wc -l counted %s", p.output.c_str());
  }
  return p.seconds;
}

// "F" against wc -l over a generated catalogue of the given lines.
bool findAgainstWc(const std::string& self, const fs::path& folder, long lines, Goals& goals,
                   long& peakKb) {
  const fs::path file = folder / "FULL.CAT";
  generateCatalogue(file, lines);
  warmPageCache(file);
  const fs::path empty = folder / "EMPTY";
  std::vector<double> search, wc, wcStart;
  for (int pair = 0; pair < PAIRS; ++pair) {
    ChildRun run;
    const double start = wcSeconds(empty, 0);
    const double counted = pair % 2 == 0 ? -1 : wcSeconds(file, lines);
    if (!runChild(self, "--find", folder, run)) return false;
    const double countedAfter = pair % 2 == 0 ? wcSeconds(file, lines) : counted;
    if (start < 0 || countedAfter < 0) return false;
    search.push_back(run.seconds);
    wc.push_back(countedAfter - start);
    wcStart.push_back(start);
    peakKb = std::max(peakKb, run.kilobytes);
  }
  const Spread ratio = spreadOf(pairRatios(search, wc));
  std::printf("F NOSUCH (not there) over %ld lines, %.0f MB:\n", lines, fs::file_size(file) / 1e6);
  std::printf("  search, Enter to message:   %s ms\n",
              spreadText(spreadOf(search), 2, 1e3).c_str());
  std::printf("  wc -l less its start-up:    %s ms\n", spreadText(spreadOf(wc), 2, 1e3).c_str());
  std::printf("  wc -l start-up (empty file): %s ms\n",
              spreadText(spreadOf(wcStart), 2, 1e3).c_str());
  std::printf("  search / wc -l, pairs:      %s\n", spreadText(ratio, 3).c_str());
  goals.judge("F / wc -l at " + std::to_string(lines) + " lines, median 1.1 or less",
              ratio.median <= 1.1);
  fs::remove(file);
  return true;
}

bool zenithSearch(const std::string& self, const fs::path& folder, long lines, Goals& goals,
                  long& peakKb) {
  generateCatalogue(folder / "FULL.CAT", lines);
  warmPageCache(folder / "FULL.CAT");
  std::vector<double> rates;
  for (int run = 0; run < PAIRS; ++run) {
    ChildRun r;
    if (!runChild(self, "--zenith", folder, r)) return false;
    rates.push_back(lines / r.seconds);
    peakKb = std::max(peakKb, r.kilobytes);
  }
  const Spread s = spreadOf(rates);
  std::printf("M * above 89 degrees, latitude 0, basic, %ld lines:\n  %s million lines/s\n", lines,
              spreadText(s, 2, 1e-6).c_str());
  goals.judge("M above 89, basic, median 20 million lines/s or more", s.median >= 20e6);
  fs::remove(folder / "FULL.CAT");
  return true;
}

bool belowHorizonSearch(const std::string& self, const fs::path& folder, long lines, Goals& goals,
                        long& peakKb) {
  const std::vector<CataloguePlace> places =
      generateBelowHorizonCatalogue(folder / "FULL.CAT", lines, searchChildSiderealHours());
  warmPageCache(folder / "FULL.CAT");
  std::vector<double> search, limit;
  for (int pair = 0; pair < PAIRS; ++pair) {
    ChildRun r;
    const double before = pair % 2 == 0 ? erfaLoopSeconds(places) : 0;
    if (!runChild(self, "--below", folder, r)) return false;
    limit.push_back(pair % 2 == 0 ? before : erfaLoopSeconds(places));
    search.push_back(r.seconds);
    peakKb = std::max(peakKb, r.kilobytes);
  }
  std::vector<double> searchRate, limitRate;
  for (size_t i = 0; i < search.size(); ++i) {
    searchRate.push_back(lines / search[i]);
    limitRate.push_back(lines / limit[i]);
  }
  const Spread ratio = spreadOf(pairRatios(searchRate, limitRate));
  std::printf("M * above 0 degrees, precise, all below the horizon, %ld lines:\n", lines);
  std::printf("  search:                 %s million lines/s\n",
              spreadText(spreadOf(searchRate), 2, 1e-6).c_str());
  std::printf("  eraAtciqz + eraAtioq:   %s million places/s\n",
              spreadText(spreadOf(limitRate), 2, 1e-6).c_str());
  std::printf("  search / ERFA, pairs:   %s\n", spreadText(ratio, 3).c_str());
  goals.judge("M precise / ERFA limit, median 0.9 or more", ratio.median >= 0.9);
  fs::remove(folder / "FULL.CAT");
  return true;
}

bool fullCatalogueModes(const std::string& self, const fs::path& folder, Goals& goals,
                        long& peakKb) {
  long lines = 0;
  if (!copyFullCatalogue(folder / "FULL.CAT", 40, lines)) return false;
  warmPageCache(folder / "FULL.CAT");
  std::vector<double> basic, precise;
  for (int pair = 0; pair < PAIRS; ++pair) {
    ChildRun b, p;
    const bool basicFirst = pair % 2 == 0;
    if (basicFirst && !runChild(self, "--full-basic", folder, b)) return false;
    if (!runChild(self, "--full-precise", folder, p)) return false;
    if (!basicFirst && !runChild(self, "--full-basic", folder, b)) return false;
    basic.push_back(b.seconds);
    precise.push_back(p.seconds);
    peakKb = std::max(peakKb, std::max(b.kilobytes, p.kilobytes));
  }
  const Spread ratio = spreadOf(pairRatios(precise, basic));
  std::printf("M * above 89 degrees over FULL.CAT x40 (%ld lines), latitude 50:\n", lines);
  std::printf("  basic   %s ms\n", spreadText(spreadOf(basic), 2, 1e3).c_str());
  std::printf("  precise %s ms\n", spreadText(spreadOf(precise), 2, 1e3).c_str());
  std::printf("  precise / basic, pairs: %s\n", spreadText(ratio, 3).c_str());
  goals.judge("M over FULL.CAT, precise / basic median 1.5 or less", ratio.median <= 1.5);
  fs::remove(folder / "FULL.CAT");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && argv[1][0] == '-') return runSearchChild(argv[1], argv[2]);
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {2000000, 10000000};
  const std::string self = fs::canonical("/proc/self/exe").string();
  const fs::path folder = makeBenchFolder();
  std::printf("catalogue search, %d pairs of each, in %s\n", PAIRS, folder.c_str());
  Goals goals;
  long peakKb = 0;
  bool ran = true;
  for (long lines : sizes) ran = findAgainstWc(self, folder, lines, goals, peakKb) && ran;
  ran = zenithSearch(self, folder, sizes.front(), goals, peakKb) && ran;
  ran = belowHorizonSearch(self, folder, 1000000, goals, peakKb) && ran;
  ran = fullCatalogueModes(self, folder, goals, peakKb) && ran;
  std::printf("peak memory (VmHWM) of the search processes, largest: %.1f MB\n", peakKb / 1024.0);
  goals.judge("peak memory of every search under 16 MB", peakKb < 16 * 1024);
  fs::remove_all(folder);
  if (!ran) std::fprintf(stderr, "a search failed to run\n");
  return ran && goals.allMet() ? 0 : 1;
}
