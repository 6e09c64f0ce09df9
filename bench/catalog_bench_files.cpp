/*
 * Writes the catalogue files that the searches are timed on, and reads them through once
 * beforehand. Two generators draw positions and magnitudes from fixed seeds and hand them to one
 * line writer, so a repeated run of the same build searches the same kind of text. The other
 * source is the real catalogue, joined end to end as often as asked.
 */
#include "catalog_bench_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace bench {
namespace {

void writeLine(std::ofstream& out, long i, double ra, double dec, double mag) {
  static const char* const PREFIXES[] = {"NGC", "IC", "HD", "PGC", "M", "N", "NO", "HIP"};
  char name1[16], name2[16], name3[16], line[128];
  std::snprintf(name1, sizeof name1, "%s%ld", PREFIXES[i % 8], i % 100000);
  std::snprintf(name2, sizeof name2, "HD%ld", (i * 7919) % 300000);
  std::snprintf(name3, sizeof name3, "%s", i % 3 == 0 ? "NAMED" : "");
  // The widths add up to 100 characters before CR LF: names from offset 0, right ascension from
  // 25, declination from 39, text from 52, magnitude from 91, epoch from 96.
  std::snprintf(line, sizeof line, "%-8.8s%-8.8s%-8.8s %-12.6f  %-13.5f%-36s   %5.2f2000\r\n",
                name1, name2, name3, ra, dec, "SPIRAL GALAXY AND SOME COMMON NAME", mag);
  out << line;
}

}  // namespace

std::filesystem::path makeBenchFolder() {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("noctaris-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  // Opening the stream is enough to create the file; its zero bytes let a command's start-up be
  // timed alone.
  std::ofstream(folder / "EMPTY").flush();
  return folder;
}

void generateCatalogue(const std::filesystem::path& file, long lines) {
  std::ofstream out(file, std::ios::binary);
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> unit(0, 1);
  for (long i = 0; i < lines; ++i) {
    const double ra = 24 * unit(random);
    const double dec = (unit(random) < 0.5 ? -1 : 1) * (1.5 + 88 * unit(random));
    writeLine(out, i, ra, dec, 16 * unit(random) - 1);
  }
}

std::vector<CataloguePlace> generateBelowHorizonCatalogue(const std::filesystem::path& file,
                                                          long lines, double siderealHours) {
  std::ofstream out(file, std::ios::binary);
  std::mt19937 random(54321);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<CataloguePlace> places;
  places.reserve(static_cast<size_t>(lines));
  for (long i = 0; i < lines; ++i) {
    // From latitude 0 the sine of the altitude is cos(declination) times cos(hour angle), which is
    // negative at 10 to 14 hours. The remainder keeps the value under 24: sidereal time 18 and a
    // draw of 0.5 give 30, written as 6.
    const double ra = std::fmod(siderealHours + 10 + 4 * unit(random), 24.0);
    const double dec = -85 + 170 * unit(random);
    writeLine(out, i, ra, dec, 16 * unit(random) - 1);
    // As written: six decimals of hours, five of degrees.
    places.push_back({std::round(ra * 1e6) / 1e6, std::round(dec * 1e5) / 1e5});
  }
  return places;
}

bool copyFullCatalogue(const std::filesystem::path& file, int copies, long& lines) {
  std::ifstream in(NOCTARIS_FULL_CAT, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also yields empty text, so this one check covers both; lines then
  // keeps the caller's value.
  if (text.empty()) {
    std::fprintf(stderr, "cannot read %s\n", NOCTARIS_FULL_CAT);
    return false;
  }
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < copies; ++i) out << text;
  lines = copies * static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  return true;
}

void warmPageCache(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char buffer[1 << 16];
  // The last, partial block ends the loop but has been read by then.
  while (in.read(buffer, sizeof buffer)) {
  }
}

}  // namespace bench
