#include "catalog/catalog_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/number_forms.h"
#include "sky/horizontal.h"
#include "sky/position.h"
#include "sky/precession.h"
#include "state/object_place.h"
#include "state/sky_update.h"

namespace noctaris {
namespace {

// The magnitude field is 5 characters wide: larger values cannot be written whole.
constexpr float MAGNITUDE_FIELD_LIMIT = 9999;

float numberAt(std::string_view line, CatalogField field) {
  return static_cast<float>(fieldNumber(catalogColumns(line, field)));
}

float epochOf(std::string_view line) {
  const float e = numberAt(line, EPOCH_FIELD);
  return e == 0 ? CATALOG_DEFAULT_EPOCH : e;
}

// Replaces the characters from the column on with at most width characters of the text;
// the line keeps its length, and the rest of a wider field keeps what was there.
void overlay(std::string& line, int column, int width, std::string_view text) {
  const size_t count = std::min(static_cast<size_t>(width), text.size());
  line.replace(static_cast<size_t>(column - 1), count, text.substr(0, count));
}

// A number field is written whole: every column the reader takes it from is blanked first,
// so no digit of an older, longer number merges into the new one.
void writeNumber(std::string& line, WrittenNumber where, float value) {
  const CatalogField field = where.field;
  line.replace(static_cast<size_t>(field.first - 1), static_cast<size_t>(field.width()),
               static_cast<size_t>(field.width()), ' ');
  overlay(line, field.writtenFrom, where.width, fixedNumberText(value));
}

}  // namespace

double fieldNumber(std::string_view text) {
  static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t digits = 0;
  int count = 0, decimals = 0;
  auto digitAt = [&](size_t j) { return j < text.size() && text[j] >= '0' && text[j] <= '9'; };
  for (; digitAt(i); ++i, ++count) digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    for (++i; digitAt(i); ++i, ++count, ++decimals) {
      digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
    }
  }
  if (count == 0) return 0;
  const bool exponent =
      i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd');
  if (count > 15 || exponent) return leadingNumber(text);
  const double value = static_cast<double>(digits) / POWERS_OF_TEN[decimals];
  return negative ? -value : value;
}

float catalogMagnitude(std::string_view line) {
  return numberAt(line, MAGNITUDE_FIELD);
}

MeanPlace catalogSourceOf(std::string_view line) {
  return {numberAt(line, RA_FIELD), numberAt(line, DEC_FIELD), epochOf(line)};
}

float catalogAltitude(Noctaris& n, std::string_view line) {
  const SkyPosition ofDate = fixedPlaceOfDate(n, catalogSourceOf(line));
  return apparentAltitudeOf(ofDate, n.observerSite.latitudeRadians, n.skyClock.siderealTime);
}

std::string_view catalogColumns(std::string_view line, int first, int last) {
  const size_t start = static_cast<size_t>(first - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<size_t>(last - first + 1));
}

void loadCatalogRecord(Noctaris& n, std::string_view line) {
  CurrentObject& o = n.currentObject;
  o.kind = ObjectKind::None;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
  o.sourceLine = line;
  o.position = skyPositionOf(numberAt(line, RA_FIELD), numberAt(line, DEC_FIELD));

  o.magnitude = numberAt(line, MAGNITUDE_FIELD);
  o.name1 = catalogColumns(line, NAME_FIELDS[0]);
  o.name2 = catalogColumns(line, NAME_FIELDS[1]);
  o.name3 = catalogColumns(line, NAME_FIELDS[2]);

  const MeanPlace source = catalogSourceOf(line);
  n.settings.catalogEpoch = static_cast<float>(source.epoch);
  placeFromNewSource(n, source);
}

std::string formatCatalogRecord(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  std::string line = o.kind == ObjectKind::Catalog ? o.sourceLine : std::string();
  if (line.size() < CATALOG_LINE_LENGTH) line.resize(CATALOG_LINE_LENGTH, ' ');

  overlay(line, NAME_FIELDS[0].first, CATALOG_NAME_WIDTH, o.name1);
  overlay(line, NAME_FIELDS[1].first, CATALOG_NAME_WIDTH, o.name2);
  overlay(line, NAME_FIELDS[2].first, CATALOG_NAME_WIDTH, o.name3);

  writeNumber(line, DEC_WRITTEN, decimalDeclination(o.position));
  writeNumber(line, RA_WRITTEN, decimalRightAscension(o.position));

  float magnitude = static_cast<float>(cutDecimal(o.magnitude, 2));
  if (std::isnan(magnitude)) magnitude = 0;
  magnitude = std::clamp(magnitude, -MAGNITUDE_FIELD_LIMIT, MAGNITUDE_FIELD_LIMIT);
  o.magnitude = magnitude;
  writeNumber(line, MAGNITUDE_WRITTEN, magnitude);

  // The line must read back at the epoch its position is written at.
  const float epoch =
      n.settings.catalogEpoch != 0 ? n.settings.catalogEpoch : CATALOG_DEFAULT_EPOCH;
  if (epochOf(line) != epoch) {
    const size_t end = static_cast<size_t>(EPOCH_FIELD.last);
    if (line.size() < end) line.resize(end, ' ');
    std::string text = fixedNumberText(epoch);
    if (text[0] == ' ') text.erase(0, 1);
    line.replace(static_cast<size_t>(EPOCH_FIELD.first - 1),
                 static_cast<size_t>(EPOCH_FIELD.width()), static_cast<size_t>(EPOCH_FIELD.width()),
                 ' ');
    overlay(line, EPOCH_FIELD.first, EPOCH_FIELD.width(), text);
  }
  return line;
}

bool catalogPositionUsable(std::string_view line) {
  const std::string_view ra = catalogColumns(line, 25, 37);
  const std::string_view dec = catalogColumns(line, 39, 52);
  if (!startsWithNumber(ra) || !startsWithNumber(dec)) return false;
  const auto hours = static_cast<float>(fieldNumber(ra));
  const auto degrees = static_cast<float>(fieldNumber(dec));
  return hours >= 0 && hours < 24 && degrees >= -90 && degrees <= 90;
}

}  // namespace noctaris
