#include "obslog/observing_log.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/constants.h"
#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/orbit_object.h"
#include "state/sky_update.h"
#include "ui/beep_print_pause.h"
#include "ui/prompt.h"
#include "ui/yes_no.h"

namespace noctaris {
namespace {

// Header line 3, and the line after an object line on the screen.
const std::string BLANK_LINE = "  ";

// A value rounded to one decimal on its decimal form, then in plain form: 45.26 -> " 45.3 ".
std::string oneDecimal(float value) {
  return plainForm(roundedDecimal(value, 1));
}

std::string headerLine1(const Noctaris& n) {
  const SkyClock& c = n.skyClock;
  return "OBSERVING NOTES WRITTEN " + c.dateText + " STARTING " + c.timeText +
         " LOCAL TIME, GMT= " + c.gmtText;
}

// A site angle as the panel shows it, in plain forms: "-33 ", the degree sign, " 52 ".
std::string siteAngle(const DegreesMinutes& angle) {
  const DegreesMinutes shown = shownDegreesMinutes(angle);
  return degreesText(shown) + " " + DEGREE_SIGN + oneDecimal(shown.minutes);
}

std::string headerLine2(const Noctaris& n) {
  const ObserverSite& s = n.observerSite;
  return "LOCATION FILE: " + n.settings.homeFileName + " LAT=" + siteAngle(latitudeOf(s)) +
         "' LONG=" + siteAngle(longitudeOf(s)) +
         "' GOTO SCOPE=" + plainForm(static_cast<float>(n.settings.scopeType));
}

std::string objectLine(const Noctaris& n) {
  const CurrentObject& o = n.currentObject;
  // Only a catalogue record knows its magnitude, and not when it holds 99; an unknown one is
  // logged blank (three blanks, the width of " 0 "), never as what an earlier catalogue
  // object left behind, nor as 0, which reads as a bright star.
  // A comet's or minor planet's is its magnitude at the moment, and the line carries the
  // epoch of its elements.
  const bool orbit = o.kind == ObjectKind::Orbit && o.orbit;
  const bool known = (o.kind == ObjectKind::Catalog || orbit) && o.magnitude != UNKNOWN_MAGNITUDE;
  return o.name1 + "  " + o.name2 + "  " + o.name3 + " ALTITUDE=" + oneDecimal(o.altitude) +
         DEGREE_SIGN + "  MAG=" + (known ? plainForm(o.magnitude) : "   ") +
         " LOCAL TIME=" + n.skyClock.timeText + (orbit ? " " + elementsEpochText(*o.orbit) : "");
}

void showLine(Noctaris& n, const std::string& text) {
  printText(n, text);
  lineBreak(n);
}

bool confirmedWithoutObject(Noctaris& n) {
  beep(n);
  showLine(n, "YOU HAVE NO OBJECT NOW");
  locate(n, 16, DIALOG_COLUMN);
  printText(n, "CONFIRM INTENTION TO ENTER NOTES (Y/N) ");
  return startsWithYes(answerText(promptLine(n)));
}

// The header block and the object line, as far as they are due. The flag and the name move
// on only once their lines are written, so a failed write is tried again by the next "O".
bool writeObjectBlock(Noctaris& n, OutputFile& log) {
  if (!n.logHeaderWritten) {
    const std::string line1 = headerLine1(n), line2 = headerLine2(n);
    showLine(n, line1);
    showLine(n, line2);
    showLine(n, BLANK_LINE);
    if (!(log.writeLine(line1) && log.writeLine(line2) && log.writeLine(BLANK_LINE))) {
      return false;
    }
    n.logHeaderWritten = true;
  }
  if (n.lastLoggedName != n.currentObject.name1) {
    const std::string line = objectLine(n);
    if (!log.writeLine(line)) return false;
    n.lastLoggedName = n.currentObject.name1;
    showLine(n, line);
    showLine(n, BLANK_LINE);
  }
  return true;
}

// Each typed line goes to the log as it stands; the empty line that ends them too. Esc on an
// empty line ends them as that empty line does.
bool writeNotes(Noctaris& n, OutputFile& log) {
  showLine(n, "INPUT TEXT - BLANK LINE EXITS >");
  LeaveOnEscape leaves(n);
  for (;;) {
    std::string line;
    try {
      line = promptLine(n, "> ", false);
    } catch (const QuestionLeft&) {
      lineBreak(n);
    }
    if (!log.writeLine(line)) return false;
    if (line.empty()) return true;
  }
}

// The message on a row of its own: row 21 when the log's lines have not reached it, else the
// row below the last one shown (the screen scrolls when that was the last row).
void cannotWrite(Noctaris& n) {
  Console& console = n.platform.console;
  if (console.cursorColumn() != 1) lineBreak(n);
  locate(n, std::max(21, console.cursorRow()), DIALOG_COLUMN);
  // Without a pause the menu's redraw would hide the message at once.
  beepPrintPause(n, {"CAN'T WRITE TO OBSERVING LOG " + n.settings.logFileName});
}

}  // namespace

void enterObservingNotes(Noctaris& n) {
  placeAtThisMoment(n);  // a body's place of this moment, not of the last minute
  drawScreen(n);
  locate(n, 15, DIALOG_COLUMN);
  const bool haveObject = n.currentObject.kind != ObjectKind::None;
  if (!haveObject && !confirmedWithoutObject(n)) return;
  locate(n, 16, 1);
  std::unique_ptr<OutputFile> log = n.platform.files.openAppendOverEndMark(n.settings.logFileName);
  if (!log) {
    cannotWrite(n);
    return;
  }
  bool ok = (!haveObject || writeObjectBlock(n, *log)) && writeNotes(n, *log);
  ok = log->close() && ok;
  if (!ok) cannotWrite(n);
}

}  // namespace noctaris
