#pragma once
// One catalogue line, in the fixed columns of catalog_columns.def. A line shorter than a
// field gives a shorter, possibly empty, text for it.
#include <string>
#include <string_view>

#include "catalog/number_field.h"
#include "sky/horizontal.h"
#include "state/noctaris.h"

namespace noctaris {

// Columns first to last (from 1) of one field of a catalogue line, and where a writer puts
// its text.
struct CatalogField {
  int first;
  int last;
  int writtenFrom;
  constexpr int width() const { return last - first + 1; }
};

// NAME1_FIELD, RA_FIELD, DEC_FIELD, MAGNITUDE_FIELD, EPOCH_FIELD, ...
#define CATALOG_COLUMN(name, first, last, writtenFrom) \
  inline constexpr CatalogField name##_FIELD{first, last, writtenFrom};
#include "catalog/catalog_columns.def"
#undef CATALOG_COLUMN

inline constexpr CatalogField NAME_FIELDS[3] = {NAME1_FIELD, NAME2_FIELD, NAME3_FIELD};

// Characters in each of the three name fields.
inline constexpr int CATALOG_NAME_WIDTH = NAME_FIELDS[0].width();

// Where "A" writes a number into its field: the text from the field's writtenFrom column,
// at most width characters (the field is blanked first).
struct WrittenNumber {
  CatalogField field;
  int width;
};
inline constexpr WrittenNumber RA_WRITTEN{RA_FIELD, 8};
inline constexpr WrittenNumber DEC_WRITTEN{DEC_FIELD, 8};
inline constexpr WrittenNumber MAGNITUDE_WRITTEN{
    MAGNITUDE_FIELD, MAGNITUDE_FIELD.last - MAGNITUDE_FIELD.writtenFrom + 1};

// A new line ends with the magnitude: it has no epoch field.
inline constexpr int CATALOG_LINE_LENGTH = MAGNITUDE_FIELD.last;
inline constexpr float CATALOG_DEFAULT_EPOCH = 2000;

// Columns first to last (from 1) of a line as they stand; shorter or empty past its end.
std::string_view catalogColumns(std::string_view line, int first, int last);
inline std::string_view catalogColumns(std::string_view line, CatalogField field) {
  return catalogColumns(line, field.first, field.last);
}

// Takes the line into the current object (names as they stand, position, magnitude, epoch
// into Settings.catalogEpoch) and brings it to the place of date (placeFromNewSource: the
// line's position and epoch are the source). The kind is left at None; body number 99; the
// line is kept as the source line.
void loadCatalogRecord(Noctaris& n, std::string_view line);

// leadingNumber of the text, the same double, read faster (readNumberColumns of the whole
// text).
double fieldNumber(std::string_view text);

// A number field read in one pass: whether its text starts with a number (startsWithNumber)
// and the number (fieldNumber), both as those give them, bit for bit.
inline FieldReading readNumberField(std::string_view line, CatalogField field) {
  return readNumberColumns(line, static_cast<size_t>(field.first - 1),
                           static_cast<size_t>(field.width()));
}

// The line's epoch field as catalogSourceOf reads it: 2000 when 0 or none.
float catalogEpochOf(std::string_view line);

// What the search's filters test of a line, computed step for step as loadCatalogRecord and
// then updateAltAz compute it, to the same bits, but with no text built: the magnitude, and
// the apparent altitude for the site and the sky clock.
// In the precise mode the altitude is that of the apparent place, from the frame of the sky
// clock's moment (made once while the clock stands still).
float catalogMagnitude(std::string_view line);
float catalogAltitude(Noctaris& n, std::string_view line);

// True when the line's right ascension and declination fields each start
// with a number, finite in single precision, from 0 to under 24 hours and from -90 to 90
// degrees. A line without one has no place in the sky; the search skips it.
bool catalogPositionUsable(std::string_view line);

// A line's place with its fields read once: whether catalogPositionUsable holds, and the
// source catalogSourceOf gives (its numbers only where the place is usable).
struct CatalogLinePlace {
  bool usable = false;
  MeanPlace source;
};
CatalogLinePlace catalogLinePlaceOf(std::string_view line);
// catalogAltitude of a line whose source is given.
float catalogAltitudeOf(Noctaris& n, const MeanPlace& source);

// catalogAltitudeOf for many lines while the sky clock stands still: the site's terms, the
// sidereal time and, in the precise mode, the frame of the clock's moment taken once when it
// is made. Make it again once the clock or the site may have moved.
class CatalogAltitudes {
 public:
  // minimum: the altitude (degrees) below() tests against.
  explicit CatalogAltitudes(Noctaris& n, float minimum = -90);
  float of(const MeanPlace& source) const;
  // Whether of(source) stands below the minimum (SiteAltitude::below).
  bool below(const MeanPlace& source) const;

 private:
  Noctaris* n_;
  const ApparentFrame* frame_;  // null in the basic mode
  SiteAltitude site_;
  SkyPosition placeOfDate(const MeanPlace& source) const;
};

// The line's position and epoch as its source: the numbers of the right ascension and
// declination fields read in single precision, the epoch field's (2000 when 0 or none).
MeanPlace catalogSourceOf(std::string_view line);

// The line "A" appends for the current object, whose position is already at the catalogue
// epoch E (Settings.catalogEpoch, or 2000 when 0). Starts from the source line of a
// catalogue object (padded with blanks to CATALOG_LINE_LENGTH), otherwise from that many blanks;
// overlays the names; writes right ascension, declination and magnitude whole into their number
// fields; puts E into the epoch field when the line would otherwise read back at another epoch.
// Cuts the current object's magnitude to hundredths of its typed value.
std::string formatCatalogRecord(Noctaris& n);

}  // namespace noctaris
