/*
 * Makes a set of orbital elements the current object and computes its place and brightness.
 * takeOrbitObject stores the names and elements and then calls placeFromOrbit, which can be called
 * again whenever the clock has moved. Places are computed from the apparent frame that the sky
 * model keeps.
 */
#include "state/orbit_object.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "base/constants.h"
#include "sky/minor_body_place.h"
#include "sky/precise_body.h"
#include "sky/precise_ephemeris.h"
#include "state/ephemeris.h"

namespace noctaris {
namespace {

constexpr double RAD_PER_DEGREE = 3.14159265358979323846 / 180;
constexpr size_t NAME_WIDTH = 8;

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

// A designation that fits a name field stays as written; a longer one drops its blanks.
std::string designationField(const std::string& designation) {
  // "C/2023 A3" has 9 characters and becomes "C/2023A3". Nothing is cut, so a packed designation
  // can still be longer than the field.
  if (designation.size() <= NAME_WIDTH) return designation;
  std::string packed;
  for (char c : designation)
    if (c != ' ') packed += c;
  return packed;
}

std::string dateText(double julianDay) {
  int year, month, day;
  double fraction;
  // ERFA returns a non-zero status for a Julian day it cannot convert. The fraction of the day is
  // not shown.
  if (eraJd2cal(julianDay, 0, &year, &month, &day, &fraction) != 0) return "--";
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

}  // namespace

std::string orbitFirstName(const OrbitalElements& elements) {
  return upper(designationField(elements.designation));
}

std::string orbitSecondName(const OrbitalElements& elements) {
  return upper(elements.name);
}

float keptOrbitMagnitude(const MinorBodyPlace& p) {
  // 7.126 becomes 713 hundredths and is kept as 7.13.
  return p.valid && p.hasMagnitude ? static_cast<float>(std::round(p.magnitude * 100) / 100)
                                   : UNKNOWN_MAGNITUDE;
}

OrbitPlaceNow orbitPlaceNow(SkyModel& m, const OrbitalElements& elements) {
  const ApparentFrame& frame = apparentFrameOf(m);
  const MinorBodyPlace p = minorBodyPlace(elements, frame, m.observerSite.latitude * RAD_PER_DEGREE,
                                          m.observerSite.longitude * RAD_PER_DEGREE);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return {p.valid ? skyPositionOf(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees))
                  : skyPositionOf(nan, nan),
          keptOrbitMagnitude(p)};
}

void takeOrbitObject(SkyModel& m, const OrbitalElements& elements) {
  CurrentObject& o = m.currentObject;
  o.kind = ObjectKind::Orbit;
  o.name1 = orbitFirstName(elements);
  o.name2 = orbitSecondName(elements);
  o.name3 = std::string(NAME_WIDTH, ' ');
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
  o.sourceLine.clear();
  // A source left by an earlier object does not belong to this one.
  o.hasSource = false;
  // Must come before placeFromOrbit, which does nothing without elements.
  o.orbit = elements;
  placeFromOrbit(m);
}

void placeFromOrbit(SkyModel& m) {
  CurrentObject& o = m.currentObject;
  if (!o.orbit) return;
  const OrbitPlaceNow now = orbitPlaceNow(m, *o.orbit);
  o.position = now.position;
  o.magnitude = now.magnitude;
  // Taken from the frame, so that it is the moment the place was computed for.
  o.placeMoment = apparentFrameOf(m).julianDayUt;
}

double elementsAgeDays(SkyModel& m) {
  const CurrentObject& o = m.currentObject;
  if (o.kind != ObjectKind::Orbit || !o.orbit) return 0;
  const double ut = clockJulianDayUt(m.skyClock);
  // Delta T is in seconds and the Julian day in days: 69 s adds about 0.0008 day.
  const double tt = ut + deltaTSeconds(ut) / 86400;
  return std::fabs(tt - elementsReferenceMoment(*o.orbit));
}

std::string oldElementsMessage(double days) {
  return "ELEMENTS " + std::to_string(static_cast<long long>(std::llround(days))) +
         " DAYS FROM THEIR EPOCH - THE PLACE MAY BE OFF";
}

std::string elementsEpochText(const OrbitalElements& e) {
  // An epoch of 0 means the elements have none.
  if (e.epoch != 0) return "EPOCH=" + dateText(e.epoch);
  return "PERIHELION=" + dateText(e.perihelionTime);
}

bool ensureOrbitsRead(SkyModel& m, FileSystem& files, const OrbitProgress& progress) {
  // Tests read and not found, so a missing file is looked for only once for each index.
  if (!m.orbits.read) readOrbitIndex(files, m.orbitsFile, m.orbits, progress);
  return m.orbits.found;
}

}  // namespace noctaris
