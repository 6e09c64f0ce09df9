#pragma once
// Delta T, the difference between the time of the dynamics (TT) and the time of the Earth's
// turning (UT).

namespace noctaris {

// deltaTSeconds
//   Delta T = TT - UT from the Espenak-Meeus polynomials.
//   Given:
//     julianDayUt  double  the moment as a Julian day (UT)
//   Returned (function value):
//                  double  Delta T, seconds
//   Notes:
//     1) The piecewise fits from -500 to 2150, and the long-term parabola -20 + 32 u^2
//        (u centuries from 1820) outside that range.
//     2) Against the observed values the polynomials are within about 1 s from 1900 to 2020;
//        later years are an extrapolation (2050: 93 s, 2100: 203 s, 2199: 406 s).
//   References:
//     Espenak, F. and Meeus, J., Five Millennium Canon of Solar Eclipses: -1999 to +3000,
//     NASA Technical Publication TP-2006-214141, NASA Goddard Space Flight Center, 2006:
//     the polynomial expressions for Delta T (eclipse.gsfc.nasa.gov/SEcat5/deltatpoly.html).
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 10.
double deltaTSeconds(double julianDayUt);

}  // namespace noctaris
