// The renderer's first step: stars, bodies, lines, circles and marks as dots.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "chart/chart_canvas.h"

namespace noctaris {
namespace {

constexpr float BRIGHT_STAR = 1.5f;
// A deep-sky object of no known magnitude (99) is drawn as a faint star.
constexpr float DEEP_SKY_SHOWN_AS = 20;
constexpr double ALTITUDE_CIRCLES[] = {30, 60};
constexpr int OBJECT_RING_DOTS = 3;
// The arms cover dots 2 to 5 from the centre, leaving the telescope's own position open.
constexpr int CROSS_INNER_DOTS = 2, CROSS_OUTER_DOTS = 5;
constexpr unsigned char OBJECT_BYTE = '@';
constexpr unsigned char TELESCOPE_BYTE = '+';
constexpr unsigned char ORBIT_BYTE = 'x';

bool inView(const ChartView& view, const SkyDirection& d) {
  // Whole sky: on or above the horizon. Zoomed: within 90 degrees of the chart's centre.
  return view.wholeSky ? d.altitude >= 0 : angularSeparation(view.centre, d) <= 90;
}

// A star's dot, and in braille the four beside it for a bright one.
void lightFigure(ChartCanvas& canvas, const Dot& d, float magnitude) {
  canvas.lightStar(d, magnitude);
  // With one character a cell a single dot is enough, as the character comes from the cell's
  // brightest magnitude.
  if (!canvas.braille() || magnitude >= BRIGHT_STAR) return;
  for (const Dot& side :
       {Dot{d.x - 1, d.y}, Dot{d.x + 1, d.y}, Dot{d.x, d.y - 1}, Dot{d.x, d.y + 1}}) {
    canvas.lightStar(side, magnitude);
  }
}

void drawStars(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture) {
  // Indices are sorted instead of the stars, because starDots must carry each star's place in the
  // scene's list.
  std::vector<int> order(scene.stars.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return scene.stars[a].magnitude < scene.stars[b].magnitude;
  });
  for (int i : order) {
    const ChartPoint& star = scene.stars[i];
    const std::optional<Dot> dot = dotOf(scene.view, star.at);
    if (!dot) continue;
    // The dot's kind must be read before lightFigure lights it. An earlier star, at least as
    // bright, that already holds the dot makes ownDot false.
    picture.starDots.push_back({i, *dot, canvas.kind(*dot) != DotKind::Star});
    lightFigure(canvas, *dot, star.magnitude);
  }
}

// Planets as bright stars (their names are labels); the Sun and the Moon by their character.
void drawBodies(const ChartScene& scene, ChartCanvas& canvas) {
  for (const ChartBody& body : scene.bodies) {
    const std::optional<Dot> dot = dotOf(scene.view, body.at);
    if (!dot) continue;
    if (body.glyph != 0) {
      canvas.putText(cellOf(*dot), body.glyph, CHART_TEXT_COLOR);
    } else {
      // Magnitude -1 is below BRIGHT_STAR, so a planet gets the full five dots, or 'o' in one
      // character a cell.
      lightFigure(canvas, *dot, -1);
    }
  }
}

// Comets and minor planets: an x, its dots kept clear of lines and labels as a star's are.
void drawOrbits(const ChartScene& scene, ChartCanvas& canvas) {
  for (const ChartPoint& orbit : scene.orbits) {
    const std::optional<Dot> dot = dotOf(scene.view, orbit.at);
    if (!dot) continue;
    if (!canvas.braille()) {
      canvas.putText(cellOf(*dot), ORBIT_BYTE, CHART_TEXT_COLOR);
      continue;
    }
    for (const Dot& d : {*dot, Dot{dot->x - 1, dot->y - 1}, Dot{dot->x + 1, dot->y - 1},
                         Dot{dot->x - 1, dot->y + 1}, Dot{dot->x + 1, dot->y + 1}}) {
      // Lit as stars so that lightLine and textFits keep clear of them.
      canvas.lightStar(d, orbit.magnitude);
    }
  }
}

void drawLines(const ChartScene& scene, ChartCanvas& canvas) {
  if (!canvas.braille()) return;  // a character a cell has no room for them
  for (const ChartSegment& line : scene.lines) {
    // A line with either end out of view is left out whole, not cut at the edge.
    if (!inView(scene.view, line.from) || !inView(scene.view, line.to)) continue;
    canvas.drawLine(dotPointOf(scene.view, line.from), dotPointOf(scene.view, line.to),
                    DotKind::Line);
  }
}

// The horizon and the altitude circles of 30 and 60 degrees (dotted).
void drawWholeSkyCircles(const ChartView& view, ChartCanvas& canvas) {
  // Altitude 90 is the zenith, the centre of the circles. A circle's radius is its distance from
  // there: 60 degrees for altitude 30, 30 degrees for altitude 60.
  const PlanePoint centre = dotPointOf(view, {90, 0});
  const double scale = dotsPerDegree(view);
  canvas.drawCircle(centre, 90 * scale, DotKind::Line);
  for (double altitude : ALTITUDE_CIRCLES) {
    canvas.drawCircle(centre, (90 - altitude) * scale, DotKind::Line, 3);
  }
}

// Zoomed: the horizon where it crosses the chart, walked along in azimuth.
void drawZoomedHorizon(const ChartView& view, ChartCanvas& canvas) {
  // A field of 40 degrees gives 30; with the centre higher than that, the horizon is not walked at
  // all.
  const double halfField = view.fieldDegrees * 0.75;
  if (view.centre.altitude > halfField) return;
  // Half a dot's worth of degrees at a time, to leave no gaps in the line.
  const double stepDegrees = 0.5 / dotsPerDegree(view);
  // The span in azimuth widens as the centre rises: a field of 80 degrees centred at altitude 60
  // gives 60 / 0.5 = 120 degrees each way. The floor of 0.05 avoids dividing by nearly zero close
  // to the zenith, and 180 each way is already the full circle.
  const double span = std::min(
      180.0, halfField / std::max(0.05, std::cos(view.centre.altitude * 3.14159265358979 / 180)));
  for (double a = -span; a <= span; a += stepDegrees) {
    // Adding 360 keeps the azimuth from going negative: centre 10 and a of -30 give 340.
    const SkyDirection d{0, std::fmod(view.centre.azimuth + a + 360, 360)};
    const std::optional<Dot> dot = dotOf(view, d);
    if (dot) canvas.lightLine(*dot, DotKind::Line);
  }
}

void drawMarks(const ChartScene& scene, ChartCanvas& canvas) {
  const ChartView& view = scene.view;
  if (!view.wholeSky && scene.fieldOfViewDegrees > 0) {
    canvas.drawCircle(dotPointOf(view, view.centre),
                      scene.fieldOfViewDegrees / 2 * dotsPerDegree(view), DotKind::Mark);
  }
  if (scene.object) {
    const std::optional<Dot> dot = dotOf(view, scene.object->at);
    if (dot && canvas.braille()) {
      // The half dot puts the ring's centre in the middle of the object's dot, since drawCircle
      // rounds its points down.
      canvas.drawCircle({dot->x + 0.5, dot->y + 0.5}, OBJECT_RING_DOTS, DotKind::Mark);
    } else if (dot) {
      canvas.putText(cellOf(*dot), OBJECT_BYTE, CHART_TEXT_COLOR);
    }
  }
  if (!scene.telescope) return;
  const std::optional<Dot> dot = dotOf(view, *scene.telescope);
  if (!dot) return;
  if (!canvas.braille()) {
    canvas.putText(cellOf(*dot), TELESCOPE_BYTE, CHART_TEXT_COLOR);
    return;
  }
  for (int r = CROSS_INNER_DOTS; r <= CROSS_OUTER_DOTS; ++r) {
    for (const Dot& arm : {Dot{dot->x - r, dot->y}, Dot{dot->x + r, dot->y},
                           Dot{dot->x, dot->y - r}, Dot{dot->x, dot->y + r}}) {
      // Goes through lightLine, so an arm breaks off where it would touch a star.
      canvas.lightLine(arm, DotKind::Mark);
    }
  }
}

}  // namespace

// Everything lit as a star comes first, because lightLine avoids only the stars already on the
// canvas. A line drawn earlier would run right up to stars added later.
void drawChartDots(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture) {
  drawStars(scene, canvas, picture);
  drawBodies(scene, canvas);
  drawOrbits(scene, canvas);
  if (!scene.view.wholeSky) {
    for (size_t i = 0; i < scene.deepSky.size(); ++i) {
      const std::optional<Dot> dot = dotOf(scene.view, scene.deepSky[i].at);
      // The cap also keeps an unknown magnitude of 99 below the canvas's no-star value, so the
      // cell still counts as holding a star.
      if (dot) lightFigure(canvas, *dot, std::min(scene.deepSky[i].magnitude, DEEP_SKY_SHOWN_AS));
    }
  }
  drawLines(scene, canvas);
  if (scene.view.wholeSky) {
    drawWholeSkyCircles(scene.view, canvas);
  } else {
    drawZoomedHorizon(scene.view, canvas);
  }
  drawMarks(scene, canvas);
}

ChartPicture renderChart(const ChartScene& scene) {
  ChartCanvas canvas(scene.braille);
  ChartPicture picture;
  drawChartDots(scene, canvas, picture);
  // Needs the finished dots to find free room, and the starDots filled above to list stars without
  // a label. The cells are read only after both steps, when text and dots are final.
  placeChartLabels(scene, canvas, picture);
  for (int r = 0; r < CHART_ROWS; ++r) {
    for (int c = 0; c < CHART_COLUMNS; ++c) {
      picture.cells[r][c] = canvas.cellAt({CHART_TOP_ROW + r, CHART_LEFT_COLUMN + c});
    }
  }
  return picture;
}

}  // namespace noctaris
