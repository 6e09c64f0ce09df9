#include "catalog/catalog_layout.h"

#include <string>

#include "catalog/catalog_record.h"

namespace noctaris {
namespace {

// Whether the field holds a number, after blanks: a sign, then a digit, or a point and a
// digit. (fieldNumber reads text without one as 0, which would pass every range.)
bool startsWithNumber(std::string_view field) {
  size_t i = field.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (field[i] == '+' || field[i] == '-') ++i;
  auto digit = [&](size_t j) { return j < field.size() && field[j] >= '0' && field[j] <= '9'; };
  return digit(i) || (i < field.size() && field[i] == '.' && digit(i + 1));
}

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t\x1a") == std::string_view::npos;
}

}  // namespace

bool hasCatalogLayout(std::string_view line) {
  const std::string_view ra = catalogColumns(line, RA_FIELD);
  const std::string_view dec = catalogColumns(line, DEC_FIELD);
  if (!startsWithNumber(ra) || !startsWithNumber(dec)) return false;
  const double hours = fieldNumber(ra);
  const double degrees = fieldNumber(dec);
  return hours >= 0 && hours <= 24 && degrees >= -90 && degrees <= 90;
}

bool looksLikeCatalog(InputFile& file) {
  std::string line;
  int looked = 0;
  while (looked < CATALOG_LAYOUT_LINES && file.readLine(line)) {
    if (blank(line)) continue;
    if (hasCatalogLayout(line)) return true;
    ++looked;
  }
  return looked == 0 && !file.failed();
}

}  // namespace noctaris
