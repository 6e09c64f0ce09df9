#pragma once
// A right ascension and declination of date, held as the panel shows them. Every writer of
// a position builds one with skyPositionOf (or, for typed fields, skyPositionFromTyped), and
// every reader takes the decimal values or the hemisphere from the functions below, so the
// sign convention of decSign and the 24 h fold live only here.
#include <string>

namespace noctaris {

struct SkyPosition {
  float raHours = 0;           // whole hours, 0 to 23
  float raMinutes = 0;         // decimal minutes of time, 0 to under 60
  float decDegrees = 0;        // signed whole degrees, truncated toward zero
  float decMinutes = 0;        // decimal arcminutes, never negative
  float decSign = 0;           // -1 only for a negative declination whose whole degrees are 0
  std::string decDegreesText;  // the whole degrees as shown: " 12", "-5", "-0"
};

// From decimal hours (0 to 24) and decimal degrees (-90 to 90), both single precision: whole
// hours by the floor, 24 h folded to 0 h; whole degrees toward zero (never -0); minutes
// 60 x the fraction in double, rounded once to single precision.
SkyPosition skyPositionOf(float raHours, float decDegrees);

// skyPositionOf without the degrees text (left empty): for a search that only filters, where
// building texts for lines it rejects would cost most of its time.
SkyPosition skyPositionNumbers(float raHours, float decDegrees);

// The position with its degrees text made from its whole degrees and decSign.
SkyPosition withDegreesText(SkyPosition p);

// From typed fields: whole hours and minutes as typed; the degrees as text (a typed "-0"
// with its minutes is south) and its number.
SkyPosition skyPositionFromTyped(float raHours, float raMinutes, const std::string& degreesText,
                                 float degrees, float decMinutes);

// Whether the four numbers of the position are finite (a NaN or an infinity is no place to
// show or to point a telescope at).
bool isFinitePosition(const SkyPosition& p);

// South of the equator: negative whole degrees, or "-0".
bool isSouth(const SkyPosition& p);

// Right ascension in decimal hours, single precision (hours + minutes / 60 in double).
float decimalRightAscension(const SkyPosition& p);

// Declination in decimal degrees, single precision (degrees -/+ minutes / 60 in double);
// a position never set (decSign 0 and 0 whole degrees) reads as 0.
float decimalDeclination(const SkyPosition& p);

}  // namespace noctaris
