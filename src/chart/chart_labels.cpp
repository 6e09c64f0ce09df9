// The renderer's second step: the labels, placed where they hide no star's dot.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "chart/chart_canvas.h"

namespace noctaris {
namespace {

// Zoomed, named stars to this magnitude get labels, deep-sky objects to the deeper one.
constexpr float ZOOMED_DEEP_SKY_LABELS = 12;
constexpr double COMPASS_ALTITUDE = 3;  // the N, E, S and W just inside the horizon
constexpr unsigned char DEGREE_SIGN = 248;
// The current object's label is looked for this many rows and columns away at most.
constexpr int OBJECT_LABEL_REACH = 10;
// A body's, this many.
constexpr int BODY_LABEL_REACH = 3;
// An orbit's, a little further: its designation is long, and it has no other name on the chart.
constexpr int ORBIT_LABEL_REACH = 4;

// Where a label of the length may go beside a mark's cell: the eight places around it,
// then (reach over 1) every place whose nearer end is within reach rows and columns, the
// nearest first.
std::vector<ScreenCell> labelSpots(const ScreenCell& mark, int length, int reach) {
  std::vector<ScreenCell> spots = {{mark.row, mark.column + 1},
                                   {mark.row, mark.column - length},
                                   {mark.row - 1, mark.column - length / 2},
                                   {mark.row + 1, mark.column - length / 2},
                                   {mark.row - 1, mark.column + 1},
                                   {mark.row + 1, mark.column + 1},
                                   {mark.row - 1, mark.column - length},
                                   {mark.row + 1, mark.column - length}};
  if (reach <= 1) return spots;
  std::vector<std::pair<int, ScreenCell>> far;
  for (int dr = -reach; dr <= reach; ++dr) {
    for (int first = mark.column - length - reach; first <= mark.column + reach; ++first) {
      const int gap = first > mark.column ? first - mark.column
                                          : std::max(0, mark.column - (first + length - 1));
      far.push_back({std::max(std::abs(dr), gap) * 4 + std::abs(dr), {mark.row + dr, first}});
    }
  }
  std::stable_sort(far.begin(), far.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& spot : far) spots.push_back(spot.second);
  return spots;
}

// Places the label at the first spot with room; false when there is none.
bool placeLabel(ChartCanvas& canvas, ChartPicture& picture, ChartTarget target,
                const std::string& label, int reach = 1) {
  const int length = static_cast<int>(label.size());
  if (length == 0) return false;
  for (const ScreenCell& spot : labelSpots(target.cell, length, reach)) {
    if (!canvas.textFits(spot, length)) continue;
    canvas.putLabel(spot, label);
    target.labelRow = spot.row;
    target.labelColumn = spot.column;
    target.labelLength = length;
    picture.targets.push_back(target);
    return true;
  }
  return false;
}

// A text centred on a direction, moved along a column or row until it fits.
void placeCentred(ChartCanvas& canvas, const ChartView& view, const SkyDirection& at,
                  const std::string& text, int reach) {
  const std::optional<Dot> dot = dotOf(view, at);
  if (!dot) return;
  const ScreenCell c = cellOf(*dot);
  const int length = static_cast<int>(text.size());
  for (int r = 0; r <= reach; ++r) {
    for (int sign : {1, -1}) {
      const ScreenCell spot{c.row + sign * r, c.column - (length - 1) / 2};
      if (canvas.textFits(spot, length)) return canvas.putLabel(spot, text);
    }
  }
}

void placeObjectLabel(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture) {
  if (!scene.object) return;
  const std::optional<Dot> dot = dotOf(scene.view, scene.object->at);
  if (!dot) return;
  const ChartTarget target{ChartThing::Object, 0, cellOf(*dot)};
  if (!placeLabel(canvas, picture, target, scene.object->name, 4))
    picture.targets.push_back(target);
}

void placeCompass(const ChartScene& scene, ChartCanvas& canvas) {
  const ChartView& view = scene.view;
  if (view.wholeSky) {
    constexpr struct {
      double azimuth;
      const char* letter;
    } POINTS[] = {{0, "N"}, {90, "E"}, {180, "S"}, {270, "W"}};
    for (const auto& p : POINTS)
      placeCentred(canvas, view, {COMPASS_ALTITUDE, p.azimuth}, p.letter, 3);
    return;
  }
  // Zoomed: Z toward the zenith and N toward the north celestial pole, at the chart's edge.
  const double edge = view.fieldDegrees * 0.45;
  auto atEdge = [&](double bearing, const char* letter) {
    const double b = bearing * 3.14159265358979323846 / 180;
    const PlanePoint p{edge * std::sin(b), edge * std::cos(b)};
    const double scale = dotsPerDegree(view);
    const Dot d{static_cast<int>(CHART_DOTS_ACROSS / 2.0 + p.x * scale),
                static_cast<int>(CHART_DOTS_DOWN / 2.0 - p.y * scale)};
    if (!insideChart(d.x, d.y)) return;
    const ScreenCell c = cellOf(d);
    for (int r = 0; r <= 2; ++r) {
      if (canvas.textFits({c.row, c.column + r}, 1))
        return canvas.putLabel({c.row, c.column + r}, letter);
    }
  };
  if (scene.view.centre.altitude < 89.999) atEdge(0, "Z");
  if (scene.northPole) atEdge(bearingFrom(view.centre, *scene.northPole), "N");
}

void placeBodyLabels(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture) {
  for (const ChartBody& body : scene.bodies) {
    const std::optional<Dot> dot = dotOf(scene.view, body.at);
    if (!dot) continue;
    const ChartTarget target{ChartThing::Body, body.body, cellOf(*dot)};
    if (!placeLabel(canvas, picture, target, body.name, BODY_LABEL_REACH)) {
      picture.targets.push_back(target);
    }
  }
}

void placeOrbitLabels(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture) {
  for (size_t i = 0; i < scene.orbits.size(); ++i) {
    const std::optional<Dot> dot = dotOf(scene.view, scene.orbits[i].at);
    if (!dot) continue;
    const ChartTarget target{ChartThing::Orbit, static_cast<int>(i), cellOf(*dot)};
    if (!placeLabel(canvas, picture, target, scene.orbits[i].name, ORBIT_LABEL_REACH)) {
      picture.targets.push_back(target);
    }
  }
}

// Named stars and (zoomed) deep-sky objects, brightest first.
void placePointLabels(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture) {
  struct Named {
    ChartThing thing;
    int index;
    const ChartPoint* point;
  };
  std::vector<Named> named;
  for (size_t i = 0; i < scene.stars.size(); ++i) {
    const ChartPoint& s = scene.stars[i];
    if (!s.name.empty() && s.magnitude <= scene.labelMagnitude)
      named.push_back({ChartThing::Star, int(i), &s});
  }
  if (!scene.view.wholeSky) {
    for (size_t i = 0; i < scene.deepSky.size(); ++i) {
      const ChartPoint& o = scene.deepSky[i];
      if (!o.name.empty() && o.magnitude <= ZOOMED_DEEP_SKY_LABELS)
        named.push_back({ChartThing::DeepSky, int(i), &o});
    }
  }
  std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
    return a.point->magnitude < b.point->magnitude;
  });
  for (const Named& n : named) {
    const std::optional<Dot> dot = dotOf(scene.view, n.point->at);
    if (dot) placeLabel(canvas, picture, {n.thing, n.index, cellOf(*dot)}, n.point->name);
  }
}

// Every drawn star and deep-sky object without a label is still a target for the cursor.
void addUnlabelledTargets(const ChartScene& scene, ChartPicture& picture) {
  std::vector<bool> labelled(scene.stars.size()), labelledDeep(scene.deepSky.size());
  for (const ChartTarget& t : picture.targets) {
    if (t.thing == ChartThing::Star) labelled[t.index] = true;
    if (t.thing == ChartThing::DeepSky) labelledDeep[t.index] = true;
  }
  for (const StarDot& s : picture.starDots) {
    if (!labelled[s.index]) picture.targets.push_back({ChartThing::Star, s.index, cellOf(s.dot)});
  }
  if (scene.view.wholeSky) return;
  for (size_t i = 0; i < scene.deepSky.size(); ++i) {
    const std::optional<Dot> dot = dotOf(scene.view, scene.deepSky[i].at);
    if (dot && !labelledDeep[i])
      picture.targets.push_back({ChartThing::DeepSky, int(i), cellOf(*dot)});
  }
}

}  // namespace

void placeChartLabels(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture) {
  placeObjectLabel(scene, canvas, picture);
  placeCompass(scene, canvas);
  placeBodyLabels(scene, canvas, picture);
  placeOrbitLabels(scene, canvas, picture);
  placePointLabels(scene, canvas, picture);
  for (const ChartPoint& name : scene.constellationNames) {
    placeCentred(canvas, scene.view, name.at, name.name, 1);
  }
  if (scene.view.wholeSky) {
    for (double altitude : {30.0, 60.0}) {
      const std::string text = std::to_string(int(altitude)) + char(DEGREE_SIGN);
      placeCentred(canvas, scene.view, {altitude + 2, 200}, text, 1);
    }
  }
  addUnlabelledTargets(scene, picture);
}

}  // namespace noctaris
