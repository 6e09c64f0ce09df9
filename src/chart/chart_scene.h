#pragma once
// What a sky chart shows, each thing already placed in the sky (altitude and azimuth from
// the sky model), and the picture it becomes: the chart's cells and the objects drawn.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_view.h"

namespace noctaris {

// What a drawn thing is, for the cursor: a star, deep-sky object or orbit (its index in the
// scene's list), a body (0 Sun .. 9 Pluto), the current object.
enum class ChartThing { Star, DeepSky, Body, Object, Orbit };

struct ChartPoint {
  SkyDirection at;
  float magnitude = 0;
  std::string name;  // shown as a label when not empty (CP437 text, upper case)
};

struct ChartBody {
  int body = 0;  // 0 Sun .. 9 Pluto
  SkyDirection at;
  std::string name;         // the label: "JUPITER"
  unsigned char glyph = 0;  // the Sun's and the Moon's own character; 0: a dot, as a bright star
};

struct ChartSegment {
  SkyDirection from, to;
};

struct ChartScene {
  ChartView view;
  bool braille = true;              // dots; otherwise one character a cell
  std::vector<ChartPoint> stars;    // to the limiting magnitude
  std::vector<ChartPoint> deepSky;  // shown only zoomed
  std::vector<ChartBody> bodies;
  std::vector<ChartPoint> orbits;   // comets and minor planets, marked and named as bodies are
  std::vector<ChartSegment> lines;  // constellation lines
  std::vector<ChartPoint> constellationNames;  // placed where the name is centred
  std::optional<ChartPoint> object;            // the current object, marked and named
  std::optional<SkyDirection> telescope;       // drawn as a cross
  std::optional<SkyDirection> northPole;       // zoomed: where N points
  double fieldOfViewDegrees = 0;               // a circle about the centre when zoomed
  float labelMagnitude = 1.5f;                 // named stars at least this bright get their label
};

// The chart's colours (PC palette): stars, lines and circles, text.
inline constexpr unsigned char CHART_STAR_COLOR = 15;
inline constexpr unsigned char CHART_LINE_COLOR = 7;
inline constexpr unsigned char CHART_TEXT_COLOR = 14;

// One cell of the picture: a CP437 byte, or (braille) a mask of its 8 dots.
struct ChartCell {
  unsigned char byte = ' ';
  bool braille = false;
  unsigned char dots = 0;
  unsigned char color = CHART_LINE_COLOR;
  bool operator==(const ChartCell&) const = default;
};

// A thing drawn, where it is, and its label's cells when it has one.
struct ChartTarget {
  ChartThing thing = ChartThing::Star;
  int index = 0;  // in the scene's list; the body number for a body
  ScreenCell cell;
  int labelRow = 0, labelColumn = 0, labelLength = 0;  // labelLength 0: no label
};

// Where a star of the scene was drawn, and whether its dot is its own: lit by no brighter
// star (another star's dot, or the figure of a bright one).
struct StarDot {
  int index = 0;
  Dot dot;
  bool ownDot = true;
};

struct ChartPicture {
  std::array<std::array<ChartCell, CHART_COLUMNS>, CHART_ROWS> cells{};
  std::vector<ChartTarget> targets;  // labelled ones first, in the order they were placed
  std::vector<StarDot> starDots;
  const ChartCell& at(const ScreenCell& c) const {
    return cells[c.row - CHART_TOP_ROW][c.column - CHART_LEFT_COLUMN];
  }
};

// renderChart
//   The picture of a scene: a pure function of it.
//   Notes:
//     1) Stars are drawn brightest first, one dot each; brighter than magnitude 1.5 a cross
//        of 5 dots (braille) or 'o' (1.5 to 3.5 '*', fainter '.') in one character a cell.
//     2) No line or circle lights a star's dot or its 8 neighbours.
//     3) Labels never cover a cell with a star's dot: the current object's first, then the
//        bodies, the orbits, then the brightest; a label that finds no room is left out.
//     4) An orbit's mark is a small x of 5 dots (braille) or 'x'.
ChartPicture renderChart(const ChartScene& scene);

// The Moon's character for its lit fraction (0 new to 1 full) and the side the Sun is on
// in the chart: CP437 half blocks in a full set, ASCII otherwise.
unsigned char moonGlyph(double litFraction, bool litOnRight, bool cp437Glyphs);

}  // namespace noctaris
