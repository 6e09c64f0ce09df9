#include "site/options_dialog.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "base/constants.h"
#include "base/integer_conversions.h"
#include "base/number_forms.h"
#include "mount/telescope_family.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "site/home_file.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int BLACK = 0;
constexpr int RED = 4;

// A failure to open, read or write a home file: the message is shown on the row of the
// question that named the file, then the dialog starts again at its first question.
struct Restart {
  int row;
  const char* message;
};
const Restart UNREADABLE{14, "UNABLE TO READ HOME FILE "};
const Restart UNSAVED{24, "UNABLE TO SAVE HOME FILE "};

struct SiteQuestion {
  int row;
  const char* text;
  float ObserverSite::*field;
  bool showRounded;  // minutes: shown rounded to one decimal, as a double
  bool (*accepts)(float);
};

const SiteQuestion SITE_QUESTIONS[] = {
    {15, "ENTER DEGREES OF OBSERVER'S LATITUDE> ", &ObserverSite::latitudeDegrees, false,
     [](float v) { return v > -90 && v < 90; }},
    {16, "ENTER MINUTES OF LATITUDE> ", &ObserverSite::latitudeMinutes, true,
     [](float v) { return v >= 0 && v < 60; }},
    {17, "ENTER DEGREES OF OBSERVER'S LONGITUDE (EAST IS NEG)> ", &ObserverSite::longitudeDegrees,
     false, [](float v) { return v >= -180 && v <= 180; }},
    {18, "ENTER MINUTES OF LONGITUDE> ", &ObserverSite::longitudeMinutes, true,
     [](float v) { return v >= 0 && v < 60; }},
    {19, "HOURS EARLIER THAN GMT (POS IN WESTERN HEM)> ", &ObserverSite::hoursBehindGmt, false,
     // From -14 (Kiribati, 14 hours ahead of GMT) to 12 west.
     [](float v) { return v >= -14 && v <= 12; }},
};

std::string ask(Noctaris& n, int row, const std::string& prompt) {
  locate(n, row, DIALOG_COLUMN);
  return promptLine(n, prompt);
}

bool firstIsYes(const std::string& answer) {
  const std::string upper = upperCase(answer);
  return !upper.empty() && upper[0] == 'Y';
}

void loadOtherHomeFile(Noctaris& n) {
  locate(n, 13, DIALOG_COLUMN);
  printOverQuestions(n, {"ENTER NAME OF HOME FILE TO OPEN - LAST=", n.settings.homeFileName});
  lineBreak(n);
  n.settings.homeFileName = answerText(ask(n, 14, ""));
  try {
    std::unique_ptr<InputFile> file = n.platform.files.openRead(n.settings.homeFileName);
    if (!file) throw UNREADABLE;
    readHomeFileValues(n, *file);
  } catch (const HomeFileUnreadable&) {
    throw UNREADABLE;
  }
  n.lastLoggedName.clear();
}

// One site question, asked again at the same place until the answer is empty or in range.
void askSiteQuestion(Noctaris& n, const SiteQuestion& q, bool& settingsChanged) {
  float& field = n.observerSite.*q.field;
  for (;;) {
    const std::string shown =
        q.showRounded ? plainForm(roundedDecimal(field, 1)) : plainForm(field);
    const std::string answer = answerText(ask(n, q.row, q.text + shown));
    if (answer.empty()) return;
    settingsChanged = true;
    const auto value = static_cast<float>(leadingNumber(answer));
    if (q.accepts(value)) {
      field = value;
      return;
    }
    beep(n);
  }
}

// The first serial families have a row each from row 21 and the question is asked on the
// last of them; the families added since stand on row 20 after "0 = NO 'GOTO' TELESCOPE", so
// no row below moves. The port question follows for a family that uses a serial port (and for
// no telescope or an unknown type, as the port is kept in the home file all the same).
constexpr size_t FAMILIES_ON_OWN_ROWS = 3;

void askScopeAndPort(Noctaris& n, bool& settingsChanged) {
  Settings& settings = n.settings;
  const std::span<const TelescopeFamily> families = telescopeFamilies();
  const std::span<const TelescopeFamily> ownRows =
      families.first(std::min(FAMILIES_ON_OWN_ROWS, families.size()));
  std::string firstRow = "SCOPE TYPE? 0 = NO 'GOTO' TELESCOPE";
  for (const TelescopeFamily& later : families.subspan(ownRows.size())) {
    firstRow += std::string("  ") + later.dialogLine;
  }
  locate(n, 20, DIALOG_COLUMN);
  printText(n, firstRow);
  lineBreak(n);
  int row = 21;
  for (size_t i = 0; i + 1 < ownRows.size(); ++i, ++row) {
    locate(n, row, DIALOG_COLUMN);
    printText(n, ownRows[i].dialogLine);
    lineBreak(n);
  }
  const std::string scope = answerText(ask(n, row,
                                           std::string(ownRows.back().dialogLine) + " > " +
                                               plainForm(static_cast<float>(settings.scopeType))));
  if (!scope.empty()) {
    // No range check: an unknown type is stored, and the GO-TO command reports it.
    settings.scopeType = roundToInt16(leadingNumber(scope));
    settingsChanged = true;
  }
  const TelescopeFamily* family = telescopeFamilyOf(settings.scopeType);
  if (family != nullptr && !family->asksForComPort) return;
  const double port = answerNumber(ask(n, row + 1,
                                       "USE COM1 =1, COM2 =2, COM3 =3, COM4 =4? > " +
                                           plainForm(static_cast<float>(settings.comPort))));
  if (port != 0) {
    settings.comPort = roundToInt16(port);
    settingsChanged = true;
  }
}

void save(Noctaris& n) {
  Settings& settings = n.settings;
  if (!firstIsYes(answerText(ask(n, 24, "SAVE THESE CHANGES? Y/N> ")))) return;
  if (!firstIsYes(answerText(ask(n, 24, "SAVE AS " + settings.homeFileName + ":Y/N > ")))) {
    settings.homeFileName = answerText(ask(n, 24, "ENTER NEW NAME OF FILE: "));
  }
  // Written beside the old file and renamed over it: a failed save leaves the old one.
  if (!n.platform.files.replaceFile(settings.homeFileName, homeFileLine(n))) throw UNSAVED;
}

// Steps from the first question to the end; throws Restart on a file failure.
void dialogPass(Noctaris& n) {
  Settings& settings = n.settings;
  ObserverSite& site = n.observerSite;
  if (upperCase(answerText(ask(n, 12, "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > "))) == "Y") {
    loadOtherHomeFile(n);
  }
  if (settings.backgroundColor != 0) settings.backgroundColor = RED;
  bool settingsChanged = false;

  const double colour =
      answerNumber(ask(n, 14,
                       settings.backgroundColor == RED ? "ENTER 2 FOR BLACK BACKGROUND"
                                                       : "ENTER 1 FOR RED BACKGROUND"));
  if (colour == 1 || colour == 2) {
    settings.backgroundColor = colour == 1 ? RED : BLACK;
    settingsChanged = true;
  }

  for (const SiteQuestion& q : SITE_QUESTIONS) askSiteQuestion(n, q, settingsChanged);
  site.latitudeRadians = static_cast<float>(
      (double(site.latitudeDegrees) + double(site.latitudeMinutes) / 60) / double(DEG_PER_RAD));
  site.longitudeRadians = static_cast<float>(
      (double(site.longitudeDegrees) + double(site.longitudeMinutes) / 60) / double(DEG_PER_RAD));

  askScopeAndPort(n, settingsChanged);
  if (settingsChanged) save(n);
}

}  // namespace

void optionsDialog(Noctaris& n) {
  drawScreen(n);
  // The dialog's own text is on black whatever the screen was cleared with.
  const int background = static_cast<int>(n.settings.backgroundColor);
  n.platform.console.setColors(FOREGROUND_COLOR, BLACK, background);
  for (;;) {
    try {
      dialogPass(n);
      return;
    } catch (const Restart& failure) {
      locate(n, failure.row, DIALOG_COLUMN);
      beep(n);
      printOverQuestions(n, {failure.message, n.settings.homeFileName});
      messagePause(n);
    }
  }
}

void reloadHomeFile(Noctaris& n) {
  if (!loadHomeFile(n)) optionsDialog(n);
}

}  // namespace noctaris
