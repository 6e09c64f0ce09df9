// The chart's keys: zoom, the field of view, the cursor and the labelled objects.
#include <algorithm>
#include <cmath>

#include "sky/body_numbers.h"
#include "state/orbit_object.h"
#include "state/sky_update.h"
#include "ui/asking.h"
#include "ui/prompt.h"
#include "view/sky_chart.h"

namespace noctaris {
namespace {

// Turns each key into a change of the zoom step, the cursor or the current object, then has the
// screen follow. Cursor moves need only the side column, so they call drawSide() themselves; the
// other keys used here end in one full draw(). The cursor is a screen cell, and the targets of the
// picture last drawn tie it to an object, their indexes leading back to a body, an orbit or a
// catalogue line.
constexpr int ZOOM_STEPS = static_cast<int>(std::size(ZOOM_FIELDS));
constexpr int FIELD_QUESTION_ROW = 24;
constexpr float LARGEST_FIELD_OF_VIEW = 90;

// The extended keys the chart reads (the second byte after a zero byte).
constexpr char UP = 'H', DOWN = 'P', LEFT = 'K', RIGHT = 'M', PAGE_UP = 'I', PAGE_DOWN = 'Q';

}  // namespace

ChartKey SkyChart::key(const std::string& key) {
  if (key == "\x1b") return ChartKey::Escape;
  if (key == "+" || key == "=") {
    // Zooming in needs something to centre on and a further entry in ZOOM_FIELDS. A refusal leaves
    // zoom_ alone, but the chart is still drawn again below.
    if (!centre() || zoom_ + 1 >= static_cast<int>(std::size(ZOOM_FIELDS))) {
      beep(n_);
    } else {
      ++zoom_;
    }
  } else if (key == "-") {
    zoom_ = std::max(-1, zoom_ - 1);
  } else if ((key == "F" || key == "f") && zoom_ >= 0) {
    // On the whole sky F does not get here: it ends as NotUsed, which closes the chart in
    // showSkyChart().
    askFieldOfView();
  } else if (key == "\r") {
    makeCurrentUnderCursor();
  } else if (key.size() == 2 && key[0] == '\0') {
    switch (key[1]) {
      case UP:
        moveCursor(-1, 0);
        break;
      case DOWN:
        moveCursor(1, 0);
        break;
      case LEFT:
        moveCursor(0, -1);
        break;
      case RIGHT:
        moveCursor(0, 1);
        break;
      case PAGE_UP:
        stepThroughLabels(-1);
        break;
      case PAGE_DOWN:
        stepThroughLabels(1);
        break;
      default:
        return ChartKey::NotUsed;
    }
    return ChartKey::Used;  // the cursor moved: draw() is not needed
  } else {
    return ChartKey::NotUsed;
  }
  draw();
  return ChartKey::Used;
}

void SkyChart::askFieldOfView() {
  // The answer is kept in n_, not in the chart, so it outlasts this screen. 0 is accepted and
  // takes the field's row away in drawSide().
  n_.chartFieldOfView = askNumber(n_, FIELD_QUESTION_ROW, SIDE_COLUMN, "FIELD OF VIEW, DEGREES",
                                  true, false, [](float value) -> Refusal {
                                    if (value >= 0 && value <= LARGEST_FIELD_OF_VIEW) return {};
                                    return "0 TO 90, PLEASE";
                                  });
}

void SkyChart::moveCursor(int rows, int columns) {
  cursor_.row = std::clamp(cursor_.row + rows, CHART_TOP_ROW, CHART_TOP_ROW + CHART_ROWS - 1);
  cursor_.column = std::clamp(cursor_.column + columns, CHART_LEFT_COLUMN,
                              CHART_LEFT_COLUMN + CHART_COLUMNS - 1);
  drawSide();
}

void SkyChart::stepThroughLabels(int step) {
  std::vector<const ChartTarget*> labelled;
  for (const ChartTarget& t : picture_.targets) {
    if (t.labelLength > 0) labelled.push_back(&t);
  }
  if (labelled.empty()) return beep(n_);
  const int count = static_cast<int>(labelled.size());
  // From -1 either key goes to the first label. Adding count keeps the remainder from being
  // negative: with 5 labels, PgUp from 0 gives -1 + 5 = 4, the last. A step left over from a
  // picture with more labels comes into range too: 7 + 1 gives 3.
  labelStep_ = ((labelStep_ < 0 && step < 0 ? 0 : labelStep_ + step) % count + count) % count;
  cursor_ = labelled[labelStep_]->cell;
  drawSide();
}

// The target whose mark is in the cursor's cell (the first placed: a labelled one before
// the others), else one whose label covers it.
const ChartTarget* SkyChart::targetUnderCursor() const {
  for (const ChartTarget& t : picture_.targets) {
    if (t.cell == cursor_) return &t;
  }
  // Labels are tried only after all the marks, so a label lying across another object's mark does
  // not hide it. One at column 10 of length 4 covers 10 to 13.
  for (const ChartTarget& t : picture_.targets) {
    if (t.labelLength > 0 && t.labelRow == cursor_.row && cursor_.column >= t.labelColumn &&
        cursor_.column < t.labelColumn + t.labelLength) {
      return &t;
    }
  }
  return nullptr;
}

std::string SkyChart::nameOf(const ChartTarget& t) const {
  switch (t.thing) {
    case ChartThing::Object:
      return scene_.object ? scene_.object->name : "";
    case ChartThing::Body:
      return BODY_NAMES[t.index];
    case ChartThing::Orbit: {
      const OrbitalElements& e = orbits_[orbitEntries_[t.index]].elements;
      const std::string second = orbitSecondName(e);
      return orbitFirstName(e) + (second.empty() ? "" : " " + second);
    }
    case ChartThing::Star:
    case ChartThing::DeepSky: {
      const size_t entry = (t.thing == ChartThing::Star ? starEntries_ : deepSkyEntries_)[t.index];
      std::string name = entries_[entry].line.substr(0, 8);
      // For a name of blanks only, npos + 1 is 0 and erase() empties it.
      name.erase(name.find_last_not_of(' ') + 1);
      return name;
    }
  }
  return "";
}

void SkyChart::makeCurrentUnderCursor() {
  const ChartTarget* t = targetUnderCursor();
  if (t == nullptr || t->thing == ChartThing::Object) return beep(n_);
  if (t->thing == ChartThing::Body) {
    CurrentObject& o = n_.currentObject;
    o.kind = ObjectKind::SolarSystem;
    std::string name = BODY_NAMES[t->index];
    o.name1 = name + std::string(8 - name.size(), ' ');
    o.bodyNumber = static_cast<float>(t->index);
    // This call is given only n_, so the kind and the body's number are set before it.
    computeSolarSystemBody(n_);
  } else if (t->thing == ChartThing::Orbit) {
    takeOrbitObject(n_, orbits_[orbitEntries_[t->index]].elements);
  } else {
    const size_t entry = (t->thing == ChartThing::Star ? starEntries_ : deepSkyEntries_)[t->index];
    makeCatalogLineCurrent(n_, entries_[entry].line);
  }
  updateSky(n_);
}

}  // namespace noctaris
