#pragma once
// The osculating elements of a comet or minor planet as the Minor Planet Center publishes
// them: heliocentric, referred to the ecliptic and equinox of J2000, moments in TT.
#include <string>

namespace noctaris {

enum class OrbitFormat { MinorPlanet, Comet };

struct OrbitalElements {
  OrbitFormat format = OrbitFormat::MinorPlanet;
  std::string designation;  // as the MPC writes it: "C/2023 A3", "12P", "73P-C", "(1)", "2004 MN4"
  std::string name;         // "Tsuchinshan-ATLAS", "Pons-Brooks", "Ceres"; empty when none
  double perihelionDistance = 0;    // q, AU
  double eccentricity = 0;          // e, 0 to about 1.2 (0 circle, 1 parabola)
  double argumentOfPerihelion = 0;  // omega, degrees
  double ascendingNode = 0;         // Omega, degrees
  double inclination = 0;           // i, degrees, 0 to 180
  // Comets: the moment of perihelion (Julian day, TT). Minor planets: 0 (the mean anomaly
  // at the epoch stands for it).
  double perihelionTime = 0;
  double epoch = 0;          // Julian day (TT) the elements osculate at; 0 when none is given
  double meanAnomaly = 0;    // minor planets: M at the epoch, degrees
  double meanMotion = 0;     // minor planets: n, degrees a day
  double semimajorAxis = 0;  // minor planets: a, AU
  // H and G of the IAU H-G system (minor planets), g and k of m = g + 5 log D + 2.5 k log r
  // (comets); hasMagnitude is false when the line leaves them blank.
  bool hasMagnitude = false;
  double absoluteMagnitude = 0;
  double slope = 0;
};

// The moment the elements' age is counted from: the epoch, or a comet's perihelion where
// the line gives no epoch.
inline double elementsReferenceMoment(const OrbitalElements& e) {
  return e.epoch != 0 ? e.epoch : e.perihelionTime;
}

}  // namespace noctaris
