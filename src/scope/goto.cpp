#include "scope/goto.h"

#include <string>

#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "scope/goto_command.h"
#include "screen/screen_refresh.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int MESSAGE_ROW = 15;
constexpr float SUN_BODY_NUMBER = 0;

// The Sun needs a filter; only the whole answer Y goes on.
bool solarFilterConfirmed(Noctaris& n) {
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  beep(n);
  const std::string answer =
      promptLine(n, "DANGER! - DO YOU HAVE A PROPER SOLAR FILTER IN PLACE? >Y/N");
  if (upperCase(answerText(answer)) != "Y") return false;
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  printText(n, std::string(61, ' '));
  lineBreak(n);
  return true;
}

// Opens the port and sends "?", the 2-second pause and the command; false on any failure.
bool sendGoTo(Noctaris& n) {
  SerialPort& port = n.platform.serial;
  if (!port.open(n.settings.comPort)) return false;
  if (!port.write("?")) return false;
  messagePause(n, 2);
  const CurrentObject& object = n.currentObject;
  const uint16_t raCount = positionCount(rightAscensionCountValue(object));
  const uint16_t decCount = positionCount(declinationCountValue(object));
  return port.write(goToCommand(n.settings.scopeType, raCount, decCount));
}

}  // namespace

void gotoCurrentObject(Noctaris& n) {
  drawScreen(n);
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  const Settings& settings = n.settings;
  const CurrentObject& object = n.currentObject;
  if (const char* refusal = goToRefusal(settings, object)) {
    beep(n);
    printText(n, refusal);
    lineBreak(n);
    messagePause(n);
    return;
  }
  if (object.bodyNumber == SUN_BODY_NUMBER && !solarFilterConfirmed(n)) return;

  SerialPort& port = n.platform.serial;
  if (!sendGoTo(n)) {
    beep(n);
    printText(n, "UNABLE TO OPEN COM");
    printText(n, plainForm(static_cast<float>(settings.comPort)));
    lineBreak(n);
    messagePause(n);
    port.close();
    return;
  }
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  printText(n, "SLEWING TO OBJECT");
  lineBreak(n);
  messagePause(n);
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  printText(n, std::string(18, ' '));
  lineBreak(n);
  if (settings.scopeType == 1) {
    // The first NexStars take the next GO-TO only after a key on the hand control.
    promptLine(n, "YOU MUST PRESS A KEY ON THE SCOPE BEFORE NEXT 'GOTO'");
  }
  port.close();
}

}  // namespace noctaris
