/*
 * Reads the current catalogue line by line into chart entries, keeping lines with a usable
 * position and a magnitude within the limit for their kind. Each entry carries its own copy of the
 * line, from which makeCatalogLineCurrent can load the object.
 */
#include "view/chart_catalog.h"

#include <memory>

#include "catalog/catalog_record.h"

namespace noctaris {
namespace {

// A star's free text starts with this word.
constexpr std::string_view STAR_WORD = "STAR ";
constexpr const char* NUMBER_ONLY_PREFIXES[] = {"HD", "HIP", "HR"};

std::string trimmed(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

// The digit must follow the prefix directly: HIP32349 counts as a number only. An empty name
// counts too.
bool numberOnly(const std::string& name) {
  for (const char* prefix : NUMBER_ONLY_PREFIXES) {
    const std::string p = prefix;
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0 &&
        (name[p.size()] >= '0' && name[p.size()] <= '9')) {
      return true;
    }
  }
  return name.empty();
}

}  // namespace

std::vector<ChartEntry> readChartEntries(Noctaris& n) {
  std::vector<ChartEntry> entries;
  const std::unique_ptr<InputFile> file = n.platform.files.openReadPath(n.settings.catalogName);
  if (!file) return entries;
  std::string_view line;
  while (file->readLineView(line)) {
    if (!catalogPositionUsable(line)) continue;
    const std::string_view text = catalogColumns(line, TEXT_FIELD);
    // STAR_WORD ends in a blank, so a text of just STAR needs its own test, and a longer word such
    // as STARLIKE does not match.
    const bool star = text.substr(0, STAR_WORD.size()) == STAR_WORD || text == "STAR";
    const float magnitude = catalogMagnitude(line);
    // Written as a negation so that a magnitude that is not a number is dropped as well.
    if (!(magnitude <= (star ? CHART_FAINTEST_STAR : CHART_FAINTEST_DEEP_SKY))) continue;
    std::string name = trimmed(catalogColumns(line, NAME_FIELDS[0]));
    if (star && numberOnly(name)) name.clear();
    entries.push_back({name, catalogSourceOf(line), magnitude, star, std::string(line)});
  }
  return entries;
}

void makeCatalogLineCurrent(Noctaris& n, const std::string& line) {
  loadCatalogRecord(n, line);
  n.currentObject.kind = ObjectKind::Catalog;
}

}  // namespace noctaris
