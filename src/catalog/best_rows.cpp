/*
 * Builds each row from 80 blanks and lays texts over fixed columns, so a value left out stays
 * blank and nothing after it shifts. Object and body rows both start in objectRow, which leaves
 * the time at column 39 and the text at 54 for bestEntryRow and bestBodyRow to fill. The heading
 * repeats the same column numbers by hand, so a column that moves must move in both places. No
 * state is kept: type texts and orbits are found in the given BestList by the entry's indexes, so
 * an entry must come with its own list. Column 80 stays blank for the caller's mark.
 */
#include "catalog/best_rows.h"

#include <cmath>

#include "base/number_forms.h"
#include "sky/body_numbers.h"
#include "state/orbit_object.h"

namespace noctaris {
namespace {

// The degree sign in CP437, one byte, so it takes one column.
const char DEGREE = static_cast<char>(248);

// For 0 to 99: 7 gives "07". Higher digits are dropped.
std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

std::string clockText(double jd, double hoursBehindGmt) {
  // Zero stands for an event that does not happen in the night, such as a body that never sets.
  if (jd == 0) return "--:--";
  const LocalClock c = localClockOf(jd, hoursBehindGmt);
  return twoDigits(c.hour) + ":" + twoDigits(c.minute);
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // All blanks or empty: substr from npos would throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Text put at a column (from 1) of an 80-blank row, cut to the width.
void put(std::string& row, int column, const std::string& text, size_t width) {
  const std::string cut = text.substr(0, width);
  // Replaces exactly as many characters as it writes, so the row keeps its length.
  row.replace(static_cast<size_t>(column - 1), cut.size(), cut);
}

// The columns every object row shares, from the first name to the Moon's distance.
std::string objectRow(const BestList& list, const BestEntry& e, bool showMoon) {
  std::string row(80, ' ');
  put(row, 1, trimmed(std::string(e.names.data(), 8)), 8);
  if (e.typeIndex < list.typeTexts.size()) put(row, 10, list.typeTexts[e.typeIndex], 16);
  // An unknown magnitude leaves its column blank.
  if (e.magnitude < UNKNOWN_MAGNITUDE) put(row, 27, pictureForm("###.#", e.magnitude), 5);
  // 3.3 hours reads 3.5H, the same rounding the ranking uses.
  put(row, 33, pictureForm("##.#", halfHoursOf(e.darkHours)) + "H", 5);
  put(row, 45, pictureForm("##", std::round(e.bestAltitude)) + DEGREE, 3);
  if (showMoon) put(row, 49, pictureForm("###", std::round(e.moonDistance)) + DEGREE, 4);
  return row;
}

}  // namespace

std::string bestHeadingRow() {
  std::string row(80, ' ');
  put(row, 1, "NAME", 8);
  put(row, 10, "TYPE", 16);
  // MAG and DARK start one or two columns into their fields, to stand over the right-hand digits.
  put(row, 29, "MAG", 3);
  put(row, 34, "DARK", 4);
  put(row, 39, "BEST", 5);
  put(row, 45, "ALT", 3);
  put(row, 49, "MOON", 4);
  put(row, 54, "OTHER NAMES, RISE AND SET", 25);
  return row;
}

namespace {

// An orbit's other names: its name, after the whole designation when the name column cut it.
std::string orbitOtherNames(const OrbitalElements& elements) {
  const std::string name = orbitSecondName(elements);
  // A first name of up to 8 characters is already whole in the name column.
  if (orbitFirstName(elements).size() <= 8) return name;
  std::string designation = elements.designation;
  for (char& c : designation)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return trimmed(designation + " " + name);
}

}  // namespace

std::string bestEntryRow(const BestList& list, const BestEntry& e, double hoursBehindGmt) {
  std::string row = objectRow(list, e, true);
  put(row, 39, clockText(e.bestJd, hoursBehindGmt), 5);
  // The index is checked against the list before it is used; anything else falls back to the
  // catalogue names.
  const bool orbit = e.orbit >= 0 && static_cast<size_t>(e.orbit) < list.orbits.size();
  const std::string others =
      orbit ? orbitOtherNames(list.orbits[static_cast<size_t>(e.orbit)].elements)
            : trimmed(std::string(e.names.data() + 8, 8)) + " " +
                  trimmed(std::string(e.names.data() + 16, 8));
  // The outer trim removes the joining blank when either name is missing.
  put(row, 54, trimmed(others), 25);
  return row;
}

std::string bestBodyRow(const BestList& list, const BestBody& b, double hoursBehindGmt) {
  const bool moon = b.entry.bodyNumber == MOON_BODY;
  // The Moon's distance from itself would mean nothing, so its column stays blank.
  std::string row = objectRow(list, b.entry, !moon);
  put(row, 39, clockText(b.entry.bestJd, hoursBehindGmt), 5);
  std::string events = "RISES " + clockText(b.riseJd, hoursBehindGmt) + " SETS " +
                       clockText(b.setJd, hoursBehindGmt);
  if (moon) events += " " + trimmed(pictureForm("###", std::round(b.moonLitPercent))) + "%";
  put(row, 54, events, 25);
  return row;
}

std::string bestSunRow(const BestNight& night, double hoursBehindGmt) {
  std::string row(80, ' ');
  put(row, 1, "SUN", 8);
  put(row, 10, "SUN", 16);
  const std::vector<TimeInterval>& dark = night.sky.dark;
  std::string text = "SETS " + clockText(night.night.sunsetJd, hoursBehindGmt);
  if (!dark.empty()) {
    text += night.darkness == Darkness::Nautical ? "  NAUTICAL DARK " : "  DARK ";
    // From the first dark interval's start to the last one's end: a gap between them, as when
    // there are several, is not shown.
    text += clockText(dark.front().startJd, hoursBehindGmt) + "-" +
            clockText(dark.back().endJd, hoursBehindGmt);
  }
  text += "  RISES " + clockText(night.night.sunriseJd, hoursBehindGmt);
  put(row, 33, text, 46);
  return row;
}

std::string bestFirstRow(const BestNight& night, const BestFilters& f, bool horizon, size_t marked,
                         size_t count) {
  std::string row(80, ' ');
  if (night.darkness == Darkness::None) {
    put(row, 1, "NO DARK HOURS TONIGHT", 79);
    return row;
  }
  std::string text =
      night.darkness == Darkness::Nautical ? "NAUTICAL DARKNESS ONLY" : "BEST TONIGHT";
  text += "  ALT " + trimmed(numberText(f.minimumAltitude)) + (horizon ? "+HORIZON" : "");
  text += "  TYPES " + (f.typeLetters.empty() ? std::string("ALL") : f.typeLetters);
  // A limit at or above NO_MAGNITUDE_LIMIT means that none is set.
  text += "  MAG " + (f.limitingMagnitude < NO_MAGNITUDE_LIMIT
                          ? trimmed(numberText(f.limitingMagnitude))
                          : std::string("ANY"));
  text += "  MOON " + (f.minimumMoonDistance > 0
                           ? trimmed(numberText(f.minimumMoonDistance)) + std::string(1, DEGREE)
                           : std::string("ANY"));
  put(row, 1, text, 66);
  // The mark counts from 0, the row shown from 1; an empty list reads 0/0.
  const std::string place =
      std::to_string(count == 0 ? 0 : marked + 1) + "/" + std::to_string(count);
  // Right-aligned to end at column 79: "3/120" has 5 characters and starts at 75.
  put(row, static_cast<int>(80 - place.size()), place, place.size());
  return row;
}

std::string bestProgressRow(long lines) {
  std::string row(80, ' ');
  put(row, 1,
      "RANKING THE CATALOG  -  LINE " + std::to_string(lines) + "  -  PRESS ANY KEY TO STOP", 79);
  return row;
}

}  // namespace noctaris
