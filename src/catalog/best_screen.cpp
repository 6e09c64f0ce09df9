#include "catalog/best_screen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "catalog/best_filters_dialog.h"
#include "catalog/best_ranking.h"
#include "catalog/best_rows.h"
#include "catalog/catalog_record.h"
#include "catalog/catalog_search.h"
#include "catalog/orbit_search.h"
#include "screen/screen_refresh.h"
#include "sky/body_numbers.h"
#include "state/bright_orbits.h"
#include "state/orbit_object.h"
#include "state/sky_update.h"
#include "ui/beep_print_pause.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int FIRST_ROW = 13;
constexpr int HEADING_ROW = 14;
constexpr int LIST_TOP = 15;
constexpr int LIST_ROWS = 9;  // rows 15 to 23
constexpr int KEYS_ROW = 24;
constexpr long PROGRESS_LINES = 32768;
constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
const char* const KEYS_TEXT = "T L A D FILTERS  ENTER CHOOSE  G GOTO  N TONIGHT  ESC RETURN";

// The list as shown: the Sun's row (when the night has darkness), the bodies, the objects.
struct ListView {
  BestNight night;
  BestList list;
  size_t marked = 0, top = 0;
  bool hasSun() const { return night.darkness != Darkness::None; }
  size_t count() const { return hasSun() ? 1 + list.bodies.size() + list.entries.size() : 0; }
};

NightWindow windowOfModel(const Noctaris& n) {
  const SkyClock& c = n.skyClock;
  const double localHours = double(c.hour) + double(c.minute) / 60 + double(c.second) / 3600;
  return nightContaining(static_cast<int>(c.year), static_cast<int>(c.month),
                         static_cast<int>(c.day), localHours, n.observerSite.hoursBehindGmt);
}

const HorizonProfile* horizonOf(const Noctaris& n) {
  return n.horizon.empty() ? nullptr : &n.horizon;
}

void printRow(Noctaris& n, int row, const std::string& text) {
  locate(n, row, 1);
  printText(n, text.substr(0, 80));
}

enum class Ranked { Done, Stopped, NoCatalog };

// A magnitude a little fainter than the limit, so that an orbit whose kept magnitude (in
// hundredths) is the limit itself is computed, as a catalogue line of that magnitude is taken.
constexpr float ORBIT_LIMIT_MARGIN = 0.01f;

// The elements file's comets and minor planets brighter than the limit at the night's
// middle, ranked into the list; nothing when there is no file, or types are chosen.
void addBrightOrbits(Noctaris& n, ListView& view) {
  if (!n.bestFilters.typeLetters.empty()) return;
  // A key does not stop the file's first read: the catalogue's "press any key" goes.
  if (!n.orbits.read) printRow(n, FIRST_ROW, std::string(80, ' '));
  if (!ensureOrbitsRead(n, n.platform.files, orbitReadingProgress(n))) return;
  const ObserverSite& s = n.observerSite;
  std::vector<BrightOrbit> bright = orbitsBrighterThan(
      n.platform.files, n.orbits, orbitsLimitOf(n.bestFilters) + ORBIT_LIMIT_MARGIN,
      view.night.frame, s.latitude * RAD_PER_DEG, s.longitude * RAD_PER_DEG);
  addOrbits(view.list, view.night, n.bestFilters, horizonOf(n), std::move(bright));
}

// Reads the catalogue and ranks it, the count of lines on the first row as it goes; a key
// stops it (the key taken).
Ranked rankCatalog(Noctaris& n, ListView& view) {
  const std::unique_ptr<InputFile> file = n.platform.files.openReadPath(n.settings.catalogName);
  if (!file) return Ranked::NoCatalog;
  BestRanker ranker(view.night, n.bestFilters, horizonOf(n));
  std::string_view line;
  while (file->readLineView(line)) {
    if (ranker.lines() % KEY_CHECK_LINES == 0 && !readKeyNow(n).empty()) return Ranked::Stopped;
    if (ranker.lines() % PROGRESS_LINES == 0 && ranker.lines() > 0) {
      printRow(n, FIRST_ROW, bestProgressRow(ranker.lines()));
      n.platform.console.flush();
    }
    ranker.add(line);
  }
  view.list = ranker.finish();
  addSolarSystemBodies(view.list, view.night, n.bestFilters, horizonOf(n));
  addBrightOrbits(n, view);
  view.marked = view.top = 0;
  return Ranked::Done;
}

std::string itemRow(const Noctaris& n, const ListView& v, size_t item) {
  const double behind = n.observerSite.hoursBehindGmt;
  if (item == 0) return bestSunRow(v.night, behind);
  if (item <= v.list.bodies.size()) return bestBodyRow(v.list, v.list.bodies[item - 1], behind);
  return bestEntryRow(v.list, v.list.entries[item - 1 - v.list.bodies.size()], behind);
}

void drawList(Noctaris& n, const ListView& v) {
  printRow(n, FIRST_ROW,
           bestFirstRow(v.night, n.bestFilters, horizonOf(n) != nullptr, v.marked, v.count()));
  printRow(n, HEADING_ROW, v.hasSun() ? bestHeadingRow() : std::string(80, ' '));
  for (int r = 0; r < LIST_ROWS; ++r) {
    const size_t item = v.top + static_cast<size_t>(r);
    std::string text = item < v.count() ? itemRow(n, v, item) : std::string(80, ' ');
    if (item == v.marked && item < v.count()) text[BEST_MARK_COLUMN - 1] = '<';
    printRow(n, LIST_TOP + r, text);
  }
  printRow(n, KEYS_ROW, std::string(9, ' ') + KEYS_TEXT + std::string(11, ' '));
  locate(n, KEYS_ROW, 1);
  n.platform.console.flush();
}

// Moves the mark by a key: arrows a row, PgUp/PgDn a page, Home/End to the ends. False
// for another key.
bool moveMark(ListView& v, const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return false;
  const long last = static_cast<long>(v.count()) - 1;
  long at = static_cast<long>(v.marked);
  switch (key[1]) {
    case 'H':
      at -= 1;
      break;  // Up
    case 'P':
      at += 1;
      break;  // Down
    case 'I':
      at -= LIST_ROWS;
      break;  // PgUp
    case 'Q':
      at += LIST_ROWS;
      break;  // PgDn
    case 'G':
      at = 0;
      break;  // Home
    case 'O':
      at = last;
      break;  // End
    default:
      return false;
  }
  v.marked = static_cast<size_t>(std::clamp(at, 0L, std::max(last, 0L)));
  if (v.marked < v.top) v.top = v.marked;
  if (v.marked >= v.top + LIST_ROWS) v.top = v.marked - LIST_ROWS + 1;
  return true;
}

// The catalogue line of the entry, read again: its names must still stand there.
bool takeCatalogLine(Noctaris& n, const BestEntry& e) {
  const std::unique_ptr<InputFile> file = n.platform.files.openReadPath(n.settings.catalogName);
  if (!file) return false;
  std::string_view line;
  for (long number = 1; file->readLineView(line); ++number) {
    if (number < e.lineNumber) continue;
    const std::string names = std::string(line.substr(0, 24)) + std::string(24, ' ');
    if (names.compare(0, 24, e.names.data(), 24) != 0) return false;
    loadCatalogRecord(n, line);
    n.currentObject.kind = ObjectKind::Catalog;
    return true;
  }
  return false;
}

// The marked item made the current object, as "F" or "P" makes it. False (said, with a
// pause) when the catalogue no longer holds its line.
bool chooseMarked(Noctaris& n, const ListView& v) {
  if (v.count() == 0) return false;
  if (v.marked <= v.list.bodies.size()) {
    const int body = v.marked == 0 ? SUN_BODY : v.list.bodies[v.marked - 1].entry.bodyNumber;
    n.currentObject.kind = ObjectKind::SolarSystem;
    n.currentObject.name1 = bodyNameOf(body);
    n.currentObject.name1.resize(CATALOG_NAME_WIDTH, ' ');  // as "P" names it
    n.currentObject.bodyNumber = static_cast<float>(body);
    computeSolarSystemBody(n);
    return true;
  }
  const BestEntry& e = v.list.entries[v.marked - 1 - v.list.bodies.size()];
  if (e.orbit >= 0) {
    takeChosenOrbit(n, v.list.orbits[static_cast<size_t>(e.orbit)].elements);
    return true;
  }
  if (takeCatalogLine(n, e)) return true;
  locate(n, KEYS_ROW, DIALOG_COLUMN);
  beep(n);
  printText(n, "THE CATALOG HAS CHANGED: ITS LINE IS NOT THERE ANY MORE");
  messagePause(n);
  return false;
}

// The screen with the list again, ranked anew when asked; false when the ranking did not
// finish (a key, or no catalogue: said).
bool rankAndDraw(Noctaris& n, ListView& v, bool rank) {
  drawScreen(n);
  if (rank && v.hasSun()) {
    printRow(n, FIRST_ROW, bestProgressRow(0));
    n.platform.console.flush();
    const Ranked r = rankCatalog(n, v);
    if (r == Ranked::Stopped) return false;
    if (r == Ranked::NoCatalog) {
      locate(n, 17, DIALOG_COLUMN);
      beep(n);
      printText(n, "UNABLE TO OPEN CATALOG " + n.settings.catalogName);
      messagePause(n);
      return false;
    }
  }
  drawList(n, v);
  // The elements file's first use says what it has to say once, over the keys' row.
  const std::string note = orbitsNoteOnce(n);
  if (!note.empty()) {
    locate(n, KEYS_ROW, 1);
    printText(n, std::string(80, ' '));
    locate(n, KEYS_ROW, DIALOG_COLUMN);
    printText(n, note.substr(0, 80 - DIALOG_COLUMN));
    messagePause(n);
    drawList(n, v);
  }
  return true;
}

const BestListKey BEST_LIST_KEYS[] = {
    {"T", "types: G C N P D S"},
    {"L", "limiting magnitude"},
    {"A", "minimum altitude"},
    {"D", "least Moon distance"},
    {"Enter", "make it current"},
    {"G", "telescope GO-TO"},
    {"N", "its tonight page"},
    {"Esc", "back, no change"},
    {"Up Down PgUp PgDn Home End", "move through the list"},
};

}  // namespace

std::span<const BestListKey> bestListKeys() {
  return BEST_LIST_KEYS;
}

void showBestTonight(Noctaris& n, const BestCommands& commands) {
  ListView v;
  drawScreen(n);  // the clock read for this moment
  const ObserverSite& s = n.observerSite;
  v.night = bestNightOf({s.latitude * RAD_PER_DEG, s.longitude * RAD_PER_DEG}, windowOfModel(n));
  if (!v.night.night.valid) v.night.darkness = Darkness::None;
  if (!rankAndDraw(n, v, true)) return;
  for (;;) {
    const std::string key = readKeyNow(n);
    if (key.empty()) {
      refreshWhileWaiting(n, KEYS_ROW, 1);
      continue;
    }
    const char letter = key.size() == 1 ? upperCase(key)[0] : '\0';
    if (moveMark(v, key)) {
      drawList(n, v);
    } else if (key == "\x1b") {
      return;
    } else if (letter == '\r') {
      if (chooseMarked(n, v)) return;
      drawList(n, v);
    } else if ((letter == 'G' && commands.gotoObject) || (letter == 'N' && commands.showTonight)) {
      if (chooseMarked(n, v)) (letter == 'G' ? commands.gotoObject : commands.showTonight)(n);
      if (!rankAndDraw(n, v, false)) return;
    } else {
      const FilterAnswer answer = askBestFilter(n, letter, KEYS_ROW);
      if (answer == FilterAnswer::NotAFilter) beep(n);
      if (!rankAndDraw(n, v, answer == FilterAnswer::Changed)) return;
    }
  }
}

}  // namespace noctaris
