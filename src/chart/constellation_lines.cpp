/*
 * Reads constellation figures and name positions from text into ConstellationLines. The loader
 * gathers the whole file first, then the parser cuts it into lines and addLine sorts each into a
 * figure or a name, dropping malformed ones silently.
 */
#include "chart/constellation_lines.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace noctaris {
namespace {

constexpr double J2000 = 2000;

// A number field; false when it is not a finite number in range.
bool readNumber(std::istringstream& in, double low, double high, double& value) {
  std::string field;
  if (!(in >> field)) return false;
  char* end = nullptr;
  value = std::strtod(field.c_str(), &end);
  // The number must fill the whole field, so "12x" fails. value is overwritten even on failure.
  return end != field.c_str() && *end == '\0' && std::isfinite(value) && value >= low &&
         value <= high;
}

bool readPlace(std::istringstream& in, MeanPlace& place) {
  return readNumber(in, 0, 24, place.raHours) && readNumber(in, -90, 90, place.decDegrees);
}

void addLine(std::string_view line, ConstellationLines& out) {
  std::istringstream in{std::string(line)};
  std::string kind, abbreviation;
  if (!(in >> kind >> abbreviation)) return;
  MeanPlace place{0, 0, J2000};
  if (kind == "L") {
    std::vector<MeanPlace> points;
    while (readPlace(in, place)) points.push_back(place);
    if (points.size() >= 2) out.lines.push_back(std::move(points));
  } else if (kind == "N" && readPlace(in, place)) {
    std::string name, word;
    while (in >> word) name += (name.empty() ? "" : " ") + word;
    if (!name.empty()) out.names.push_back({abbreviation, name, place});
  }
}

}  // namespace

ConstellationLines parseConstellationLines(std::string_view text) {
  ConstellationLines out;
  while (!text.empty()) {
    // Either character ends a line, so CR LF yields an extra empty line, skipped below.
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (!line.empty() && line[0] != '#') addLine(line, out);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

ConstellationLines loadConstellationLines(FileSystem& files) {
  std::string contents;
  if (std::unique_ptr<InputFile> in = files.openRead(CONSTELLATION_FILE)) {
    std::string line;
    while (in->readLine(line)) contents += line + '\n';
    // readLine returns false at the end and on an error alike; only failed() tells them apart.
    if (!in->failed()) return parseConstellationLines(contents);
    // Drops the partly read text before falling back to the installed file.
    contents.clear();
  }
  if (!files.readInstalledFile(CONSTELLATION_FILE, contents)) return {};
  return parseConstellationLines(contents);
}

}  // namespace noctaris
