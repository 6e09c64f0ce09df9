/*
 * Turns one computed night into screen text, in two shapes: the lines of the first page and the 25
 * rows of the altitude chart. For the page, tonightLines has one helper per line, and these pick
 * events, turn their Julian days into local time and join the parts behind a padded label. For the
 * chart, chartSpanOf fixes the time scale first; the altitudes are then sampled once per column,
 * and the drawing helpers write into a shared vector of rows in a set order. Nothing is printed or
 * kept here: the caller places the returned strings on the screen.
 */
#include "tonight/tonight_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/constants.h"
#include "base/number_forms.h"
#include "platform/console.h"
#include "sky/body_numbers.h"

namespace noctaris {
namespace {

const std::string DEGREE(1, DEGREE_SIGN);
// A name cut to 8 characters still leaves two blanks before the text that follows it.
constexpr int LABEL_WIDTH = 10;    // "M31       ", "TWILIGHT  "
// A line of 78 from column 3 ends in column 80, the last of the screen.
constexpr size_t LINE_LIMIT = 78;  // page lines start at column 3
// The order must match the indexes of night.twilight; twilightLine also counts on the astronomical
// level being the last.
const char* const LEVEL_NAMES[TWILIGHT_LEVELS] = {"CIVIL", "NAUTICAL", "ASTRO"};
const char* const GAP = "   ";

// Code page 437 glyphs of the chart.
constexpr char FULL_BLOCK = static_cast<char>(219);
constexpr char SQUARE = static_cast<char>(254);
constexpr char LIGHT_SHADE = static_cast<char>(176);
constexpr char MEDIUM_SHADE = static_cast<char>(177);
constexpr char DARK_SHADE = static_cast<char>(178);
constexpr char VERTICAL = static_cast<char>(179);
constexpr char VERTICAL_TICK = static_cast<char>(180);  // the axis with a tick to the left
constexpr char CORNER = static_cast<char>(192);
constexpr char TICK_UP = static_cast<char>(193);
constexpr char HORIZONTAL = static_cast<char>(196);

// Removes the blanks at both ends, so that a number form padded to a fixed width can stand inside
// a sentence. A text of blanks alone gives "".
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Text already as wide as asked comes back uncut. The size test also keeps the unsigned
// subtraction from wrapping round to a huge count.
std::string blankPadded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string dateText(const LocalClock& c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", c.month, c.day, c.year);
  return text;
}

// The date is dropped, so a time after midnight looks like any other: the heading's two dates give
// the context.
std::string timeText(const Tonight& night, double jd) {
  const LocalClock c = localClockOf(jd, night.window.hoursBehindGmt);
  return twoDigits(c.hour) + ":" + twoDigits(c.minute);
}

// Whole degrees of an azimuth, 0 to 359, right-aligned in three places.
std::string azimuthText(double azimuth) {
  // Rounding comes before the wrap: 359.6 becomes 360 and then 0, where wrapping first would leave
  // "360" on the screen.
  double whole = std::round(azimuth);
  if (whole >= 360) whole -= 360;
  return pictureForm("###", whole) + DEGREE;
}

std::string altitudeText(double altitude) {
  double whole = std::round(altitude);
  // An altitude of -0.3 rounds to negative zero, which compares equal to 0, so the assignment
  // replaces it with plain zero.
  if (whole == 0) whole = 0;  // no "-0"
  return pictureForm("##", whole) + DEGREE;
}

// "GMT-4", "GMT+1", "GMT-5.5", "GMT": local time is GMT minus the hours behind.
std::string zoneText(double hoursBehind) {
  if (hoursBehind == 0) return "GMT";
  // Hours behind are positive west of Greenwich, so the sign is turned round; fabs keeps the
  // number from bringing a second sign.
  return std::string("GMT") + (hoursBehind > 0 ? "-" : "+") +
         trimmed(numberText(std::fabs(hoursBehind)));
}

// The first event of each kind, in time order.
std::vector<const SkyEvent*> firstOfEachKind(const EventSearch& s, bool withTransit) {
  // The result points into s.events, so it must not outlive the search or be used after its events
  // change.
  std::vector<const SkyEvent*> out;
  for (EventKind kind : {EventKind::Rise, EventKind::Transit, EventKind::Set}) {
    if (kind == EventKind::Transit && !withTransit) continue;
    // The break takes the first match in list order, which is the earliest only while s.events is
    // in time order.
    for (const SkyEvent& e : s.events) {
      if (e.kind == kind) {
        out.push_back(&e);
        break;
      }
    }
  }
  // The loop gathers by kind, but the line reads by time: a set at 18:10 comes before the next
  // morning's rise at 06:20.
  std::sort(out.begin(), out.end(),
            [](const SkyEvent* a, const SkyEvent* b) { return a->julianDayUt < b->julianDayUt; });
  return out;
}

std::string eventText(const Tonight& night, const SkyEvent& e, bool withDirections) {
  const std::string time = timeText(night, e.julianDayUt);
  switch (e.kind) {
    case EventKind::Rise:
      return "RISES " + time + (withDirections ? " AZ " + azimuthText(e.azimuth) : "");
    case EventKind::Set:
      return "SETS " + time + (withDirections ? " AZ " + azimuthText(e.azimuth) : "");
    case EventKind::Transit:
      // Leaves the switch for the return below, so the transit text is also the function's final
      // return.
      break;
  }
  return "TRANSIT " + time + " ALT " + altitudeText(e.altitude);
}

// The separator goes in front of a part once there is text before it, so neither end of the line
// gets a stray one.
std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
  return out;
}

std::string objectLine(const Tonight& night, const std::string& name) {
  const std::string label = blankPadded(name, LABEL_WIDTH);
  if (!night.objectKnown) return label + "NO PLACE FOR THIS DATE";
  const EventSearch& s = night.object;
  if (s.state == HorizonState::NeverRises) return label + "NEVER RISES";
  std::vector<std::string> parts;
  // There is no return here, unlike the case above: an object that stays up can still have a
  // transit worth showing.
  if (s.state == HorizonState::AlwaysAbove) parts.push_back("ALWAYS ABOVE THE HORIZON");
  for (const SkyEvent* e : firstOfEachKind(s, true)) parts.push_back(eventText(night, *e, true));
  return label + joined(parts, GAP);
}

std::string sunLine(const Tonight& night) {
  const std::string label = blankPadded("SUN", LABEL_WIDTH);
  if (night.sun.state == HorizonState::AlwaysAbove) return label + "THE SUN DOES NOT SET";
  if (night.sun.state == HorizonState::NeverRises) return label + "THE SUN DOES NOT RISE";
  std::vector<std::string> parts;
  for (const SkyEvent* e : firstOfEachKind(night.sun, false))
    parts.push_back(eventText(night, *e, false));
  return label + joined(parts, GAP);
}

// When the sky is darker than one twilight level: "18:43-06:40" (its evening end to its
// morning start), "NONE" (the Sun never that low), "ALL DAY" (never higher), or one side
// ("FROM 18:43", "UNTIL 06:40"). Where the clock keeps a zone far from the site's own, the
// morning can come before the evening in the noon-to-noon night: the dark is then the
// evening's to that morning's time of day, the Sun's days being alike to a minute or two.
std::string levelText(const Tonight& night, const EventSearch& s) {
  // The horizon of this search is the twilight level, so the states read in reverse: a Sun always
  // above the level means no darkness, and one that never rises to it means darkness throughout.
  if (s.state == HorizonState::AlwaysAbove) return "NONE";
  if (s.state == HorizonState::NeverRises) return "ALL DAY";
  const SkyEvent* set = nullptr;
  const SkyEvent* firstRise = nullptr;
  const SkyEvent* riseAfterSet = nullptr;
  for (const SkyEvent& e : s.events) {
    if (e.kind == EventKind::Set && !set) set = &e;
    if (e.kind == EventKind::Rise && !firstRise) firstRise = &e;
    // Works in one pass because the events are in time order: set is already filled when a later
    // rise is met.
    if (e.kind == EventKind::Rise && set && !riseAfterSet) riseAfterSet = &e;
  }
  // With a rise at 14:10 and then a set at 02:30 in the list, no rise follows the set, so the
  // first one is used and the text is "02:30-14:10".
  const SkyEvent* rise = riseAfterSet ? riseAfterSet : firstRise;
  if (set && rise)
    return timeText(night, set->julianDayUt) + "-" + timeText(night, rise->julianDayUt);
  if (rise) return "UNTIL " + timeText(night, rise->julianDayUt);
  // Neither extreme state holds here, so the events must contain a rise or a set; with no rise
  // left, set is the one dereferenced.
  return "FROM " + timeText(night, set->julianDayUt);
}

std::string twilightLine(const Tonight& night) {
  std::vector<std::string> parts;
  for (int i = 0; i < TWILIGHT_LEVELS; ++i) {
    parts.push_back(std::string(LEVEL_NAMES[i]) + " " + levelText(night, night.twilight[i]));
  }
  const std::string label = blankPadded("TWILIGHT", LABEL_WIDTH);
  // The planner's message in place of "ASTRO NONE" where it fits.
  if (night.twilight[TWILIGHT_LEVELS - 1].state == HorizonState::AlwaysAbove) {
    // Works on a copy, since the short form in parts is still needed if this one is too long. With
    // "CIVIL 18:43-06:40" and "NAUTICAL NONE" the line is exactly 78 and is used; with "NAUTICAL
    // 19:20-06:03" it would be 85, and "ASTRO NONE" stays.
    std::vector<std::string> spelled = parts;
    spelled.back() = "NO ASTRONOMICAL DARKNESS TONIGHT";
    const std::string line = label + joined(spelled, GAP);
    if (line.size() <= LINE_LIMIT) return line;
  }
  return label + joined(parts, GAP);
}

std::string moonLine(const Tonight& night, const std::string& name) {
  const EventSearch& s = night.moon;
  std::vector<std::string> parts;
  if (s.state == HorizonState::AlwaysAbove) parts.push_back("ALWAYS ABOVE THE HORIZON");
  if (s.state == HorizonState::NeverRises) parts.push_back("NEVER RISES");
  if (s.state == HorizonState::RisesOrSets) {
    for (const SkyEvent* e : firstOfEachKind(s, false)) {
      std::string text = eventText(night, *e, false);
      // Set first: it was up when the night began.
      if (parts.empty() && e->kind == EventKind::Set && s.upAtStart) text += " (UP AT NOON)";
      parts.push_back(text);
    }
  }
  // Added whatever the Moon's state is, so the line has something to say even when no rise or set
  // falls in the night.
  std::string phase =
      trimmed(pictureForm("###", std::round(night.moonIlluminatedPercent))) + "% LIT";
  // The distance from the object, unless the object is the Moon itself.
  if (night.hasObject && night.objectKnown && night.objectTrack.bodyNumber() != MOON_BODY) {
    phase += ", " + trimmed(pictureForm("###", std::round(night.moonDistanceDegrees))) + DEGREE +
             " FROM " + name;
  }
  parts.push_back(phase);
  return blankPadded("MOON", LABEL_WIDTH) + joined(parts, GAP);
}

std::string darkLine(const Tonight& night, const std::string& name) {
  const std::string label = "DARK WITH " + name + " ABOVE 30" + DEGREE + ": ";
  // The two empty cases differ: here the night has no full darkness at all, while "NONE" below
  // means there is some, but not with the object high enough.
  if (night.dark.empty()) return label + "NO ASTRONOMICAL DARKNESS TONIGHT";
  if (night.darkAndHigh.empty()) return label + "NONE";
  std::vector<std::string> spans;
  // At most two spans are listed; the hours after them come from the night itself and are not
  // summed from the spans shown.
  for (size_t i = 0; i < night.darkAndHigh.size() && i < 2; ++i) {
    const TimeInterval& t = night.darkAndHigh[i];
    spans.push_back(timeText(night, t.startJd) + "-" + timeText(night, t.endJd));
  }
  return label + joined(spans, ", ") + " (" + trimmed(pictureForm("##.#", night.darkAndHighHours)) +
         " H)";
}

}  // namespace

std::vector<std::string> tonightLines(const Tonight& night, const std::string& objectName) {
  const NightWindow& w = night.window;
  std::vector<std::string> lines;
  lines.push_back("TONIGHT " + dateText(w.firstDate) + " TO " + dateText(w.lastDate) +
                  ", LOCAL TIME (" + zoneText(w.hoursBehindGmt) + ")" +
                  (night.overProfile ? " OVER HORIZON.TXT" : ""));
  // The heading stays, since it needs only the window; the remaining lines rest on events that an
  // invalid night cannot supply.
  if (!night.valid) {
    lines.push_back("NO SUN OR MOON FOR THIS DATE: THE YEARS 1000 TO 3000 ONLY");
    lines.push_back("ANY KEY RETURNS");
    return lines;
  }
  if (night.hasObject) lines.push_back(objectLine(night, objectName));
  lines.push_back(sunLine(night));
  lines.push_back(twilightLine(night));
  lines.push_back(moonLine(night, objectName));
  if (night.hasObject && night.objectKnown) lines.push_back(darkLine(night, objectName));
  // Must stay the last line: showTonight takes the cursor position left after printing it as the
  // place where the cursor waits.
  lines.push_back("SPACE: ALTITUDE CHART   ANY OTHER KEY RETURNS");
  return lines;
}

ChartSpan chartSpanOf(const Tonight& night) {
  constexpr double minute = 1.0 / 1440;
  // In days, to be added to a UT Julian day to get local time: 6 hours behind GMT gives -0.25.
  const double localOffset = -night.window.hoursBehindGmt / 24;
  double first = night.sunsetJd, last = night.sunriseJd;
  // One missing end is enough to drop both, as the span needs a start and an end. A quarter of a
  // day each side of the middle makes the 12 hours.
  if (std::isnan(first) || std::isnan(last)) {
    first = night.middleJd - 0.25;
    last = night.middleJd + 0.25;
  }
  ChartSpan span;
  // The shortest step that divides the hour and fits the night into the width.
  span.stepDays = 15 * minute;
  // One column is held back because the start is later moved down to a whole step, which can
  // lengthen the span by almost a column. So 10 minutes serves nights up to 740 minutes (12 h 20
  // min) and 12 minutes those up to 888 (14 h 48 min).
  for (const double step : {10 * minute, 12 * minute}) {
    if (last - first <= (CHART_COLUMNS - 1) * step) {
      span.stepDays = step;
      break;
    }
  }
  // At 15 minutes a column the full width is 1125 minutes, or 18 h 45 min.
  const double width = CHART_COLUMNS * span.stepDays;
  if (last - first > width) {
    first = night.middleJd - width / 2;
    last = night.middleJd + width / 2;
  }
  // Columns start on whole steps of local time, so the hours fall on column edges.
  const double localFirst = first + localOffset;
  // Rounds down in local time, then goes back to UT. A sunset at 18:43 with 10-minute steps starts
  // the chart at 18:40.
  span.firstJd = std::floor(localFirst / span.stepDays + 1e-9) * span.stepDays - localOffset;
  // The last, partly used column counts as a whole one: from 18:40 to a sunrise at 06:37 is 71.7
  // steps, so 72 columns. The cap matters when a cut night was moved back to a whole step.
  span.columns = std::min(
      CHART_COLUMNS, static_cast<int>(std::ceil((last - span.firstJd) / span.stepDays - 1e-9)));
  return span;
}

int chartColumnOf(const ChartSpan& span, double jd) {
  // Written as a negated test so that NaN, which fails any comparison, also gives 0.
  if (!(jd >= span.firstJd)) return 0;
  // A moment 25 minutes after the start, at 10 minutes a column, is in step 2 and so in screen
  // column 8.
  const int column = static_cast<int>(std::floor((jd - span.firstJd) / span.stepDays));
  return column < span.columns ? CHART_FIRST_COLUMN + column : 0;
}

namespace {

// Row r of the screen is rows[r - 1], and column c of it is character c - 1; the drawing code
// below keeps to this.
constexpr int CHART_ROW_COUNT = 25;

// The altitude axis: 5 degrees a row, labelled every 15; the rows blank to the screen's edge.
void drawAltitudeAxis(std::vector<std::string>& rows) {
  const int axisColumn = CHART_FIRST_COLUMN - 1;
  for (int row = CHART_TOP_ROW; row <= CHART_BOTTOM_ROW; ++row) {
    const int altitude = 5 * (CHART_BOTTOM_ROW - row);
    std::string& line = rows[row - 1];
    // Both forms are four characters wide, which puts the axis in column 5 and the first sample in
    // column 6.
    line = altitude % 15 == 0 ? " " + pictureForm("##", float(altitude)) + DEGREE : "    ";
    line += altitude % 15 == 0 ? VERTICAL_TICK : VERTICAL;
    // Fills the row to 80 characters, because drawNowAndBodies writes single cells by index and
    // needs them to exist.
    line += std::string(SCREEN_COLUMNS - axisColumn, ' ');
  }
}

// The sky under the Sun at its altitude (degrees): blank by day, lighter to darker shades
// through the twilights.
char skyShade(double sun) {
  // The tests run from the highest altitude down and the first that holds decides, so
  // TWILIGHT_DEPTHS must go from the shallowest level to the deepest.
  if (sun >= SUN_MEAN_RISE_ALTITUDE) return ' ';
  if (sun >= TWILIGHT_DEPTHS[0]) return LIGHT_SHADE;
  if (sun >= TWILIGHT_DEPTHS[1]) return MEDIUM_SHADE;
  if (sun >= TWILIGHT_DEPTHS[2]) return DARK_SHADE;
  return FULL_BLOCK;
}

// The time axis with a tick at each whole local hour, the hours under it, and the sky row.
void drawTimeAxis(std::vector<std::string>& rows, const ChartSpan& span,
                  const AltitudeSamples& samples, double hoursBehindGmt) {
  // CHART_BOTTOM_ROW counts from 1, so used as an index it is already the row below the 0-degree
  // line.
  std::string& axis = rows[CHART_BOTTOM_ROW];
  std::string& hours = rows[CHART_BOTTOM_ROW + 1];
  std::string& sky = rows[CHART_BOTTOM_ROW + 2];
  axis = std::string(CHART_FIRST_COLUMN - 2, ' ') + CORNER;
  // This row and the sky row are filled with blanks first, as they are written by index; the axis
  // row grows by one character per column instead.
  hours = std::string(SCREEN_COLUMNS, ' ');
  sky = "SKY " + std::string(SCREEN_COLUMNS - 4, ' ');
  int labelEnd = 0;
  for (int c = 0; c < span.columns; ++c) {
    const int column = CHART_FIRST_COLUMN + c;
    const double start = span.firstJd + c * span.stepDays;
    // A Julian day begins at noon, so half a day is added to make the count start from a midnight.
    const long minutes = std::lround((start - hoursBehindGmt / 24 + 0.5) * 1440);
    const bool wholeHour = minutes % 60 == 0;
    axis += wholeHour ? TICK_UP : HORIZONTAL;
    // A label takes two cells, so an hour falling in column 80 gets its tick but no number. The
    // labelEnd test keeps at least one blank between labels.
    if (wholeHour && column > labelEnd && column + 1 <= SCREEN_COLUMNS) {
      hours.replace(column - 1, 2, twoDigits(static_cast<int>((minutes / MINUTES_PER_HOUR) % 24)));
      labelEnd = column + 2;
    }
    sky[column - 1] = skyShade(samples.sun[c]);
  }
}

// The clock's moment as a line, then the Moon and the object over it.
void drawNowAndBodies(std::vector<std::string>& rows, const ChartSpan& span,
                      const AltitudeSamples& samples, double nowJd, bool withObject) {
  const int nowColumn = chartColumnOf(span, nowJd);
  if (nowColumn != 0) {
    for (int row = CHART_TOP_ROW; row <= CHART_BOTTOM_ROW; ++row)
      rows[row - 1][nowColumn - 1] = VERTICAL;
  }
  auto plot = [&](const std::vector<double>& altitudes, char glyph) {
    for (size_t c = 0; c < altitudes.size(); ++c) {
      const double a = altitudes[c];
      // Leaves out what is below the horizon, and NaN too, which fails the comparison.
      if (!(a >= 0)) continue;
      // Rounds to the nearest 5-degree row: 47 degrees gives 9 steps and so row 12, the 45-degree
      // line, while 90 gives 18 and row 3.
      const int row = CHART_BOTTOM_ROW - static_cast<int>(std::lround(a / 5));
      rows[row - 1][CHART_FIRST_COLUMN + c - 1] = glyph;
    }
  };
  plot(samples.moon, SQUARE);
  if (withObject) plot(samples.object, FULL_BLOCK);
}

// With a name of 8 characters the legend is 72 long, within the 79 that drawChart writes of the
// last row.
std::string chartLegend(const std::string& objectName, bool withObject) {
  std::string legend;
  if (withObject) legend = std::string(1, FULL_BLOCK) + " " + objectName + GAP;
  legend += std::string(1, SQUARE) + " MOON" + GAP + VERTICAL + " NOW" + GAP +
            "SKY: " + LIGHT_SHADE + MEDIUM_SHADE + DARK_SHADE + " TWILIGHT " + FULL_BLOCK +
            " DARK" + GAP + "ANY KEY RETURNS";
  return legend;
}

}  // namespace

std::vector<std::string> chartRows(const Tonight& night, const std::string& objectName,
                                   double nowJd) {
  std::vector<std::string> rows(CHART_ROW_COUNT);
  const NightWindow& w = night.window;
  const bool withObject = night.hasObject && night.objectKnown;
  // The heading follows the same withObject flag as the plot and the legend, so an object without
  // a place is named in none of them.
  rows[0] = "ALTITUDE OF " + (withObject ? objectName + " AND THE MOON" : std::string("THE MOON")) +
            ", " + dateText(w.firstDate) + " TO " + dateText(w.lastDate) + ", LOCAL TIME (" +
            zoneText(w.hoursBehindGmt) + ")";
  if (!night.valid) {
    rows[2] = "NO SUN OR MOON FOR THIS DATE: THE YEARS 1000 TO 3000 ONLY";
    rows[CHART_ROW_COUNT - 1] = "ANY KEY RETURNS";
    return rows;
  }
  const ChartSpan span = chartSpanOf(night);
  // Starts half a step in, so each altitude belongs to the middle of its column, and asks for
  // span.columns samples, the number drawTimeAxis reads by index.
  const AltitudeSamples samples =
      altitudeSamples(night, span.firstJd + span.stepDays / 2, span.stepDays, span.columns);
  // The order matters: this call assigns whole rows and would wipe out marks made earlier, and
  // drawNowAndBodies needs the rows at full width.
  drawAltitudeAxis(rows);
  drawTimeAxis(rows, span, samples, w.hoursBehindGmt);
  drawNowAndBodies(rows, span, samples, nowJd, withObject);
  rows[CHART_ROW_COUNT - 1] = chartLegend(objectName, withObject);
  // The trailing blanks were needed only for drawing by index. Rows left empty are skipped by
  // drawChart, which clears the screen beforehand.
  for (std::string& row : rows) {
    const size_t end = row.find_last_not_of(' ');
    row.resize(end == std::string::npos ? 0 : end + 1);
  }
  return rows;
}

}  // namespace noctaris
