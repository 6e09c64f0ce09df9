#pragma once
// The short series: cheap geocentric places of the Sun and the planets over a night, for a
// search to run on. ERFA's eraPlan94 for Mercury to Neptune and for the Earth-Moon
// barycentre (the Earth from it less the Moon's share of eraMoon98), libnova's series of
// Meeus' Pluto; light time and annual aberration; turned to the equator and equinox of
// date by one precession-nutation matrix for the stretch. Good to about a minute of arc
// (eraPlan94's own error), and so slowly varying against the precise ephemeris that a
// track lifts them to it by the difference at two moments (sky_track.h).
#include <array>

namespace noctaris {

// The precession-nutation matrix (eraPnm00b) of one moment, Julian day (UT): the frame a
// stretch of short-series places is given in.
struct DateFrame {
  double toDate[3][3];
};
DateFrame dateFrameAt(double julianDayUt);

struct ShortSeriesPlace {
  bool valid = false;            // false for the Moon or an unknown body number
  std::array<double, 3> unit{};  // direction, equator and equinox of date
  double distanceKm = 0;
  std::array<double, 3> earthVelocity{};  // heliocentric, AU a day, J2000 equator
};

// shortSeriesPlace
//   Given:
//     frame        DateFrame  from dateFrameAt, a moment of the stretch
//     bodyNumber   int        body_numbers.h: the Sun, Mercury, Venus, Mars .. Pluto
//     julianDayUt  double     the moment (UT); TT = UT + deltaTSeconds
//   Returned (function value):
//                  ShortSeriesPlace  the geocentric apparent place: the body at the moment
//                                    light left it (two passes of the light time; the Sun
//                                    taken as still), shifted by the Earth's heliocentric
//                                    velocity over c; with that velocity
//   References:
//     Simon, J. L. et al., "Numerical expressions for precession formulae and mean elements
//     for the Moon and the planets", Astronomy and Astrophysics, vol. 282, 1994, p. 663
//     (eraPlan94).
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 37.
ShortSeriesPlace shortSeriesPlace(const DateFrame& frame, int bodyNumber, double julianDayUt);

}  // namespace noctaris
