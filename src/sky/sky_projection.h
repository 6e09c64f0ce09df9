#pragma once
// The sky chart's projection: the azimuthal equidistant projection of altitude and azimuth
// onto a plane, about the zenith for the whole sky or about any point for a zoomed view.
// Values in, values out; degrees throughout, double precision.

namespace noctaris {

// A direction in the sky: apparent altitude (-90 to 90) and azimuth (from north through
// east, 0 to under 360), degrees.
struct SkyDirection {
  double altitude = 0;
  double azimuth = 0;
};

// A point of the chart's plane, degrees from the centre of the projection: x to the right,
// y up. Its distance from the centre is the angle on the sky.
struct PlanePoint {
  double x = 0;
  double y = 0;
};

// wholeSkyPoint
//   The whole sky as seen lying on one's back, head to the north.
//   Given:
//     d  SkyDirection  any
//   Returned (function value):
//        PlanePoint  the zenith at (0, 0), north up, east to the left; the horizon is the
//                    circle of radius 90, the nadir at 180 from the centre
PlanePoint wholeSkyPoint(const SkyDirection& d);

// angularSeparation
//   Given:
//     a, b  SkyDirection  any
//   Returned (function value):
//           double  the angle between the two directions, degrees, 0 to 180 (haversine
//                   form, exact for small angles)
double angularSeparation(const SkyDirection& a, const SkyDirection& b);

// bearingFrom
//   The direction of b as seen from a.
//   Given:
//     a, b  SkyDirection  any; a not at the zenith or nadir
//   Returned (function value):
//           double  degrees, -180 to 180: 0 toward the zenith, positive toward increasing
//                   azimuth (to the right for an observer facing a with the zenith up)
double bearingFrom(const SkyDirection& a, const SkyDirection& b);

// pointAround
//   The projection about a centre, as seen facing the centre with the zenith up.
//   Given:
//     centre  SkyDirection  the chart's centre; at the zenith the whole-sky orientation
//                           (north up) is used
//     d       SkyDirection  any
//   Returned (function value):
//             PlanePoint  the centre at (0, 0), the zenith straight up, azimuth growing to
//                         the right; distance from the centre = the angle on the sky
PlanePoint pointAround(const SkyDirection& centre, const SkyDirection& d);

}  // namespace noctaris
