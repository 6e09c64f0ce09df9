#include "sky/two_body.h"

#include <cmath>

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180;
constexpr double kMu = GAUSSIAN_K * GAUSSIAN_K;  // AU^3 / day^2
constexpr double kAnomalyTolerance = 1e-12;
constexpr int kMaxSteps = 100;

// The angle reduced into -pi to pi.
double reduced(double angle) {
  double a = std::remainder(angle, 2 * kPi);
  return a;
}

// A root of an increasing function f in [lo, hi] by Newton's steps from a start, halving
// the bracket where a step would leave it; stops when a step is below tolerance.
template <typename F, typename D>
double bracketedRoot(F f, D slope, double x, double lo, double hi, double tolerance) {
  for (int i = 0; i < kMaxSteps; ++i) {
    const double value = f(x);
    if (value == 0) return x;
    if (value < 0) {
      lo = x;
    } else {
      hi = x;
    }
    double next = x - value / slope(x);
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    const bool done = std::fabs(next - x) <= tolerance;
    x = next;
    if (done || lo == hi) break;
  }
  return x;
}

// Stumpff's c1, c2 and c3 of x = beta s^2: series near 0, where the closed forms cancel.
struct Stumpff {
  double c1, c2, c3;
};
Stumpff stumpff(double x) {
  if (std::fabs(x) < 0.1) {
    // c2 = sum (-x)^k / (2k+2)!, c3 = sum (-x)^k / (2k+3)!, seven terms each.
    double c2 = 0, c3 = 0, term2 = 1.0 / 2, term3 = 1.0 / 6;
    for (int k = 0; k < 7; ++k) {
      c2 += term2;
      c3 += term3;
      term2 *= -x / ((2 * k + 3) * (2 * k + 4));
      term3 *= -x / ((2 * k + 4) * (2 * k + 5));
    }
    return {1 - x * c3, c2, c3};
  }
  if (x > 0) {
    const double s = std::sqrt(x);
    return {std::sin(s) / s, (1 - std::cos(s)) / x, (s - std::sin(s)) / (x * s)};
  }
  const double s = std::sqrt(-x);
  return {std::sinh(s) / s, (std::cosh(s) - 1) / -x, (std::sinh(s) - s) / (-x * s)};
}

// A position in the orbit's plane: x toward perihelion, y 90 degrees on in the motion.
struct InPlane {
  double x, y;
};

InPlane elliptic(double meanAnomaly, double e, double a) {
  const double big = eccentricAnomaly(meanAnomaly, e);
  return {a * (std::cos(big) - e), a * std::sqrt((1 - e) * (1 + e)) * std::sin(big)};
}

InPlane parabolic(double q, double sincePerihelion) {
  const double w = 3 * GAUSSIAN_K * sincePerihelion / std::sqrt(2 * q * q * q);
  const double d = parabolicTangent(w);
  return {q * (1 - d * d), 2 * q * d};
}

InPlane hyperbolic(double q, double e, double sincePerihelion) {
  const double a = q / (e - 1);
  const double meanAnomaly = GAUSSIAN_K / (a * std::sqrt(a)) * sincePerihelion;
  const double h = hyperbolicAnomaly(meanAnomaly, e);
  return {a * (e - std::cosh(h)), a * std::sqrt((e - 1) * (e + 1)) * std::sinh(h)};
}

// Universal variables from perihelion (r0 = q, radial velocity 0): the time since
// perihelion is q s + mu e s^3 c3(beta s^2), beta = mu (1 - e) / q; an ellipse's time is
// first brought within half a period of perihelion.
InPlane nearParabolic(double q, double e, double sincePerihelion) {
  const double beta = kMu * (1 - e) / q;
  double t = sincePerihelion;
  if (e < 1) {
    const double period = 2 * kPi / std::sqrt(beta * beta * beta / kMu);
    t = std::remainder(t, period);
  }
  const auto f = [&](double s) {
    return q * s + kMu * e * s * s * s * stumpff(beta * s * s).c3 - t;
  };
  const auto slope = [&](double s) { return q + kMu * e * s * s * stumpff(beta * s * s).c2; };
  // The parabola's s starts the search; the bracket widens until it holds the root.
  double s =
      parabolicTangent(3 * GAUSSIAN_K * t / std::sqrt(2 * q * q * q)) * std::sqrt(2 * q / kMu);
  double lo = -std::fabs(s) - 1, hi = std::fabs(s) + 1;
  while (f(lo) > 0) lo *= 2;
  while (f(hi) < 0) hi *= 2;
  if (e < 1) hi = std::fmin(hi, kPi / std::sqrt(beta)), lo = std::fmax(lo, -kPi / std::sqrt(beta));
  s = bracketedRoot(f, slope, std::fmin(std::fmax(s, lo), hi), lo, hi, 1e-15 * (hi - lo));
  const Stumpff c = stumpff(beta * s * s);
  return {q - kMu * s * s * c.c2, s * c.c1 * std::sqrt(kMu * q * (1 + e))};
}

InPlane inPlaneAt(const OrbitalElements& el, double jd) {
  const double e = el.eccentricity;
  const double q = el.perihelionDistance;
  const bool near = e != 1 && std::fabs(e - 1) < NEAR_PARABOLIC_BAND;
  if (el.format == OrbitFormat::MinorPlanet) {
    const double n = el.meanMotion * kRadPerDeg;
    const double m = el.meanAnomaly * kRadPerDeg + n * (jd - el.epoch);
    if (!near) return elliptic(m, e, el.semimajorAxis);
    return nearParabolic(q, e, reduced(m) / n);
  }
  const double since = jd - el.perihelionTime;
  if (e == 1) return parabolic(q, since);
  if (near) return nearParabolic(q, e, since);
  if (e > 1) return hyperbolic(q, e, since);
  const double a = q / (1 - e);
  return elliptic(GAUSSIAN_K / (a * std::sqrt(a)) * since, e, a);
}

}  // namespace

double eccentricAnomaly(double meanAnomaly, double e) {
  const double m = reduced(meanAnomaly);
  const auto f = [&](double big) { return big - e * std::sin(big) - m; };
  const auto slope = [&](double big) { return 1 - e * std::cos(big); };
  const double start = m + (m < 0 ? -0.85 : 0.85) * e;
  return bracketedRoot(f, slope, std::fmin(std::fmax(start, -kPi), kPi), -kPi, kPi,
                       kAnomalyTolerance);
}

double hyperbolicAnomaly(double meanAnomaly, double e) {
  const double m = std::fabs(meanAnomaly);
  // e sinh H >= M gives the lower end; (e - 1) H <= M, and so e sinh H = M + H <= M e / (e - 1),
  // the upper.
  const double lo = std::asinh(m / e), hi = std::asinh(m / (e - 1));
  const auto f = [&](double h) { return e * std::sinh(h) - h - m; };
  const auto slope = [&](double h) { return e * std::cosh(h) - 1; };
  const double h = bracketedRoot(f, slope, lo, lo, hi, kAnomalyTolerance);
  return meanAnomaly < 0 ? -h : h;
}

double parabolicTangent(double w) {
  return 2 * std::sinh(std::asinh(w / 2) / 3);
}

HeliocentricPosition heliocentricPositionAt(const OrbitalElements& el, double jd) {
  const InPlane p = inPlaneAt(el, jd);
  const double w = el.argumentOfPerihelion * kRadPerDeg, node = el.ascendingNode * kRadPerDeg,
               i = el.inclination * kRadPerDeg;
  const double cw = std::cos(w), sw = std::sin(w), cn = std::cos(node), sn = std::sin(node),
               ci = std::cos(i), si = std::sin(i);
  // The unit vectors toward perihelion (P) and 90 degrees on (Q).
  const double px = cw * cn - sw * sn * ci, py = cw * sn + sw * cn * ci, pz = sw * si;
  const double qx = -sw * cn - cw * sn * ci, qy = -sw * sn + cw * cn * ci, qz = cw * si;
  HeliocentricPosition h;
  h.x = p.x * px + p.y * qx;
  h.y = p.x * py + p.y * qy;
  h.z = p.x * pz + p.y * qz;
  h.distance = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
  return h;
}

}  // namespace noctaris
