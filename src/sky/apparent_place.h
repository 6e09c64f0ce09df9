#pragma once
// Rigorous places of fixed objects (catalogue and typed positions): from the mean place of a
// catalogue epoch to the apparent place of date, and from one epoch's mean place to another's,
// with ERFA, the IAU's routines (IAU 2006 precession, IAU 2000A nutation, annual aberration
// and light deflection by the Sun). Values in, values out: no program state.
//
// ERFA rather than libnova's rigorous forms: the same routines the accuracy tests measure
// against, one frame per moment shared by every object (eraApci13 once, then eraAtciqz per
// object), and IAU 2000A nutation, where libnova has IAU 1980.
#include <erfa.h>

namespace noctaris {

// A mean place: right ascension (hours, 0 to under 24) and declination (degrees, -90 to
// 90) referred to the mean equator and equinox of a Julian epoch (years, 2000 for J2000).
// The J2000 place is taken as the ICRS one (the 0.02" frame bias is below what is shown).
struct MeanPlace {
  double raHours = 0;
  double decDegrees = 0;
  double epoch = 2000;
};

// An apparent place of date: right ascension from the true equinox of date, hours 0 to
// under 24; declination of the true equator of date, degrees.
struct ApparentPlace {
  double raHours = 0;
  double decDegrees = 0;
};

// Everything of a moment that is the same for every object: the Earth's position and
// velocity, the bias-precession-nutation matrix, the equation of the origins.
struct ApparentFrame {
  double julianDayUt = 0;  // the moment it was made for (UT); 0 for a frame never made
  eraASTROM astrom{};
  double equationOfOrigins = 0;  // radians: CIRS right ascension minus equinox-based one
};

// apparentFrameAt
//   The frame of a moment, made once per moment (tens of microseconds), not per object.
//   Given:
//     julianDayUt  double  the moment, Julian day (UT)
//   Returned (function value):
//                  ApparentFrame  eraApci13's frame for TT = UT + deltaTSeconds (TDB taken as
//                                 TT, a difference of 2 ms)
//   References:
//     Capitaine, N., Wallace, P. T. and Chapront, J., "Expressions for IAU 2000 precession
//     quantities", Astronomy and Astrophysics, vol. 412, 2003, pp. 567-586 (IAU 2006
//     precession).
//     Mathews, P. M., Herring, T. A. and Buffett, B. A., "Modeling of nutation and
//     precession: new nutation series for nonrigid Earth and insights into the Earth's
//     interior", Journal of Geophysical Research, vol. 107, no. B4, 2002 (IAU 2000A
//     nutation).
ApparentFrame apparentFrameAt(double julianDayUt);

// apparentPlaceOf
//   The geocentric apparent place of date of a fixed object.
//   Given:
//     frame  ApparentFrame  from apparentFrameAt
//     place  MeanPlace      the object's mean place; of an epoch other than 2000 it is first
//                           precessed rigorously to J2000
//   Returned (function value):
//            ApparentPlace  of the frame's moment
//   Notes:
//     1) No proper motion, no parallax: a star's topocentric place differs from it by less
//        than 0.001".
//     2) Accuracy: that of ERFA's eraAtciqz, far below 0.1" at any declination.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 23
//     (the apparent place of a star: precession, nutation, aberration).
ApparentPlace apparentPlaceOf(const ApparentFrame& frame, const MeanPlace& place);

// meanPlaceOfApparent
//   The inverse of apparentPlaceOf (ERFA's eraAticq).
//   Given:
//     frame  ApparentFrame  from apparentFrameAt
//     place  ApparentPlace  an apparent place of the frame's moment
//   Returned (function value):
//            MeanPlace  the J2000 mean place whose apparent place it is
MeanPlace meanPlaceOfApparent(const ApparentFrame& frame, const ApparentPlace& place);

// meanPlaceAt
//   A mean place precessed rigorously (IAU 2006) to another Julian epoch, with no nutation
//   and no aberration: what a catalogue of that epoch holds.
//   Given:
//     place    MeanPlace  any epoch
//     toEpoch  double     Julian epoch, years
//   Returned (function value):
//              MeanPlace  of toEpoch
//   References:
//     Capitaine, N., Wallace, P. T. and Chapront, J., "Expressions for IAU 2000 precession
//     quantities", Astronomy and Astrophysics, vol. 412, 2003, pp. 567-586.
MeanPlace meanPlaceAt(const MeanPlace& place, double toEpoch);

}  // namespace noctaris
