#include "sky/delta_t.h"

#include <array>
#include <limits>

namespace noctaris {
namespace {

constexpr double NO_END = std::numeric_limits<double>::infinity();

// One span of the fits: up to the year `before`, Delta T is the polynomial
//   c[0] + t c[1] + t^2 c[2] + ... + t^degree c[degree],  t = (year - origin) / scale,
// less `ramp` x (before - year). Where the published fit divides by its last coefficient
// (t / 7129), `lastDivides` is set and c[degree] holds the divisor: the division is kept, for
// the same rounding.
struct DeltaTSpan {
  double before;
  double origin, scale;
  int degree;
  std::array<double, 8> c;
  bool lastDivides = false;
  double ramp = 0;
};

// In order of the years; the first span whose end lies beyond the year is taken.
// clang-format off
constexpr DeltaTSpan SPANS[] = {
    {-500, 1820, 100, 2, {-20, 0, 32}},
    {500, 0, 100, 6,
     {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521}},
    {1600, 1000, 100, 6,
     {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073}},
    {1700, 1600, 1, 3, {120, -0.9808, -0.01532, 7129}, true},
    {1800, 1700, 1, 4, {8.83, 0.1603, -0.0059285, 0.00013336, -1174000}, true},
    {1860, 1800, 1, 7,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699,
      0.000000000875}},
    {1900, 1860, 1, 5, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 233174}, true},
    {1920, 1900, 1, 4, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1941, 1920, 1, 3, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1961, 1950, 1, 3, {29.07, 0.407, -1 / 233.0, 2547}, true},
    {1986, 1975, 1, 3, {45.45, 1.067, -1 / 260.0, -718}, true},
    {2005, 2000, 1, 5, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2050, 2000, 1, 2, {62.92, 0.32217, 0.005589}},
    {2150, 1820, 100, 2, {-20, 0, 32}, false, 0.5628},
    {NO_END, 1820, 100, 2, {-20, 0, 32}},
};
// clang-format on

// Horner's rule from the highest term down.
double valueOf(const DeltaTSpan& s, double year) {
  const double t = (year - s.origin) / s.scale;
  double sum = s.lastDivides ? t / s.c[s.degree] : t * s.c[s.degree];
  for (int k = s.degree - 1; k >= 1; --k) sum = t * (s.c[k] + sum);
  double value = s.c[0] + sum;
  if (s.ramp != 0) value -= s.ramp * (s.before - year);
  return value;
}

}  // namespace

double deltaTSeconds(double jdUt) {
  // Decimal year; the polynomials take the middle of the month as month + 0.5.
  const double year = 2000 + (jdUt - 2451544.5) / 365.2425;
  for (const DeltaTSpan& s : SPANS) {
    if (year < s.before) return valueOf(s, year);
  }
  return valueOf(SPANS[std::size(SPANS) - 1], year);  // +infinity, or not a number
}

}  // namespace noctaris
