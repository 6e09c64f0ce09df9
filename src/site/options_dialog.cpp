#include "site/options_dialog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/integer_conversions.h"
#include "base/number_forms.h"
#include "mount/telescope_family.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "site/home_file.h"
#include "site/site_ranges.h"
#include "ui/asking.h"
#include "ui/beep_print_pause.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"
#include "ui/yes_no.h"

namespace noctaris {
namespace {

constexpr int BLACK = 0;

// A failure to open, read or write a home file: the message is shown on the row of the
// question that named the file, then the dialog starts again at its first question.
struct Restart {
  int row;
  std::string message;  // followed by the home file's name, unless it names the file itself
  bool namesFile = false;
};
const Restart UNREADABLE{14, "UNABLE TO READ HOME FILE "};
const Restart UNSAVED{25, "UNABLE TO SAVE HOME FILE "};
// The row the save questions share, below the port question.
const int SAVE_ROW = 25;

Refusal minutesRefusal(float v) {
  return v >= 0 && v < 60 ? "" : "MINUTES ARE 0 TO BELOW 60";
}

// A latitude or a longitude: its degrees question, and its minutes question on the next row.
// The degrees carry the sign ("-0" for an angle under a degree), the minutes the magnitude.
struct AngleQuestions {
  int row;
  const char* degreesText;
  const char* minutesText;
  DegreesMinutes (*get)(const ObserverSite&);
  void (*set)(ObserverSite&, const DegreesMinutes&);
  Refusal (*degreesRefusal)(float);
  // The angle the two answers make, which a home file must be able to keep: a latitude of
  // 89.5 degrees and 40 minutes would be saved and then refused at every start.
  Refusal (*angleRefusal)(double degrees);
};

const AngleQuestions ANGLE_QUESTIONS[] = {
    {15, "ENTER DEGREES OF OBSERVER'S LATITUDE> ", "ENTER MINUTES OF LATITUDE> ", latitudeOf,
     setLatitude,
     [](float v) -> Refusal { return latitudeDegreesAccepted(v) ? "" : "LATITUDE IS -89 TO 89"; },
     [](double a) -> Refusal { return std::fabs(a) < 90 ? "" : "LATITUDE IS BELOW 90 DEGREES"; }},
    {17, "ENTER DEGREES OF OBSERVER'S LONGITUDE (EAST IS NEG)> ", "ENTER MINUTES OF LONGITUDE> ",
     longitudeOf, setLongitude,
     [](float v) -> Refusal {
       return longitudeDegreesAccepted(v) ? "" : "LONGITUDE IS -180 TO 180";
     },
     [](double a) -> Refusal { return longitudeAccepted(a) ? "" : "LONGITUDE IS -180 TO 180"; }},
};

const int HOURS_ROW = 19;
const char* const HOURS_TEXT = "HOURS EARLIER THAN GMT (POS IN WESTERN HEM)> ";
Refusal hoursRefusal(float v) {
  return hoursBehindGmtAccepted(v) ? "" : "HOURS ARE -14 TO 12";
}

std::string ask(Noctaris& n, int row, const std::string& prompt) {
  locate(n, row, DIALOG_COLUMN);
  return promptLine(n, prompt);
}

// A save question on the last row: no line break after it, which would scroll the screen.
std::string askOnLastRow(Noctaris& n, const std::string& prompt) {
  locate(n, SAVE_ROW, DIALOG_COLUMN);
  return promptLine(n, prompt, true, false);
}

// Names are matched as DOS matched them, whatever the letter case.
bool sameFileName(const std::string& a, const std::string& b) {
  return upperCase(a) == upperCase(b);
}

void loadOtherHomeFile(Noctaris& n) {
  locate(n, 13, DIALOG_COLUMN);
  printOverQuestions(n, {"ENTER NAME OF HOME FILE TO OPEN - LAST=", n.settings.homeFileName});
  lineBreak(n);
  n.settings.homeFileName = answerText(ask(n, 14, ""));
  std::string problem;
  if (!loadHomeFile(n, &problem)) {
    if (problem.empty()) throw UNREADABLE;
    // The name stays the home file's: keep what is there before a save replaces it.
    n.homeFileToKeep = n.settings.homeFileName;
    throw Restart{14, problem, true};
  }
  n.logHeaderWritten = false;
  n.lastLoggedName.reset();
}

// One site question, asked again at the same place until the answer is empty or a number
// in range: the accepted answer text, or "" for an empty answer (the value shown is kept).
// whole, when given, then judges the answer as it stands, the empty one too.
std::string askSiteQuestion(Noctaris& n, int row, const std::string& text,
                            Refusal (*refusal)(float), bool& settingsChanged,
                            const std::function<Refusal(const std::string&)>& whole = {}) {
  std::string answer;
  askUntilAccepted(n, row, DIALOG_COLUMN, text, true, true,
                   [&](const std::string& line) -> Refusal {
                     answer = answerText(line);
                     if (!answer.empty()) {
                       settingsChanged = true;
                       if (notANumber(answer)) return A_NUMBER_PLEASE;
                       Refusal reason = refusal(static_cast<float>(leadingNumber(answer)));
                       if (!reason.empty()) return reason;
                     }
                     return whole ? whole(answer) : "";
                   });
  return answer;
}

// The two questions of an angle offer the degrees and minutes as the panel shows them. Two
// empty answers keep the angle exactly as it was (its unrounded minutes); once either is
// typed, an empty answer to the other takes the value it offered. The minutes are asked
// again while the angle the two make is out of range.
void askAngle(Noctaris& n, const AngleQuestions& q, bool& settingsChanged) {
  const DegreesMinutes offered = shownDegreesMinutes(q.get(n.observerSite));
  const std::string degrees = askSiteQuestion(n, q.row, q.degreesText + degreesText(offered) + " ",
                                              q.degreesRefusal, settingsChanged);
  DegreesMinutes typed = offered;
  if (!degrees.empty()) {
    // +0.0f: a typed "-0" keeps its sign in the flag, not in a -0 that prints as 0.
    typed.degrees = static_cast<float>(leadingNumber(degrees)) + 0.0f;
    typed.negative = typedNegative(degrees);
  }
  const std::string minutes =
      askSiteQuestion(n, q.row + 1, q.minutesText + plainForm(roundedDecimal(offered.minutes, 1)),
                      minutesRefusal, settingsChanged, [&](const std::string& answer) -> Refusal {
                        if (degrees.empty() && answer.empty()) return "";
                        DegreesMinutes joined = typed;
                        if (!answer.empty())
                          joined.minutes = static_cast<float>(leadingNumber(answer));
                        return q.angleRefusal(angleOf(joined));
                      });
  if (degrees.empty() && minutes.empty()) return;
  if (!minutes.empty()) typed.minutes = static_cast<float>(leadingNumber(minutes));
  q.set(n.observerSite, typed);
}

void askHours(Noctaris& n, bool& settingsChanged) {
  float& hours = n.observerSite.hoursBehindGmt;
  const std::string answer =
      askSiteQuestion(n, HOURS_ROW, HOURS_TEXT + plainForm(hours), hoursRefusal, settingsChanged);
  if (!answer.empty()) hours = static_cast<float>(leadingNumber(answer));
}

Refusal portRefusal(float v) {
  return v >= 1 && v <= 4 ? "" : "PORT IS 1 TO 4";
}

// The port question offers the port in use, or COM1 when none of 1 to 4 is set; an empty
// answer takes the offer without counting as a change (nothing was typed). Text and ports
// other than 1 to 4 are refused with their reason.
void askPort(Noctaris& n, int row, bool& settingsChanged) {
  Settings& settings = n.settings;
  const bool valid = settings.comPort >= 1 && settings.comPort <= 4;
  const int16_t offered = valid ? settings.comPort : int16_t{1};
  const std::string answer = askSiteQuestion(
      n, row, "USE COM1 =1, COM2 =2, COM3 =3, COM4 =4? > " + plainForm(static_cast<float>(offered)),
      portRefusal, settingsChanged);
  settings.comPort = answer.empty() ? offered : roundToInt16(leadingNumber(answer));
}

}  // namespace

std::vector<std::string> scopeTypeRows() {
  constexpr size_t ROW_WIDTH = 71;  // from column 10
  constexpr const char* GAP = "   ";
  std::vector<std::string> rows{"SCOPE TYPE? 0 = NO 'GOTO' TELESCOPE"};
  std::vector<const char*> others;
  for (const TelescopeFamily& family : telescopeFamilies()) {
    if (family.dialogPlace == DialogPlace::OwnRow) {
      rows.push_back(family.dialogLine);
    } else {
      others.push_back(family.dialogLine);
    }
  }
  // Each of the others after the first row with room for it; the question's row keeps its
  // room for the answer.
  for (const char* line : others) {
    const size_t width = std::string(GAP).size() + std::string(line).size();
    size_t r = 0;
    while (r + 1 < rows.size() - 1 && rows[r].size() + width > ROW_WIDTH) ++r;
    rows[r] += GAP;
    rows[r] += line;
  }
  return rows;
}

namespace {

// The scope type question lists the families as scopeTypeRows lays them out from row 20,
// asked on the last row. The port question follows where the type uses one.
void askScopeAndPort(Noctaris& n, bool& settingsChanged) {
  Settings& settings = n.settings;
  const std::vector<std::string> rows = scopeTypeRows();
  int row = 20;
  // Printed as questions are, so that a restarted dialog blanks them with the rest.
  for (size_t i = 0; i + 1 < rows.size(); ++i, ++row) {
    locate(n, row, DIALOG_COLUMN);
    printOverQuestions(n, {rows[i]});
    lineBreak(n);
  }
  // The answer stays on its row: the port question stands on the next.
  locate(n, row, DIALOG_COLUMN);
  const std::string scope = answerText(
      promptLine(n, rows.back() + " > " + plainForm(static_cast<float>(settings.scopeType)), true,
                 true, true));
  if (!scope.empty()) {
    // No range check: an unknown type is stored, and the GO-TO command reports it.
    settings.scopeType = roundToInt16(leadingNumber(scope));
    settingsChanged = true;
  }
  if (comPortInUse(settings.scopeType, !n.lx200Address.empty())) {
    askPort(n, row + 1, settingsChanged);
  }
}

void save(Noctaris& n) {
  Settings& settings = n.settings;
  if (!startsWithYes(answerText(askOnLastRow(n, "SAVE THESE CHANGES? Y/N> ")))) return;
  if (!startsWithYes(answerText(askOnLastRow(n, "SAVE AS " + settings.homeFileName + ":Y/N > ")))) {
    settings.homeFileName = answerText(askOnLastRow(n, "ENTER NEW NAME OF FILE: "));
  }
  // A home file that failed to load is kept as <name>.OLD before the first save over it.
  if (!n.homeFileToKeep.empty() && sameFileName(n.homeFileToKeep, settings.homeFileName)) {
    if (!n.platform.files.keepCopy(n.homeFileToKeep, n.homeFileToKeep + ".OLD")) throw UNSAVED;
    n.homeFileToKeep.clear();
  }
  // Written beside the old file and renamed over it: a failed save leaves the old one.
  if (!n.platform.files.replaceFile(settings.homeFileName, homeFileLine(n))) throw UNSAVED;
}

// The background question names the two answers that change the colour.
std::string backgroundQuestion(float background) {
  if (background == BACKGROUND_RED) return "ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED";
  if (background == BACKGROUND_BLACK) return "ENTER 1 FOR RED BACKGROUND, 3 FOR NIGHT RED";
  return "ENTER 1 FOR RED BACKGROUND, 2 FOR BLACK BACKGROUND";
}

// Steps from the first question to the end; throws Restart on a file failure.
void dialogPass(Noctaris& n) {
  Settings& settings = n.settings;
  if (isExactlyYes(answerText(ask(n, 12, "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ")))) {
    loadOtherHomeFile(n);
  }
  settings.backgroundColor = knownBackground(settings.backgroundColor);
  bool settingsChanged = false;

  const double colour = answerNumber(ask(n, 14, backgroundQuestion(settings.backgroundColor)));
  if (colour == 1 || colour == 2 || colour == 3) {
    settings.backgroundColor = colour == 1   ? BACKGROUND_RED
                               : colour == 2 ? BACKGROUND_BLACK
                                             : BACKGROUND_NIGHT;
    settingsChanged = true;
  }

  for (const AngleQuestions& q : ANGLE_QUESTIONS) askAngle(n, q, settingsChanged);
  askHours(n, settingsChanged);
  followAngles(n.observerSite);

  askScopeAndPort(n, settingsChanged);
  if (settingsChanged) save(n);
}

}  // namespace

bool optionsDialogToItsEnd(Noctaris& n) {
  drawScreen(n);
  // The dialog's own text is on black whatever the screen was cleared with.
  const int background = static_cast<int>(n.settings.backgroundColor);
  n.platform.console.setColors(FOREGROUND_COLOR, BLACK, background);
  n.questionBackground = BLACK;
  // Esc on an empty answer leaves with the site and settings as they were, nothing saved.
  const ObserverSite siteBefore = n.observerSite;
  const Settings settingsBefore = n.settings;
  const bool logHeaderBefore = n.logHeaderWritten;
  const std::optional<std::string> lastLoggedBefore = n.lastLoggedName;
  LeaveOnEscape leaves(n);
  for (;;) {
    try {
      dialogPass(n);
      return true;
    } catch (const Restart& failure) {
      locate(n, failure.row, DIALOG_COLUMN);
      if (failure.namesFile) {
        beepPrintPause(n, {failure.message}, MessageLayout::OverQuestions);
      } else {
        beepPrintPause(n, {failure.message, n.settings.homeFileName}, MessageLayout::OverQuestions);
      }
      // The next pass starts on a dialog area holding nothing of this one.
      clearQuestions(n);
    } catch (const QuestionLeft&) {
      n.observerSite = siteBefore;
      n.settings = settingsBefore;
      n.logHeaderWritten = logHeaderBefore;
      n.lastLoggedName = lastLoggedBefore;
      return false;
    }
  }
}

void optionsDialog(Noctaris& n) {
  optionsDialogToItsEnd(n);
}

void reloadHomeFile(Noctaris& n) {
  std::string problem;
  if (loadHomeFile(n, &problem)) return;
  if (!problem.empty()) {
    // A file that is there but unreadable or not a home file: say so before the dialog, and
    // keep its bytes before a save replaces it.
    n.homeFileToKeep = n.settings.homeFileName;
    drawScreen(n);
    locate(n, 12, DIALOG_COLUMN);
    beep(n);
    printText(n, problem);
    messagePause(n);
  }
  optionsDialog(n);
}

}  // namespace noctaris
