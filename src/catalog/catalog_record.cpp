/*
 * Turns fixed-column catalogue lines into the current object and back. Number fields are narrowed
 * to single precision, and catalogSourceOf gathers position and epoch into the source that both
 * loading and the altitude tests start from. Loading changes the current object; the altitude path
 * only computes from the source. Settings.catalogEpoch joins the two directions: loadCatalogRecord
 * sets it, and formatCatalogRecord labels the written position with it.
 */
#include "catalog/catalog_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/number_forms.h"
#include "sky/horizontal.h"
#include "sky/position.h"
#include "sky/precession.h"
#include "state/ephemeris.h"
#include "state/object_place.h"
#include "state/sky_update.h"

namespace noctaris {
namespace {

// The magnitude field is 5 characters wide: larger values cannot be written whole.
constexpr float MAGNITUDE_FIELD_LIMIT = 9999;

float numberAt(std::string_view line, CatalogField field) {
  return static_cast<float>(readNumberField(line, field).value);
}

// Replaces the characters from the column on with at most width characters of the text;
// the line keeps its length, and the rest of a wider field keeps what was there.
void overlay(std::string& line, int column, int width, std::string_view text) {
  const size_t count = std::min(static_cast<size_t>(width), text.size());
  // The line must already reach past these columns: replace throws when its start lies beyond the
  // end, and would lengthen a line that stops inside the span. formatCatalogRecord pads first for
  // this reason.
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

float catalogEpochOf(std::string_view line) {
  // Nearly every line gives 2000 in full, which reads as 2000.
  constexpr size_t start = EPOCH_FIELD.first - 1;
  // The size test has to come first, since compare throws on a line that ends before the epoch
  // field.
  if (line.size() >= start + 4 && line.compare(start, 4, "2000") == 0) {
    return CATALOG_DEFAULT_EPOCH;
  }
  const auto e = static_cast<float>(readNumberField(line, EPOCH_FIELD).value);
  return e == 0 ? CATALOG_DEFAULT_EPOCH : e;
}

double fieldNumber(std::string_view text) {
  return readNumberColumns(text, 0, text.size()).value;
}

float catalogMagnitude(std::string_view line) {
  return numberAt(line, MAGNITUDE_FIELD);
}

MeanPlace catalogSourceOf(std::string_view line) {
  return {numberAt(line, RA_FIELD), numberAt(line, DEC_FIELD), catalogEpochOf(line)};
}

float catalogAltitude(Noctaris& n, std::string_view line) {
  return catalogAltitudeOf(n, catalogSourceOf(line));
}

float catalogAltitudeOf(Noctaris& n, const MeanPlace& source) {
  return CatalogAltitudes(n).of(source);
}

CatalogAltitudes::CatalogAltitudes(Noctaris& n, float minimum)
    : n_(&n),
      frame_(n.ephemeris == EphemerisMode::Precise ? &apparentFrameOf(n) : nullptr),
      site_(n.observerSite.latitudeRadians, n.skyClock.siderealTime, minimum) {}

// The null frame doubles as the mode flag, so a change of n.ephemeris after construction does not
// reach an existing object.
SkyPosition CatalogAltitudes::placeOfDate(const MeanPlace& source) const {
  return frame_ != nullptr ? preciseAppearingIn(*frame_, source) : fixedPlaceOfDate(*n_, source);
}

float CatalogAltitudes::of(const MeanPlace& source) const {
  return site_.of(placeOfDate(source));
}

bool CatalogAltitudes::below(const MeanPlace& source) const {
  return site_.below(placeOfDate(source));
}

// The early return keeps substr from throwing past the end; substr itself shortens a partial
// field. Columns 9 to 16 of a 12-character line give the 4 characters from column 9.
std::string_view catalogColumns(std::string_view line, int first, int last) {
  const size_t start = static_cast<size_t>(first - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<size_t>(last - first + 1));
}

void loadCatalogRecord(Noctaris& n, std::string_view line) {
  CurrentObject& o = n.currentObject;
  // Stays None until the search accepts the line; formatCatalogRecord reuses sourceLine only for
  // kind Catalog.
  o.kind = ObjectKind::None;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
  o.sourceLine = line;
  o.position = skyPositionOf(numberAt(line, RA_FIELD), numberAt(line, DEC_FIELD));

  o.magnitude = numberAt(line, MAGNITUDE_FIELD);
  o.name1 = catalogColumns(line, NAME_FIELDS[0]);
  o.name2 = catalogColumns(line, NAME_FIELDS[1]);
  o.name3 = catalogColumns(line, NAME_FIELDS[2]);

  const MeanPlace source = catalogSourceOf(line);
  // Never 0 here, because catalogEpochOf has already turned 0 into 2000.
  n.settings.catalogEpoch = static_cast<float>(source.epoch);
  placeFromNewSource(n, source);
}

std::string formatCatalogRecord(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  std::string line = o.kind == ObjectKind::Catalog ? o.sourceLine : std::string();
  // Only grows the line: a longer source line keeps its further columns, the epoch field among
  // them.
  if (line.size() < CATALOG_LINE_LENGTH) line.resize(CATALOG_LINE_LENGTH, ' ');

  overlay(line, NAME_FIELDS[0].first, CATALOG_NAME_WIDTH, o.name1);
  overlay(line, NAME_FIELDS[1].first, CATALOG_NAME_WIDTH, o.name2);
  overlay(line, NAME_FIELDS[2].first, CATALOG_NAME_WIDTH, o.name3);

  writeNumber(line, DEC_WRITTEN, decimalDeclination(o.position));
  writeNumber(line, RA_WRITTEN, decimalRightAscension(o.position));

  float magnitude = static_cast<float>(cutDecimal(o.magnitude, 2));
  // Must precede the clamp, which cannot order a NaN.
  if (std::isnan(magnitude)) magnitude = 0;
  magnitude = std::clamp(magnitude, -MAGNITUDE_FIELD_LIMIT, MAGNITUDE_FIELD_LIMIT);
  // Stored back so that the object agrees with the line: 12000 becomes 9999 in both.
  o.magnitude = magnitude;
  writeNumber(line, MAGNITUDE_WRITTEN, magnitude);

  // The line must read back at the epoch its position is written at.
  const float epoch =
      n.settings.catalogEpoch != 0 ? n.settings.catalogEpoch : CATALOG_DEFAULT_EPOCH;
  // A blank epoch field reads as 2000, so a new line at 2000 stays short, while one at 1950 grows
  // to hold the field.
  if (catalogEpochOf(line) != epoch) {
    const size_t end = static_cast<size_t>(EPOCH_FIELD.last);
    if (line.size() < end) line.resize(end, ' ');
    std::string text = fixedNumberText(epoch);
    // Without the leading blank the digits start in the field's first column, where catalogEpochOf
    // looks for 2000.
    if (text[0] == ' ') text.erase(0, 1);
    line.replace(static_cast<size_t>(EPOCH_FIELD.first - 1),
                 static_cast<size_t>(EPOCH_FIELD.width()), static_cast<size_t>(EPOCH_FIELD.width()),
                 ' ');
    overlay(line, EPOCH_FIELD.first, EPOCH_FIELD.width(), text);
  }
  return line;
}

bool catalogPositionUsable(std::string_view line) {
  return catalogLinePlaceOf(line).usable;
}

CatalogLinePlace catalogLinePlaceOf(std::string_view line) {
  CatalogLinePlace place;
  const FieldReading ra = readNumberField(line, RA_FIELD);
  const FieldReading dec = readNumberField(line, DEC_FIELD);
  // Leaves usable false and the source at its defaults.
  if (!ra.number || !dec.number) return place;
  const auto hours = static_cast<float>(ra.value);
  const auto degrees = static_cast<float>(dec.value);
  // Tested after narrowing, as the value will be used: 23.99999999 rounds to 24 in single
  // precision and is refused. The source is filled in even then, so callers must check usable
  // first.
  place.usable = hours >= 0 && hours < 24 && degrees >= -90 && degrees <= 90;
  place.source = {hours, degrees, catalogEpochOf(line)};
  return place;
}

}  // namespace noctaris
