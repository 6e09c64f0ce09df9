// The elements file: reading a file of 1,400,000 generated MPCORB.DAT lines into the name
// index and finding its last orbit, and "F"'s lookup of a name in it with its elements read
// again from their line; with the growth of the peak memory the index costs.
//
//     make bench        (or: build/bench/orbit_file_bench)
//
// Each time is the best of three runs, the file in the page cache. Exit status 1 when a
// figure misses its goal.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "mpcorb_lines.h"
#include "platform/posix/posix_files.h"
#include "sky/minor_body_place.h"
#include "state/orbit_file.h"

namespace {

using namespace noctaris;
using Clock_ = std::chrono::steady_clock;

constexpr long LINES = 1400000;
constexpr int RUNS = 3;
constexpr double READ_GOAL_SECONDS = 1.5;
constexpr double FIND_GOAL_SECONDS = 0.6;
constexpr double MEMORY_GOAL_MB = 64;

// The process's peak resident memory, MB (VmHWM of /proc/self/status).
double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

double secondsSince(Clock_::time_point start) {
  return std::chrono::duration<double>(Clock_::now() - start).count();
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "noctaris_orbit_bench";
  fs::create_directories(folder);
  const fs::path file = folder / "MPCORB.DAT";
  writeGeneratedMpcorb(file.string(), LINES);
  std::printf("elements file: %ld generated MPCORB.DAT lines, %.0f MB\n", LINES,
              fs::file_size(file) / 1e6);
  PosixFileSystem files;
  const double before = peakMegabytes();
  double bestRead = 1e9, bestFind = 1e9;
  OrbitIndex index;
  bool ok = true;
  for (int run = 0; run < RUNS; ++run) {
    const auto start = Clock_::now();
    ok = readOrbitIndex(files, file.string(), index) && ok;
    const auto last = findOrbit(index, "(1400000) Gen1400000");
    ok = ok && last && *last == static_cast<size_t>(LINES - 1);
    bestRead = std::fmin(bestRead, secondsSince(start));
  }
  const double grown = peakMegabytes() - before;
  for (int run = 0; run < RUNS; ++run) {
    const auto start = Clock_::now();
    const auto found = findOrbit(index, "Gen1399999");
    const auto elements = orbitElementsOf(files, index, {found.value_or(0)});
    ok = ok && found && elements[0] && elements[0]->name == "Gen1399999";
    bestFind = std::fmin(bestFind, secondsSince(start));
  }
  fs::remove_all(folder);
  std::printf("  read into the index and find the last     %7.3f s   goal %.3f s\n", bestRead,
              READ_GOAL_SECONDS);
  std::printf("  F: a name near the end, its elements read %7.3f s   goal %.3f s\n", bestFind,
              FIND_GOAL_SECONDS);
  std::printf("  peak memory grown by the index            %7.1f MB  goal %.0f MB\n", grown,
              MEMORY_GOAL_MB);
  size_t keyBytes = 0;
  for (const std::string& block : index.keys) keyBytes += block.size();
  std::printf("  (%zu orbits, %zu bytes of names)\n", index.entries.size(), keyBytes);
  if (!ok) std::printf("  the last orbit was not found\n");
  return ok && bestRead <= READ_GOAL_SECONDS && bestFind <= FIND_GOAL_SECONDS &&
                 grown <= MEMORY_GOAL_MB
             ? 0
             : 1;
}
