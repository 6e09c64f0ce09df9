#pragma once
// The picture being made: the chart's dots with what lit each, and its text cells. Used by
// the renderer's two steps, the dots and the labels.
#include <array>
#include <string_view>

#include "chart/chart_scene.h"

namespace noctaris {

// What lit a dot; a higher kind is never replaced by a lower one.
enum class DotKind : unsigned char { None, Line, Mark, Star };

class ChartCanvas {
 public:
  explicit ChartCanvas(bool braille);

  bool braille() const { return braille_; }
  DotKind kind(const Dot& d) const { return dots_[d.y][d.x]; }
  // Lights a dot as a star's (always) or a line's or mark's (never at or beside a star).
  void lightStar(const Dot& d, float magnitude);
  void lightLine(const Dot& d, DotKind kind);
  // The straight run of dots between two chart points, lit as lines of the kind.
  void drawLine(const PlanePoint& from, const PlanePoint& to, DotKind kind);
  // A circle about a chart point, radius in dots; every step-th dot only when dotted.
  void drawCircle(const PlanePoint& centre, double radius, DotKind kind, int step = 1);

  bool cellHasStar(const ScreenCell& c) const;
  bool cellHasMark(const ScreenCell& c) const;
  bool cellHasText(const ScreenCell& c) const { return text(c).byte != 0; }
  // A text character in a cell, which hides its dots.
  void putText(const ScreenCell& c, unsigned char byte, unsigned char color);
  // Whether the text fits from a cell on: inside the chart, over no star dot, mark or text.
  bool textFits(const ScreenCell& first, int length) const;
  void putLabel(const ScreenCell& first, std::string_view text);

  ChartCell cellAt(const ScreenCell& c) const;

 private:
  struct TextCell {
    unsigned char byte = 0;
    unsigned char color = 0;
  };
  TextCell& text(const ScreenCell& c) {
    return text_[c.row - CHART_TOP_ROW][c.column - CHART_LEFT_COLUMN];
  }
  const TextCell& text(const ScreenCell& c) const {
    return text_[c.row - CHART_TOP_ROW][c.column - CHART_LEFT_COLUMN];
  }
  bool besideStar(const Dot& d) const;
  bool cellHas(const ScreenCell& c, DotKind kind) const;

  bool braille_;
  std::array<std::array<DotKind, CHART_DOTS_ACROSS>, CHART_DOTS_DOWN> dots_{};
  std::array<std::array<TextCell, CHART_COLUMNS>, CHART_ROWS> text_{};
  // The brightest star of each cell, for one character a cell.
  std::array<std::array<float, CHART_COLUMNS>, CHART_ROWS> brightest_;
};

bool insideChart(const ScreenCell& c);
bool insideChart(int dotX, int dotY);

// The stars, bodies, lines, circles and marks of a scene on the canvas (the first step).
void drawChartDots(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture);
// The labels, in their order of precedence (the second step).
void placeChartLabels(const ChartScene& scene, ChartCanvas& canvas, ChartPicture& picture);

}  // namespace noctaris
