#pragma once
// The sky chart screen ("V"): the sky above the site over rows 3 to 25, columns 1 to 46 (the
// whole sky, or zoomed about the current object or the telescope), and beside it, from
// column 49, the clock, the object's and the telescope's altitude and azimuth, the scale and
// the keys. The same chart serves the GO-TO screen while a telescope slews.
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"
#include "chart/constellation_lines.h"
#include "state/bright_orbits.h"
#include "state/noctaris.h"
#include "view/chart_catalog.h"
#include "view/chart_places.h"

namespace noctaris {

// The menu's key for the chart (V, view); its extended-key twin is Shift-F3 (scan code 86,
// "V"), which opens only this screen.
inline constexpr char SKY_CHART_KEY = 'V';
inline constexpr const char* SKY_CHART_MENU_LINE =
    "V   - SKY CHART: STARS, PLANETS, OBJECT AND TELESCOPE";
inline constexpr const char* SKY_CHART_MENU_ENTRY = "V - SKY CHART";

// The stars shown on the whole sky and zoomed to 90 degrees; closer in, the catalogue's all.
// Comets and minor planets of the elements file are shown to the same magnitudes.
inline constexpr float CHART_STAR_LIMIT = 5.0f;
inline constexpr int SIDE_COLUMN = 49;

// What a key did on the chart: used there; Esc; a key the chart has no use for.
enum class ChartKey { Used, Escape, NotUsed };

class SkyChart {
 public:
  // Reads the current catalogue and the constellation file once.
  explicit SkyChart(Noctaris& n);

  // Where the telescope points now (its position of date), or none; while it is followed
  // a zoomed chart is centred on it.
  void setTelescope(const std::optional<SkyPosition>& place, bool follow);
  // The keys' texts for the screen that shows the chart (the GO-TO screen has its own).
  void setKeyTexts(std::vector<std::string> texts) { keyTexts_ = std::move(texts); }

  // The whole screen: chart, side column, the cursor where it stands.
  void draw();
  // The side column's running texts only (the clock, altitudes), the cursor put back.
  void drawSide();
  ChartKey key(const std::string& key);

  // For the tests: the picture last drawn and the scene it came from.
  const ChartPicture& picture() const { return picture_; }
  const ChartScene& scene() const { return scene_; }
  int zoomStep() const { return zoom_; }
  ScreenCell cursor() const { return cursor_; }

 private:
  ChartScene sceneNow();
  void addStars(ChartScene& scene);
  void addBodies(ChartScene& scene);
  void addOrbits(ChartScene& scene);
  void addConstellations(ChartScene& scene) const;
  std::optional<SkyDirection> centre() const;
  SkyPosition centrePosition() const;  // of date
  void askFieldOfView();
  void moveCursor(int rows, int columns);
  void stepThroughLabels(int step);
  void makeCurrentUnderCursor();
  const ChartTarget* targetUnderCursor() const;
  std::string nameOf(const ChartTarget& target) const;
  void placeCursor();

  Noctaris& n_;
  std::vector<ChartEntry> entries_;
  ConstellationLines constellations_;
  ChartPositions positions_;
  std::optional<SkyPosition> telescope_;
  bool followTelescope_ = false;
  int zoom_ = -1;  // -1 the whole sky, otherwise the step of ZOOM_FIELDS
  ScreenCell cursor_{CHART_TOP_ROW + CHART_ROWS / 2, CHART_LEFT_COLUMN + CHART_COLUMNS / 2};
  int labelStep_ = -1;
  bool cursorPlaced_ = false;
  // The entry of each star and deep-sky object of the scene.
  std::vector<size_t> starEntries_, deepSkyEntries_;
  // The elements file's orbits that can be bright enough for the chart, taken for a moment
  // (Julian day, UT; 0 before the first) and again an hour from it; each scene's orbit.
  std::vector<BrightOrbit> orbits_;
  double orbitsMoment_ = 0;
  std::vector<size_t> orbitEntries_;
  ChartScene scene_;
  ChartPicture picture_;
  std::vector<std::string> keyTexts_;
};

// The "V" command: the chart until Esc or a key it has no use for; redrawn once a minute,
// the side column's clock once a second.
void showSkyChart(Noctaris& n);

}  // namespace noctaris
