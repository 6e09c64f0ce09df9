#include "view/sky_chart.h"

#include <cmath>

#include "catalog/orbit_search.h"
#include "sky/body_numbers.h"
#include "sky/precise_body.h"
#include "state/ephemeris.h"
#include "state/orbit_object.h"
#include "state/sky_update.h"

namespace noctaris {
namespace {

// Named stars get labels to these magnitudes: the whole sky, then each zoom step.
constexpr float WHOLE_SKY_LABELS = 1.5f;
constexpr float ZOOMED_LABELS[] = {2.5f, 4.0f, 6.5f, 6.5f};
constexpr unsigned char SUN_GLYPH = 15;  // CP437's sun
constexpr unsigned char SUN_LETTER = 'S';
constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
// How far the basic model may put a body from its place (degrees, with room to spare).
constexpr double ROUGH_BODY_DEGREES = 5;
constexpr size_t SHORT_BODY_NAME = 3;  // "JUP"
// The orbits that can be bright enough are taken again when the clock has moved this far
// (days): an orbit's magnitude changes by far less than a tenth in an hour.
constexpr double ORBITS_RETAKEN_DAYS = 1.0 / 24;
// Orbits to a little past the faintest limit, so that one whose kept magnitude (hundredths)
// is the limit itself is shown, as a star of that magnitude is.
constexpr float ORBITS_MAGNITUDE_MARGIN = 0.01f;

std::string trimmedName(const std::string& name) {
  std::string s = name.substr(0, 8);
  s.erase(s.find_last_not_of(' ') + 1);
  return s.empty() ? "OBJECT" : s;
}

}  // namespace

SkyChart::SkyChart(Noctaris& n)
    : n_(n),
      entries_(readChartEntries(n)),
      constellations_(loadConstellationLines(n.platform.files)) {}

void SkyChart::setTelescope(const std::optional<SkyPosition>& place, bool follow) {
  telescope_ = place;
  followTelescope_ = follow && place.has_value();
}

SkyPosition SkyChart::centrePosition() const {
  return followTelescope_ && telescope_ ? *telescope_ : n_.currentObject.position;
}

std::optional<SkyDirection> SkyChart::centre() const {
  if (followTelescope_ && telescope_) return directionOf(n_, *telescope_);
  const CurrentObject& o = n_.currentObject;
  if (o.kind == ObjectKind::None || !std::isfinite(o.altitude)) return std::nullopt;
  return SkyDirection{o.altitude, o.azimuthDegrees};
}

void SkyChart::addStars(ChartScene& scene) {
  const bool wholeSky = scene.view.wholeSky;
  const float limit = wholeSky || zoom_ == 0 ? CHART_STAR_LIMIT : CHART_FAINTEST_STAR;
  const std::vector<SkyPosition>& places = positions_.entries();
  const std::vector<UnitVector>& vectors = positions_.entryVectors();
  // Only what can fall on the chart: above the horizon (refraction lifts by under a degree),
  // or within the zoomed field's reach of its centre.
  const UnitVector toward = wholeSky ? zenithVector(n_) : unitVectorOf(centrePosition());
  const double least = std::cos((wholeSky ? 91 : scene.view.fieldDegrees) * RAD_PER_DEG);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ChartEntry& e = entries_[i];
    if ((e.star ? e.magnitude > limit : wholeSky) || vectors[i].dot(toward) < least) continue;
    const SkyDirection d = directionOf(n_, places[i]);
    if (wholeSky && d.altitude < 0) continue;
    (e.star ? scene.stars : scene.deepSky).push_back({d, e.magnitude, e.name});
    (e.star ? starEntries_ : deepSkyEntries_).push_back(i);
  }
}

void SkyChart::addBodies(ChartScene& scene) {
  // The Sun always (the Moon's phase needs it); another body only where the basic model
  // puts it within reach of the chart.
  const SkyDirection sun = directionOf(n_, positions_.body(n_, SUN_BODY));
  const UnitVector toward = scene.view.wholeSky ? zenithVector(n_) : unitVectorOf(centrePosition());
  const double reach = (scene.view.wholeSky ? 90 : scene.view.fieldDegrees) + ROUGH_BODY_DEGREES;
  for (int body = SUN_BODY; body <= PLUTO_BODY; ++body) {
    if (body != SUN_BODY &&
        unitVectorOf(roughBodyPosition(n_, body)).dot(toward) < std::cos(reach * RAD_PER_DEG)) {
      continue;
    }
    const SkyDirection d = body == SUN_BODY ? sun : directionOf(n_, positions_.body(n_, body));
    unsigned char glyph = 0;
    if (body == SUN_BODY) glyph = scene.braille ? SUN_GLYPH : SUN_LETTER;
    if (body == MOON_BODY) {
      const double lit = (1 - std::cos(angularSeparation(d, sun) * RAD_PER_DEG)) / 2;
      const bool right = planePointOf(scene.view, sun).x > planePointOf(scene.view, d).x;
      glyph = moonGlyph(lit, right, scene.braille);
    }
    // The whole sky has room for short names only.
    const std::string name = BODY_NAMES[body];
    scene.bodies.push_back(
        {body, d, scene.view.wholeSky ? name.substr(0, SHORT_BODY_NAME) : name, glyph});
  }
}

void SkyChart::addOrbits(ChartScene& scene) {
  orbitEntries_.clear();
  const double moment = clockJulianDayUt(n_.skyClock);
  if (orbitsMoment_ == 0 || std::fabs(moment - orbitsMoment_) >= ORBITS_RETAKEN_DAYS) {
    orbitsMoment_ = moment;
    orbits_.clear();
    if (ensureOrbitsRead(n_, n_.platform.files, orbitReadingProgress(n_))) {
      const ObserverSite& s = n_.observerSite;
      orbits_ = orbitsBrighterThan(
          n_.platform.files, n_.orbits, CHART_FAINTEST_STAR + ORBITS_MAGNITUDE_MARGIN,
          apparentFrameOf(n_), s.latitude * RAD_PER_DEG, s.longitude * RAD_PER_DEG);
    }
  }
  const bool wholeSky = scene.view.wholeSky;
  const float limit = wholeSky || zoom_ == 0 ? CHART_STAR_LIMIT : CHART_FAINTEST_STAR;
  const CurrentObject& o = n_.currentObject;
  for (size_t i = 0; i < orbits_.size(); ++i) {
    const OrbitalElements& e = orbits_[i].elements;
    // The current object's own mark and label stand for it.
    if (o.kind == ObjectKind::Orbit && o.orbit && o.orbit->designation == e.designation &&
        o.orbit->name == e.name) {
      continue;
    }
    const OrbitPlaceNow now = orbitPlaceNow(n_, e);
    if (!(now.magnitude <= limit)) continue;
    const SkyDirection d = directionOf(n_, now.position);
    if (!std::isfinite(d.altitude) || (wholeSky && d.altitude < 0)) continue;
    const std::string first = trimmedName(orbitFirstName(e)), second = orbitSecondName(e);
    // The whole sky has room for short names only, as a planet's.
    const std::string name =
        wholeSky ? (second.empty() ? first : second.substr(0, SHORT_BODY_NAME)) : first;
    scene.orbits.push_back({d, now.magnitude, name});
    orbitEntries_.push_back(i);
  }
}

void SkyChart::addConstellations(ChartScene& scene) const {
  for (const auto& line : positions_.lines()) {
    for (size_t i = 1; i < line.size(); ++i) {
      scene.lines.push_back({directionOf(n_, line[i - 1]), directionOf(n_, line[i])});
    }
  }
  const std::vector<SkyPosition>& at = positions_.names();
  for (size_t i = 0; i < at.size(); ++i) {
    const ConstellationName& name = constellations_.names[i];
    scene.constellationNames.push_back(
        {directionOf(n_, at[i]), 0, scene.view.wholeSky ? name.abbreviation : name.name});
  }
}

ChartScene SkyChart::sceneNow() {
  positions_.update(n_, entries_, constellations_);
  ChartScene scene;
  const std::optional<SkyDirection> c = centre();
  if (!c) zoom_ = -1;
  scene.view = zoom_ < 0 ? wholeSkyView() : zoomedView(*c, ZOOM_FIELDS[zoom_]);
  scene.braille = n_.platform.console.showsBraille();
  scene.labelMagnitude = zoom_ < 0 ? WHOLE_SKY_LABELS : ZOOMED_LABELS[zoom_];
  starEntries_.clear();
  deepSkyEntries_.clear();
  addStars(scene);
  addBodies(scene);
  addOrbits(scene);
  addConstellations(scene);
  const CurrentObject& o = n_.currentObject;
  if (o.kind != ObjectKind::None && std::isfinite(o.altitude)) {
    scene.object = ChartPoint{{o.altitude, o.azimuthDegrees}, o.magnitude, trimmedName(o.name1)};
  }
  if (telescope_) scene.telescope = directionOf(n_, *telescope_);
  if (!scene.view.wholeSky) {
    scene.northPole = SkyDirection{n_.observerSite.latitudeRadians / RAD_PER_DEG, 0};
    scene.fieldOfViewDegrees = n_.chartFieldOfView;
  }
  return scene;
}

}  // namespace noctaris
