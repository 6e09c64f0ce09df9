#pragma once
// One catalogue line (fixed columns, from 1): names in 1-8, 9-16 and 17-24, right ascension
// in decimal hours in 25-37, declination in decimal degrees (south negative) in 39-52, free
// text in 53-88, visual magnitude in 89-96, epoch of the coordinates in 97-100 (0 or none
// means 2000). A line shorter than a field gives a shorter, possibly empty, text for it.
#include <string>
#include <string_view>

#include "state/noctaris.h"

namespace noctaris {

// Columns first to last (from 1) of one field of a catalogue line.
struct CatalogField {
  int first;
  int last;
  constexpr int width() const { return last - first + 1; }
};
inline constexpr CatalogField NAME_FIELDS[3] = {{1, 8}, {9, 16}, {17, 24}};
inline constexpr CatalogField RA_FIELD{25, 37};
inline constexpr CatalogField DEC_FIELD{39, 52};
inline constexpr CatalogField MAGNITUDE_FIELD{89, 96};
inline constexpr CatalogField EPOCH_FIELD{97, 100};

// Characters in each of the three name fields.
inline constexpr int CATALOG_NAME_WIDTH = NAME_FIELDS[0].width();

// Where "A" writes a number into its field: the text from a column, at most width
// characters (the field is blanked first).
struct WrittenNumber {
  CatalogField field;
  int column;
  int width;
};
inline constexpr WrittenNumber RA_WRITTEN{RA_FIELD, 26, 8};
inline constexpr WrittenNumber DEC_WRITTEN{DEC_FIELD, 40, 8};
inline constexpr WrittenNumber MAGNITUDE_WRITTEN{MAGNITUDE_FIELD, 92, 5};

inline constexpr int CATALOG_LINE_LENGTH = 96;  // a new line, without an epoch field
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

// leadingNumber of the text, the same double, read faster: up to 15 digits without an
// exponent are exactly an integer over a power of ten below 2^53, so one division rounds it
// as strtod rounds the text; any other text goes to leadingNumber itself.
double fieldNumber(std::string_view text);

// What the search's filters test of a line, computed step for step as loadCatalogRecord and
// then updateAltAz compute it, to the same bits, but with no text built: the magnitude, and
// the apparent altitude for the site and the sky clock.
// In the precise mode the altitude is that of the apparent place, from the frame of the sky
// clock's moment (made once while the clock stands still).
float catalogMagnitude(std::string_view line);
float catalogAltitude(Noctaris& n, std::string_view line);

// The line's position and epoch as its source: the numbers of columns 25-37 and 39-52 read
// in single precision, the epoch of 97-100 (2000 when 0 or none).
MeanPlace catalogSourceOf(std::string_view line);

// The line "A" appends for the current object, whose position is already at the catalogue
// epoch E (Settings.catalogEpoch, or 2000 when 0). Starts from the source line of a
// catalogue object (padded with blanks to 96), otherwise from 96 blanks; overlays the names;
// writes right ascension, declination and magnitude whole into their number fields; puts E
// into columns 97-100 when the line would otherwise read back at another epoch. Cuts the
// current object's magnitude to hundredths of its typed value.
std::string formatCatalogRecord(Noctaris& n);

}  // namespace noctaris
