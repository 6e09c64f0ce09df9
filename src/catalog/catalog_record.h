#pragma once
// One catalogue line (fixed columns, from 1): names in 1-8, 9-16 and 17-24, right ascension
// in decimal hours in 25-37, declination in decimal degrees (south negative) in 39-52, free
// text in 53-88, visual magnitude in 89-96, epoch of the coordinates in 97-100 (0 or none
// means 2000). A line shorter than a field gives a shorter, possibly empty, text for it.
#include <string>
#include <string_view>

#include "state/noctaris.h"

namespace noctaris {

inline constexpr int CATALOG_LINE_LENGTH = 96;  // a new line, without an epoch field
inline constexpr float CATALOG_DEFAULT_EPOCH = 2000;

// Columns first to last (from 1) of a line as they stand; shorter or empty past its end.
std::string_view catalogColumns(std::string_view line, int first, int last);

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
