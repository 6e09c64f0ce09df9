#include "catalog/catalog_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "base/number_forms.h"
#include "catalog/altitude_bound.h"
#include "catalog/catalog_record.h"
#include "catalog/magnitude_range.h"
#include "catalog/name_lookup.h"
#include "catalog/orbit_search.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/ephemeris.h"
#include "state/sky_update.h"
#include "ui/asking.h"
#include "ui/beep_print_pause.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"
#include "ui/yes_no.h"

namespace noctaris {
namespace {

constexpr int PROMPT_END_COLUMN = 70;  // the cursor's place after the row-24 prompt

const char* const SEARCHING_TEXT = "SEARCHING  -  PRESS ANY KEY TO TERMINATE SEARCH";

// The character at a position (from 1) of the search text.
char patternAt(const CatalogSearch& s, int position) {
  return s.searchText[static_cast<size_t>(position - 1)];
}

// The character at an offset (from 0) of the name field from the column; a blank past the end.
char fieldCharacter(std::string_view line, int column, int offset) {
  const size_t index = static_cast<size_t>(column - 1 + offset);
  return index < line.size() ? line[index] : ' ';
}

// The panel runs while no key waits; the cursor is put back after the prompt.
std::string waitAtResultPrompt(Noctaris& n) {
  for (;;) {
    std::string key = readKeyNow(n);
    if (!key.empty()) return key;
    refreshWhileWaiting(n, 24, PROMPT_END_COLUMN);
  }
}

// Rows 20 to 24 of the result prompt: the search, its filters (their rows blanked when not
// set) and the keys.
void showResultPrompt(Noctaris& n, const CatalogSearch& s) {
  locate(n, 20, DIALOG_COLUMN);
  printText(n, "SEARCH PARAMETER '");
  printText(n, s.searchText);
  printText(n, "' ,                         ");
  locate(n, 21, DIALOG_COLUMN);
  if (s.minimumAltitude >= 0) {
    printText(n, "MINIMUM ALTITUDE");
    printText(n, plainForm(s.minimumAltitude));
    printText(n, "DEGREES                      ");
    lineBreak(n);
  } else {
    printText(n, std::string(48, ' '));
  }
  locate(n, 22, DIALOG_COLUMN);
  if (s.limitingMagnitude < 100) {
    printText(n, "LIMITING MAG = ");
    printText(n, plainForm(s.limitingMagnitude));
    printText(n, std::string(36, ' '));
  } else {
    printText(n, std::string(54, ' '));
  }
  locate(n, 23, DIALOG_COLUMN);
  printText(n, "TYPE 'R' TO RETURN TO MAIN MENU, 'G' TO GOTO CURRENT OBJECT");
  locate(n, 24, DIALOG_COLUMN);
  printText(n, "TYPE 'O' TO ENTER NOTES, 'N' TO FIND NEXT MATCHING OBJECT > ");
}

// "N": the screen again with the "SEARCHING" line, and the search goes on.
void searchOn(Noctaris& n, CatalogSearch& s) {
  drawScreen(n);
  locate(n, 21, DIALOG_COLUMN);
  printText(n, SEARCHING_TEXT);
  lineBreak(n);
  n.platform.console.flush();
  s.searching = true;
  // The key only continued the search; it did not stop it.
  s.menuKey.clear();
}

bool endPrompt(Noctaris&, CatalogSearch&) {
  return true;
}

bool gotoFromPrompt(Noctaris& n, CatalogSearch& s) {
  if (s.commands.gotoObject == nullptr) {
    beep(n);
  } else {
    s.commands.gotoObject(n);
  }
  return false;
}

bool notesFromPrompt(Noctaris& n, CatalogSearch& s) {
  if (s.commands.enterNotes == nullptr) {
    beep(n);
  } else {
    s.commands.enterNotes(n);
    drawScreen(n);
  }
  return false;
}

bool nextMatch(Noctaris& n, CatalogSearch& s) {
  searchOn(n, s);
  return true;
}

const ResultPromptKey RESULT_PROMPT_KEYS[] = {
    {'R', "back to the menu", endPrompt},
    {'G', "telescope GO-TO", gotoFromPrompt},
    {'O', "notes", notesFromPrompt},
    {'N', "next match", nextMatch},
};

// The result prompt of "M" for an accepted line, until a key of the table ends it; any
// other key beeps, and the prompt comes again after every key.
void resultPrompt(Noctaris& n, CatalogSearch& s) {
  for (;;) {
    showResultPrompt(n, s);
    s.menuKey = waitAtResultPrompt(n);
    if (s.menuKey.size() == 2) s.menuKey = s.menuKey.substr(1);
    const char key = upperCase(s.menuKey)[0];
    const auto* found = std::find_if(std::begin(RESULT_PROMPT_KEYS), std::end(RESULT_PROMPT_KEYS),
                                     [key](const ResultPromptKey& k) { return k.key == key; });
    if (found == std::end(RESULT_PROMPT_KEYS)) {
      beep(n);
    } else if (found->run(n, s)) {
      return;
    }
  }
}

// What "F" may search for the typed text, in the order they win: an observer's name for an
// object (OMEGA CEN, C80) as the catalogue name the name table gives for it, a Greek letter
// spelt out at its start as the catalogue's short form (ALPHA ORI as ALF ORI), and the text
// as typed. The first that some line of the catalogue in use holds is searched for; when
// none is, the text as typed (OMEGA NE, a catalogue of one's own).
std::vector<std::string> singleSearchTexts(Noctaris& n, const std::string& typed) {
  std::vector<std::string> texts;
  const std::optional<std::string> name = catalogNameFor(n.observerNames, n.platform.files, typed);
  if (name) texts.push_back(*name);
  const std::string shortForm = withGreekShortForm(typed);
  if (shortForm != typed) texts.push_back(shortForm);
  texts.push_back(typed);
  return texts;
}

}  // namespace

std::span<const ResultPromptKey> resultPromptKeys() {
  return RESULT_PROMPT_KEYS;
}

bool matchNameField(const CatalogSearch& s, std::string_view line, int column) {
  const int textLength = s.searchLength;
  const int fieldWidth = s.nameWidth;
  int matched = 0;  // characters matched so far
  int textAt = 1;   // position in the search text, from 1
  int fieldAt = 0;  // offset in the name field, from 0
  for (;;) {
    while (patternAt(s, textAt) == ' ') {
      if (++textAt > textLength) return matched > 0;
    }
    char ch = fieldCharacter(line, column, fieldAt);
    while (ch == ' ') {
      if (++fieldAt >= fieldWidth) return false;
      ch = fieldCharacter(line, column, fieldAt);
    }
    if (patternAt(s, textAt) == '*') return matchAfterWildcard(s, line, column, textAt, fieldAt);
    if (patternAt(s, textAt) != ch) return false;
    ++matched, ++textAt, ++fieldAt;
    if (textAt > textLength) return true;
    if (fieldAt >= fieldWidth) return true;
  }
}

namespace {

constexpr uint64_t EIGHT_BLANKS = 0x2020202020202020;

// False when the name field from offset at cannot match: it is blank, or after its leading
// blanks its characters differ from the leading run at a non-blank character. Up to there
// matchNameField compares the two one for one. Kept out of line: the scan's loop, which
// seldom needs it, runs about a tenth faster.
[[gnu::noinline]] bool fieldMayMatch(std::string_view run, std::string_view line, size_t at,
                                     size_t width) {
  auto charAt = [&](size_t j) { return at + j < line.size() ? line[at + j] : ' '; };
  size_t j = 0;
  while (j < width && charAt(j) == ' ') ++j;
  if (j == width) return false;
  for (size_t k = 0; k < run.size() && j < width; ++k, ++j) {
    const char ch = charAt(j);
    if (ch != run[k]) return ch == ' ';
  }
  return true;
}

}  // namespace

LineNameTest::LineNameTest(const CatalogSearch& search) : search_(search) {
  const std::string& text = search.searchText;
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos) {
    const size_t end = std::min(text.find_first_of(" *", first), text.size());
    run_ = text.substr(first, std::min(end - first, static_cast<size_t>(search.nameWidth)));
  }
  static_assert(NAME_FIELDS[0].first == 1 && NAME_FIELDS[1].first == 9 &&
                NAME_FIELDS[2].first == 17 && CATALOG_NAME_WIDTH == LineSieve::FIELD_WIDTH);
  if (!run_.empty() && search.nameWidth == CATALOG_NAME_WIDTH) sieve_.emplace(run_);
  if (run_.size() <= 8) {
    std::memcpy(&runBytes_, run_.data(), run_.size());
    runMask_ = run_.size() == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * run_.size())) - 1;
  }
}

bool LineNameTest::matches(std::string_view line) const {
  // The offsets (from 0) of the three name fields, as constants the loop can be unrolled on.
  static constexpr size_t NAME_OFFSETS[] = {NAME_FIELDS[0].first - 1, NAME_FIELDS[1].first - 1,
                                            NAME_FIELDS[2].first - 1};
  for (const size_t at : NAME_OFFSETS) {
    bool may;
    // The usual field, 8 wide and whole in the line, is compared with the run 8 bytes at once.
    if (std::endian::native == std::endian::little && search_.nameWidth == 8 &&
        at + 8 <= line.size()) {
      uint64_t field;
      std::memcpy(&field, line.data() + at, 8);
      if (field == EIGHT_BLANKS) continue;
      if ((field & 0xff) == ' ') {
        may = fieldMayMatch(run_, line, at, 8);
      } else {
        const uint64_t differ = (field ^ runBytes_) & runMask_;
        may = differ == 0 || ((field >> (std::countr_zero(differ) & ~7)) & 0xff) == ' ';
      }
    } else {
      may = fieldMayMatch(run_, line, at, static_cast<size_t>(search_.nameWidth));
    }
    if (may && matchNameField(search_, line, static_cast<int>(at + 1))) return true;
  }
  return false;
}

bool matchAfterWildcard(const CatalogSearch& s, std::string_view line, int column, int starPosition,
                        int fieldOffset) {
  const int textLength = s.searchLength;
  const int fieldWidth = s.nameWidth;
  int textAt = starPosition;  // position in the search text, from 1
  int fieldAt = fieldOffset;  // offset in the name field, from 0
  int matched = 0;            // characters after the star matched in a row
  // The rest of the text from textAt on must still fit in the field from fieldAt on.
  auto restFits = [&] { return fieldWidth - (textLength - textAt) >= fieldAt; };
  for (;;) {
    if (++textAt > textLength) return true;
    if (!restFits()) return false;
    if (patternAt(s, textAt) == ' ') continue;
    for (;;) {
      const char ch = fieldCharacter(line, column, fieldAt++);
      if (!restFits()) return false;
      if (patternAt(s, textAt) == ch) {
        ++matched;
        break;
      }
      if (matched > 0) {
        // Start the text after the star again; the field position is not moved back.
        textAt = starPosition;
        matched = 0;
        break;
      }
    }
  }
}

namespace {

// Only a limit the user gave filters: without one (100), any magnitude is found by name, 1E30
// and a field that is no number included.
bool magnitudeRejects(const CatalogSearch& s, float magnitude) {
  return s.limitingMagnitude < 100 && magnitude > s.limitingMagnitude;
}

// The altitude filter of "M": the object below the minimum altitude, or below the observer's
// horizon where that stands higher at the object's azimuth.
bool altitudeRejects(const Noctaris& n, const CatalogSearch& s, const CurrentObject& o) {
  if (s.minimumAltitude < 0) return false;
  const double azimuth = double(o.azimuthDegrees) + double(o.azimuthMinutes) / 60;
  const HorizonProfile* profile = n.horizon.empty() ? nullptr : &n.horizon;
  return limitAt(profile, s.minimumAltitude, azimuth) > o.altitude;
}

// Below the search's closing message: how many lines of a matching name had no usable
// position.
void showSkippedLines(Noctaris& n, const CatalogSearch& s) {
  if (s.skippedLines == 0) return;
  // Row 20: a not-found message with both filters wraps onto row 19.
  locate(n, 20, DIALOG_COLUMN);
  printText(n, std::to_string(s.skippedLines) + (s.skippedLines == 1 ? " LINE" : " LINES") +
                   " SKIPPED: POSITION NOT A NUMBER IN RANGE");
}

}  // namespace

void examineCandidate(Noctaris& n, CatalogSearch& s, std::string_view line) {
  loadCatalogRecord(n, line);
  CurrentObject& o = n.currentObject;
  if (s.minimumAltitude >= 0) {
    updateAltAz(n);
    if (altitudeRejects(n, s, o)) return;
  }
  if (magnitudeRejects(s, o.magnitude)) return;
  s.searching = false;
  s.acceptedCount += 1;
  o.kind = ObjectKind::Catalog;
  if (s.findSingle) return;
  resultPrompt(n, s);
}

namespace {

// The search text, and for "M" the two filters. False when the text is empty: no search.
bool askSearch(Noctaris& n, CatalogSearch& s) {
  if (s.findSingle) {
    locate(n, 15, DIALOG_COLUMN);
    s.searchText = upperCase(answerText(promptLine(n, "ENTER NAME OF SINGLE OBJECT > ")));
    if (s.searchText.empty()) return false;
    s.typedText = s.searchText;
    s.searchLength = static_cast<int>(s.searchText.size());
    return true;
  }
  locate(n, 17, DIALOG_COLUMN);
  s.searchText = upperCase(answerText(promptLine(n, "ENTER NAME OR CHARACTER STRING FOR SEARCH ")));
  s.searchLength = static_cast<int>(s.searchText.size());
  if (s.searchLength == 0) return false;
  locate(n, 18, DIALOG_COLUMN);
  if (startsWithYes(answerText(promptLine(n, "SPECIFY A MINIMUM ALTITUDE?  (Y/N) ")))) {
    s.minimumAltitude =
        askNumber(n, 19, DIALOG_COLUMN, "MINIMUM ALTITUDE IN DEGREES = ", true, true,
                  [](float degrees) -> Refusal {
                    return degrees >= 0 && degrees <= 89 ? "" : "ALTITUDE IS 0 TO 89";
                  });
  }
  locate(n, 20, DIALOG_COLUMN);
  if (startsWithYes(answerText(promptLine(n, "SPECIFY A LIMITING MAGNITUDE? (Y/N) ")))) {
    // From the Sun's -27 to 100, which is no limit at all.
    s.limitingMagnitude = askNumber(
        n, 21, DIALOG_COLUMN, "LIMITING MAGNITUDE = ", true, true, [](float magnitude) -> Refusal {
          return magnitudeAccepted(magnitude) ? "" : MAGNITUDE_RANGE_REFUSAL;
        });
  }
  return true;
}

// The "SEARCHING" line, and the current object emptied of what the last one left.
void startSearching(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  o.kind = ObjectKind::None;
  locate(n, 23, DIALOG_COLUMN);
  printText(n, SEARCHING_TEXT);
  lineBreak(n);
  n.platform.console.flush();
  o.name2 = std::string(8, ' ');
  o.name3 = std::string(8, ' ');
  n.settings.catalogEpoch = 0;
  o.position.decDegreesText = "   ";
  o.position.decMinutes = 0;
}

// What the filters make of a line whose name matches.
enum class LineVerdict {
  Skipped,   // no usable place
  Rejected,  // below the minimum altitude or fainter than the limit
  Examined,  // to be taken in full
};

// The filters of one search with what is the same for every line made once. The sky clock
// stands still while lines are read; a result prompt may move it, so the altitudes are made
// again after one.
class LineFilters {
 public:
  LineFilters(Noctaris& n, const CatalogSearch& s)
      : n_(n), s_(s), bound_(altitudeBoundOf(n, s.minimumAltitude)) {
    renew();
  }
  void renew() {
    if (s_.minimumAltitude >= 0) altitudes_.emplace(n_, s_.minimumAltitude);
  }

  // With no text built. The declination is read first: a line the altitude bound rejects
  // from it alone needs of the right ascension only whether it is usable. The bound, whose
  // margin is far wider, takes the declination's estimate; every other test the value.
  LineVerdict verdict(std::string_view line) const {
    const FieldNumber dec =
        readFieldNumber(line, DEC_FIELD.first - 1, static_cast<size_t>(DEC_FIELD.width()));
    if (!dec.number()) return LineVerdict::Skipped;
    const double near = dec.estimate();
    const float epoch = catalogEpochOf(line);
    // Within 89.99 degrees of the equator the value lies in range too.
    const bool inRange = std::fabs(near) < 89.99;
    const bool below = inRange && (epoch == CATALOG_DEFAULT_EPOCH
                                       ? altitudeBoundRejectsAt2000(bound_, near)
                                       : altitudeBoundRejects(bound_, MeanPlace{0, near, epoch}));
    if (below && plainlyBelow(line, RA_FIELD.first - 1, RA_FIELD.width(), 23)) {
      return LineVerdict::Rejected;  // usable: from 0 to under 23 hours
    }
    const auto degrees = static_cast<float>(dec.value());
    if (!inRange && !(degrees >= -90 && degrees <= 90)) return LineVerdict::Skipped;
    const FieldReading ra = readNumberField(line, RA_FIELD);
    const auto hours = static_cast<float>(ra.value);
    if (!ra.number || !(hours >= 0 && hours < 24)) return LineVerdict::Skipped;
    if (below || (s_.limitingMagnitude < 100 && magnitudeRejects(s_, catalogMagnitude(line))) ||
        (altitudes_ && altitudes_->below({hours, degrees, epoch}))) {
      return LineVerdict::Rejected;
    }
    return LineVerdict::Examined;
  }

 private:
  Noctaris& n_;
  const CatalogSearch& s_;
  const AltitudeBound bound_;
  std::optional<CatalogAltitudes> altitudes_;
};

// Counts the next lines read (or passed over unread) from count on, asking the keyboard at
// the first of all and then every KEY_CHECK_LINES: true, with the key in s.menuKey, when one
// stops the search there.
bool keyStopsSearch(Noctaris& n, CatalogSearch& s, long& count, long lines) {
  const long end = count + lines;
  for (long at = (count + KEY_CHECK_LINES - 1) / KEY_CHECK_LINES * KEY_CHECK_LINES; at < end;
       at += KEY_CHECK_LINES) {
    s.menuKey = readKeyNow(n);
    if (!s.menuKey.empty()) {
      count = at + 1;
      return true;
    }
  }
  count = end;
  return false;
}

// Reads the catalogue to its end, to an accepted line that ends the search, or to a key.
//
// A line the filters reject only fills the current object until the next line with a
// matching name fills it again. So a rejected line is only tested, with no text built, and
// the last one is taken in full once the search is over, as examineCandidate takes it.
//
// The keyboard is asked once a line has been read, so never at the end of the file; a
// read error ends the search as the end of the file does.
void scanCatalog(Noctaris& n, CatalogSearch& s, InputFile& file) {
  std::string_view line;
  std::string lastRejected;
  bool rejectedLast = false;
  long count = 0;
  const LineNameTest names(s);
  LineFilters filters(n, s);
  s.menuKey.clear();
  // Lines no name can match are passed over unread, the keyboard still asked in time.
  LineReader lines(file, names.sieve(), KEY_CHECK_LINES - 1);
  bool more;
  while ((more = lines.next(line))) {
    if (keyStopsSearch(n, s, count, lines.passed() + 1)) break;
    if (!names.matches(line)) continue;
    const LineVerdict verdict = filters.verdict(line);
    if (verdict == LineVerdict::Skipped) {
      ++s.skippedLines;
      continue;
    }
    if (verdict == LineVerdict::Rejected) {
      lastRejected.assign(line);
      rejectedLast = true;
      continue;
    }
    rejectedLast = false;
    // A file cut short under the search may have given this line in part.
    if (file.failed()) break;
    examineCandidate(n, s, line);
    if (!s.searching) break;
    filters.renew();
  }
  // The lines passed over at the end are asked for as any others.
  if (!more) keyStopsSearch(n, s, count, lines.passed());
  if (rejectedLast) {
    loadCatalogRecord(n, lastRejected);
    if (s.minimumAltitude >= 0) updateAltAz(n);
  }
}

// What one pass over the catalogue learns of one of the texts "F" may search for.
struct HeldText {
  CatalogSearch probe;                     // the text as the search's
  bool held = false;                       // some line's name matches it
  std::optional<std::string> firstUsable;  // the first such line with a usable place
  long skipped = 0;                        // such lines before it without one
};

// "F" with more than one text it may search for: one pass finds, for each, whether a line
// holds it and its first line with a usable place. The first text held wins, with the line
// and the skipped lines a scan for it alone finds; the pass ends once the first text has its
// line, and a text after one held is no longer looked for.
void scanForFirstHeld(Noctaris& n, CatalogSearch& s, InputFile& file,
                      const std::vector<std::string>& texts) {
  std::vector<HeldText> held(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    held[i].probe.searchText = texts[i];
    held[i].probe.searchLength = static_cast<int>(texts[i].size());
  }
  std::vector<LineNameTest> names;
  names.reserve(held.size());
  for (const HeldText& h : held) names.emplace_back(h.probe);
  size_t live = held.size();  // the texts that may still win
  long count = 0;
  std::string_view line;
  LineReader lines(file);
  s.menuKey.clear();
  while (!held[0].firstUsable && lines.next(line)) {
    if (keyStopsSearch(n, s, count, 1)) return;
    for (size_t i = 0; i < live; ++i) {
      if (!names[i].matches(line)) continue;
      HeldText& h = held[i];
      h.held = true;
      live = i + 1;
      if (h.firstUsable) break;
      if (!catalogLinePlaceOf(line).usable) {
        ++h.skipped;
      } else if (!file.failed()) {  // a file cut short may have given this line in part
        h.firstUsable.emplace(line);
      }
      break;
    }
    if (file.failed()) break;
  }
  size_t chosen = held.size() - 1;
  for (size_t i = held.size(); i-- > 0;) {
    if (held[i].held) chosen = i;
  }
  s.searchText = texts[chosen];
  s.searchLength = static_cast<int>(s.searchText.size());
  s.skippedLines = held[chosen].skipped;
  if (held[chosen].firstUsable) examineCandidate(n, s, *held[chosen].firstUsable);
}

// The end of a search that no key stopped: nothing found, or no more matches after "N".
void reportSearchEnd(Noctaris& n, const CatalogSearch& s) {
  if (s.acceptedCount == 0) {
    drawScreen(n);
    showSkippedLines(n, s);
    locate(n, 18, DIALOG_COLUMN);
    n.currentObject.name1 = std::string(8, ' ');
    // Each piece is printed on its own, as the wrap rule takes it; an absent filter's are empty.
    const bool altitude = s.minimumAltitude >= 0, magnitude = s.limitingMagnitude < 100;
    beepPrintPause(
        n,
        {"OBJECT ", s.searchText, " NOT FOUND IN CATALOG", altitude ? " ABOVE ALTITUDE" : "",
         altitude ? plainForm(s.minimumAltitude) : "", altitude ? "DEGREES" : "",
         magnitude ? " BRIGHTER THAN MAG " : "", magnitude ? plainForm(s.limitingMagnitude) : ""},
        MessageLayout::CursorAfter);
  } else if (s.searching) {
    drawScreen(n);
    locate(n, 18, DIALOG_COLUMN);
    printText(n, "NO MORE MATCHES FOUND IN CATALOG                     ");
    lineBreak(n);
    showSkippedLines(n, s);
    messagePause(n);
  }
}

}  // namespace

std::string searchCatalog(Noctaris& n, bool findSingle, const ResultPromptCommands& commands) {
  CatalogSearch s;
  s.findSingle = findSingle;
  s.commands = commands;
  drawScreen(n);
  s.minimumAltitude = -90;
  s.searching = true;
  s.acceptedCount = 0;
  s.skippedLines = 0;
  s.limitingMagnitude = 100;

  std::unique_ptr<InputFile> file = n.platform.files.openReadPath(n.settings.catalogName);
  if (!file) {
    locate(n, 17, DIALOG_COLUMN);
    beepPrintPause(n, {"UNABLE TO OPEN CATALOG ", n.settings.catalogName});
    return {};
  }
  // Esc on an empty answer leaves before anything is searched or changed.
  bool asked = false;
  if (!askLeavable(n, [&] { asked = askSearch(n, s); }) || !asked) return {};
  const std::vector<std::string> texts =
      s.findSingle ? singleSearchTexts(n, s.typedText) : std::vector<std::string>{s.searchText};
  startSearching(n);
  if (texts.size() > 1) {
    scanForFirstHeld(n, s, *file, texts);
  } else {
    scanCatalog(n, s, *file);
  }
  if (!s.menuKey.empty()) return s.menuKey;
  // "F": after the catalogue and the name table, the comets and minor planets.
  if (s.findSingle && s.acceptedCount == 0 && findOrbitObject(n, s.typedText)) return {};
  reportSearchEnd(n, s);
  return {};
}

}  // namespace noctaris
