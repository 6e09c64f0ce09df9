#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart_scene.h"
#include "chart/chart_view.h"

namespace noctaris {
namespace {

// A small fixture of stars spread over the sky, some close pairs among them.
std::vector<ChartPoint> fixtureStars() {
  return {{{80, 10}, 0.5f, "ALPHA"},  {{45, 100}, 2.0f, ""},    {{45.5, 101}, 3.0f, ""},
          {{10, 200}, 4.0f, "DELTA"}, {{60, 300}, 1.2f, "EPS"}, {{1, 359}, 4.9f, ""},
          {{25, 45}, 3.3f, ""},       {{70, 250}, 4.4f, ""}};
}

// The dot of a direction worked out here from the projection itself: 45.5 dots for 90
// degrees about the centre (46, 46), or 92 dots across the field.
Dot expectedDot(const ChartView& view, const SkyDirection& d) {
  const PlanePoint p = view.wholeSky ? wholeSkyPoint(d) : pointAround(view.centre, d);
  const double scale = view.wholeSky ? 45.5 / 90 : 92 / view.fieldDegrees;
  return {int(std::floor(46 + p.x * scale)), int(std::floor(46 - p.y * scale))};
}

TEST(ChartPicture, EveryStarAtTheCellAndDotOfTheProjection) {
  for (const ChartView& view : {wholeSkyView(), zoomedView({45, 100}, 90),
                                zoomedView({45, 100}, 30), zoomedView({45, 100}, 10)}) {
    ChartScene scene;
    scene.view = view;
    scene.stars = fixtureStars();
    const ChartPicture picture = renderChart(scene);
    int drawn = 0;
    for (const ChartPoint& star : scene.stars) {
      const Dot d = expectedDot(view, star.at);
      if (d.x < 0 || d.x >= 92 || d.y < 0 || d.y >= 92) continue;
      ++drawn;
      const ChartCell& cell =
          picture.cells[d.y / 4][d.x / 2];  // row 3 + y / 4, column 1 + x / 2 of the screen
      ASSERT_TRUE(cell.braille) << star.at.altitude << " " << star.at.azimuth;
      static constexpr unsigned char BITS[2][4] = {{1, 2, 4, 64}, {8, 16, 32, 128}};
      EXPECT_TRUE(cell.dots & BITS[d.x % 2][d.y % 4])
          << "field " << view.fieldDegrees << " star at " << star.at.altitude << " "
          << star.at.azimuth;
      EXPECT_EQ(cell.color, CHART_STAR_COLOR);
    }
    EXPECT_EQ(drawn, int(picture.starDots.size())) << view.fieldDegrees;
  }
}

TEST(ChartPicture, OneCharacterACellByBrightnessWithoutBraille) {
  ChartScene scene;
  scene.view = wholeSkyView();
  scene.braille = false;
  scene.stars = {{{80, 10}, 0.5f, ""}, {{10, 200}, 2.5f, ""}, {{60, 300}, 4.2f, ""}};
  const ChartPicture picture = renderChart(scene);
  const char expected[] = {'o', '*', '.'};
  for (size_t i = 0; i < scene.stars.size(); ++i) {
    const ChartCell& cell = picture.at(cellOf(*dotOf(scene.view, scene.stars[i].at)));
    EXPECT_FALSE(cell.braille);
    EXPECT_EQ(cell.byte, expected[i]);
  }
  // No braille anywhere on such a chart.
  for (const auto& row : picture.cells) {
    for (const ChartCell& cell : row) EXPECT_FALSE(cell.braille);
  }
}

// A constellation line runs through its stars without lighting them or their neighbours,
// and no label covers a cell that holds a star's dot.
TEST(ChartPicture, LinesSpareStarsAndLabelsSpareTheirCells) {
  ChartScene scene;
  scene.view = zoomedView({45, 100}, 30);
  scene.stars = {{{40, 95}, 2.0f, "ONE"}, {{50, 105}, 2.5f, "TWO"}, {{45, 100}, 3.0f, "MID"}};
  scene.lines = {{{40, 95}, {50, 105}}};
  scene.labelMagnitude = 6;
  const ChartPicture picture = renderChart(scene);
  for (const StarDot& s : picture.starDots) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Dot near{s.dot.x + dx, s.dot.y + dy};
        const ChartCell& cell = picture.at(cellOf(near));
        const bool lit = cell.braille && (cell.dots & brailleBit(near));
        EXPECT_EQ(lit, dx == 0 && dy == 0) << s.index << " " << dx << " " << dy;
      }
    }
  }
  // The line is there between the stars.
  int lineDots = 0;
  for (const auto& row : picture.cells) {
    for (const ChartCell& cell : row) lineDots += __builtin_popcount(cell.dots);
  }
  EXPECT_GT(lineDots, 20);
  int labels = 0;
  for (const ChartTarget& t : picture.targets) {
    if (t.labelLength == 0) continue;
    ++labels;
    for (int i = 0; i < t.labelLength; ++i) {
      EXPECT_FALSE(picture.at({t.labelRow, t.labelColumn + i}).braille);
    }
  }
  EXPECT_EQ(labels, 3);
}

// The current object's label is placed before any other; then the brightest wins.
TEST(ChartPicture, ObjectLabelFirstThenTheBrightest) {
  ChartScene scene;
  scene.view = zoomedView({45, 100}, 90);
  // Two stars in one cell's row whose labels would take the same cells.
  scene.stars = {{{45, 100.9}, 3.0f, "FAINTER"}, {{45, 99.1}, 1.0f, "BRIGHTER"}};
  scene.object = ChartPoint{{45, 100}, 5, "M99"};
  const ChartPicture picture = renderChart(scene);
  ASSERT_FALSE(picture.targets.empty());
  EXPECT_EQ(picture.targets[0].thing, ChartThing::Object);
  EXPECT_EQ(picture.targets[0].labelLength, 3);
  EXPECT_EQ(picture.targets[0].cell, cellOf(*dotOf(scene.view, {45, 100})));
  ASSERT_GE(picture.targets.size(), 2u);
  EXPECT_EQ(picture.targets[1].thing, ChartThing::Star);
  EXPECT_EQ(picture.targets[1].index, 1);  // the brighter one's label came first
}

TEST(MoonGlyph, PhaseAndLitSide) {
  EXPECT_EQ(moonGlyph(0.01, true, true), 9);
  EXPECT_EQ(moonGlyph(0.2, true, true), ')');
  EXPECT_EQ(moonGlyph(0.2, false, false), '(');
  EXPECT_EQ(moonGlyph(0.5, true, true), 222);
  EXPECT_EQ(moonGlyph(0.5, false, true), 221);
  EXPECT_EQ(moonGlyph(0.5, true, false), 'D');
  EXPECT_EQ(moonGlyph(0.99, false, true), 'O');
}

}  // namespace
}  // namespace noctaris
