/*
 * Works out what one night at a site holds: a noon-to-noon window in UT, the events of the Sun,
 * the Moon and a chosen object, and the dark hours with that object high. The window is made
 * first; tonight then fills one Tonight in steps that read what earlier steps set, from tracks and
 * Earth rotation through Sun and Moon events, the middle of the night and the dark times to the
 * object. The altitude samples are taken from the same tracks and rotation. An event that does not
 * occur is carried as NaN.
 */
#include "sky/night_events.h"

#include <erfa.h>

#include <cmath>
#include <limits>

#include "sky/body_numbers.h"

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The site on the IAU 1976 ellipsoid at height 0: equatorial radius, km, and polar ratio.
constexpr double kEarthRadiusKm = 6378.14;
// One minus the flattening, which makes the polar radius about 6356.76 km.
constexpr double kPolarRatio = 1 - 1 / 298.257;

LocalClock calendarOfDay(double midnightJd, int hour, int minute) {
  LocalClock c;
  double fraction = 0;
  // The quarter day keeps the sum well inside the date, so rounding at midnight cannot tip it into
  // the day before. On failure the clock is returned with its defaults.
  if (eraJd2cal(midnightJd, 0.25, &c.year, &c.month, &c.day, &fraction) != 0) return c;
  c.hour = hour;
  c.minute = minute;
  return c;
}

// Takes the place's angles in radians; a distance of 1 gives a bare direction.
std::array<double, 3> vectorOf(const SkyPlace& p, double distance) {
  return {distance * std::cos(p.dec) * std::cos(p.ra), distance * std::cos(p.dec) * std::sin(p.ra),
          distance * std::sin(p.dec)};
}

// In radians, 0 to pi. The arctangent of cross and dot products stays accurate near 0 and 180
// degrees, where an arccosine loses digits, and the vectors' lengths cancel, so they need not be
// unit vectors.
double angleBetween(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                           a[0] * b[1] - a[1] * b[0]};
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return std::atan2(std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]),
                    dot);
}

// The site's place (km) in the equator of date at a local sidereal time (radians).
std::array<double, 3> siteVector(const GroundSite& site, double localSidereal) {
  // This is the reduced latitude, not the geographic one: the flattening enters here and again in
  // the polar component, which puts the point on the ellipsoid's surface.
  const double u = std::atan2(kPolarRatio * std::sin(site.latitude), std::cos(site.latitude));
  const double rhoCos = kEarthRadiusKm * std::cos(u),
               rhoSin = kEarthRadiusKm * kPolarRatio * std::sin(u);
  return {rhoCos * std::cos(localSidereal), rhoCos * std::sin(localSidereal), rhoSin};
}

// Gives the first match in list order, strictly later than the given moment, or NaN if there is
// none.
double firstEvent(const EventSearch& s, EventKind kind, double after) {
  for (const SkyEvent& e : s.events) {
    if (e.kind == kind && e.julianDayUt > after) return e.julianDayUt;
  }
  return kNaN;
}

}  // namespace

NightWindow nightContaining(int year, int month, int day, double localHours,
                            double hoursBehindGmt) {
  NightWindow w;
  w.hoursBehindGmt = hoursBehindGmt;
  double midnight = julianDayOfCalendar(year, month, day);
  if (!std::isfinite(midnight) || !std::isfinite(localHours) || !std::isfinite(hoursBehindGmt)) {
    // NaN bounds mark an unusable window, which tonight recognises and returns from early.
    w.startJd = w.endJd = kNaN;
    return w;
  }
  // Hours before noon belong to the night that began the evening before. At 02:00 on 2000 January
  // 1, five hours behind Greenwich, midnight moves back to 2451543.5 and the window starts at
  // 2451544.2083, which is noon local time on December 31.
  if (localHours < 12) midnight -= 1;
  w.startJd = midnight + 0.5 + hoursBehindGmt / 24;
  w.endJd = w.startJd + 1;
  w.firstDate = calendarOfDay(midnight, 12, 0);
  w.lastDate = calendarOfDay(midnight + 1, 12, 0);
  return w;
}

LocalClock localClockOf(double jdUt, double hoursBehindGmt) {
  // Whole minutes from the Julian day's midnight epoch, local time.
  const double minutes = std::round((jdUt - hoursBehindGmt / 24 + 0.5) * 1440);
  const double dayIndex = std::floor(minutes / 1440);
  const int minuteOfDay = static_cast<int>(minutes - dayIndex * 1440);
  return calendarOfDay(dayIndex - 0.5, minuteOfDay / 60, minuteOfDay % 60);
}

namespace {

// The Moon's lit fraction from the geocentric places, percent: the phase angle i from the
// elongation and both distances, the fraction (1 + cos i) / 2.
double moonLitPercent(const SkyPlace& moon, const SkyPlace& sun) {
  const double elongation = angleBetween(vectorOf(moon, 1), vectorOf(sun, 1));
  // With the Moon in line with the Sun the second argument is negative, so the phase angle is 180
  // degrees and the fraction 0; opposite the Sun it is 0 degrees and 100 percent.
  const double phaseAngle = std::atan2(sun.distanceKm * std::sin(elongation),
                                       moon.distanceKm - sun.distanceKm * std::cos(elongation));
  return 100 * (1 + std::cos(phaseAngle)) / 2;
}

// The object's part of the night: its events, the Moon's distance from it at the middle of
// the night, and the hours that are dark with it high.
void addObject(Tonight& t, const NightObject& object, const HorizonProfile* profile) {
  // Needs the window, rotation, Sun and Moon tracks and events, middle and dark times already set
  // in t.
  const GroundSite& site = t.site;
  const double start = t.window.startJd, end = t.window.endJd;
  t.hasObject = true;
  // An orbit takes precedence over the body number, and a negative number means a fixed place
  // given by its coordinates.
  if (object.orbit) {
    t.objectTrack = SkyTrack::orbit(*object.orbit, start, end);
  } else if (object.bodyNumber < 0) {
    t.objectTrack = SkyTrack::fixed(object.raHours, object.decDegrees);
  } else if (object.bodyNumber == SUN_BODY || object.bodyNumber == MOON_BODY) {
    t.objectTrack = object.bodyNumber == SUN_BODY ? t.sunTrack : t.moonTrack;
  } else {
    t.objectTrack = SkyTrack::body(object.bodyNumber, start, end);
  }
  t.objectKnown = t.objectTrack.valid();
  // An object without a valid track keeps hasObject true and objectKnown false, and the night's
  // other results stand.
  if (!t.objectKnown) return;
  t.overProfile = profile && !profile->empty();
  // The Sun and the Moon as the object against the plain horizon: their own searches, with
  // the same horizons. Over a horizon profile their events are sought again.
  const int body = t.objectTrack.bodyNumber();
  const HorizonRule high{HIGH_ALTITUDE, false};
  std::vector<EventSearch> searches;
  if (!t.overProfile && body == SUN_BODY) {
    t.object = t.sun;
  } else if (!t.overProfile && body == MOON_BODY) {
    t.object = t.moon;
  } else {
    // Results are read in the order of the rules: the front is the object's own horizon, the back
    // the high altitude.
    searches = findEventsForRules(t.objectTrack, site, t.rotation, start, end,
                                  {horizonOf(body), high}, profile);
    t.object = searches.front();
  }
  // The copied Sun or Moon events do not include the high altitude, so it is searched alone; the
  // back of the list is then still the right entry.
  if (searches.empty()) {
    searches = findEventsForRules(t.objectTrack, site, t.rotation, start, end, {high}, profile);
  }
  // The Moon as the object is its own place: 0.
  t.moonDistanceDegrees = t.objectTrack.bodyNumber() == MOON_BODY
                              ? 0
                              : angleBetween(moonDirectionAt(t, t.middleJd),
                                             vectorOf(t.objectTrack.at(t.middleJd), 1)) /
                                    kRadPerDeg;
  t.darkAndHigh = intersection(t.dark, timesAboveIn(searches.back(), start, end));
  for (const TimeInterval& i : t.darkAndHigh) t.darkAndHighHours += (i.endJd - i.startJd) * 24;
}

}  // namespace

Tonight tonight(const GroundSite& site, const NightWindow& window, const NightObject* object,
                const HorizonProfile* profile) {
  Tonight t;
  t.window = window;
  t.site = site;
  if (!std::isfinite(window.startJd) || !std::isfinite(site.latitude) ||
      !std::isfinite(site.longitudeWest)) {
    return t;
  }
  const double start = window.startJd, end = window.endJd;
  // One rotation, taken for the middle of the window, serves the whole night, so events and
  // altitudes agree with each other.
  t.rotation = rotationNear((start + end) / 2);
  t.sunTrack = SkyTrack::body(SUN_BODY, start, end);
  t.moonTrack = SkyTrack::body(MOON_BODY, start, end);
  if (!t.sunTrack.valid() || !t.moonTrack.valid()) return t;
  t.valid = true;

  // The horizon goes first and the twilight depths after it, which is why twilight level i is read
  // from result i + 1.
  std::vector<HorizonRule> sunRules{SUN_HORIZON};
  for (double depth : TWILIGHT_DEPTHS) sunRules.push_back({depth, false});
  const std::vector<EventSearch> sun =
      findEventsForRules(t.sunTrack, site, t.rotation, start, end, sunRules);
  t.sun = sun[0];
  for (int i = 0; i < TWILIGHT_LEVELS; ++i) t.twilight[i] = sun[i + 1];
  t.moon = findEvents(t.moonTrack, site, t.rotation, start, end, MOON_HORIZON);

  // Starting a day early lets an event exactly at the window's start count, since firstEvent wants
  // strictly later ones.
  t.sunsetJd = firstEvent(t.sun, EventKind::Set, start - 1);
  // The sunrise must follow the sunset, or one early in the window would put the middle outside
  // the night. Without a sunset, the first sunrise is taken.
  t.sunriseJd = firstEvent(t.sun, EventKind::Rise, std::isnan(t.sunsetJd) ? start - 1 : t.sunsetJd);
  // If either is missing, as in polar day or night, the middle is local midnight, half a day after
  // the noon start.
  t.middleJd = (std::isnan(t.sunsetJd) || std::isnan(t.sunriseJd)) ? start + 0.5
                                                                   : (t.sunsetJd + t.sunriseJd) / 2;
  const SkyPlace moon = t.moonTrack.at(t.middleJd);
  t.moonIlluminatedPercent = moonLitPercent(moon, t.sunTrack.at(t.middleJd));

  // Dark is what remains of the window once the times with the Sun above the last twilight level
  // are removed.
  t.dark = outside(timesAboveIn(t.twilight[TWILIGHT_LEVELS - 1], start, end), start, end);
  if (object) addObject(t, *object, profile);
  return t;
}

// Gives a unit vector as seen from the site, not the Earth's centre: the Moon is near enough for
// the difference to reach about a degree. It reads only the Moon's track, the site and the
// rotation, so tonight can use it before the result is complete.
std::array<double, 3> moonDirectionAt(const Tonight& night, double jd) {
  const SkyPlace moon = night.moonTrack.at(jd);
  const double lst = apparentSiderealRadians(night.rotation, jd) - night.site.longitudeWest;
  std::array<double, 3> v = vectorOf(moon, moon.distanceKm);
  const std::array<double, 3> here = siteVector(night.site, lst);
  for (int c = 0; c < 3; ++c) v[c] -= here[c];
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (double& c : v) c /= length;
  return v;
}

AltitudeSamples altitudeSamples(const Tonight& night, double firstJd, double stepDays, int count) {
  AltitudeSamples s;
  if (!night.valid) return s;
  for (int i = 0; i < count; ++i) {
    // Each moment is computed from the first, so rounding errors do not add up over many steps.
    const double jd = firstJd + i * stepDays;
    s.sun.push_back(altAzAt(night.sunTrack, night.site, night.rotation, jd).altitude);
    s.moon.push_back(altAzAt(night.moonTrack, night.site, night.rotation, jd).altitude);
    // Without a known object its list stays empty while the other two hold count entries, so its
    // size must be checked before indexing.
    if (night.hasObject && night.objectKnown) {
      s.object.push_back(altAzAt(night.objectTrack, night.site, night.rotation, jd).altitude);
    }
  }
  return s;
}

}  // namespace noctaris
