#include "goto/goto.h"

#include <memory>
#include <string>

#include "goto/slew_screen.h"
#include "mount/telescope_family.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "sky/body_numbers.h"
#include "state/sky_update.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"
#include "ui/yes_no.h"

namespace noctaris {
namespace {

constexpr int MESSAGE_ROW = 15;
constexpr int NO_CENTRING_ROW = 17;
constexpr const char* NO_CENTRING_KEYS =
    "NO CENTRING KEYS FOR THIS TELESCOPE - CENTRE IT WITH THE HAND CONTROL";

// The Sun needs a filter; only the whole answer Y goes on.
bool solarFilterConfirmed(Noctaris& n) {
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  beep(n);
  const std::string answer =
      promptLine(n, "DANGER! - DO YOU HAVE A PROPER SOLAR FILTER IN PLACE? >Y/N");
  if (!isExactlyYes(answerText(answer))) return false;
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  printText(n, std::string(61, ' '));
  lineBreak(n);
  return true;
}

// Each line of the text from the cursor's row at column 10 (the first where the cursor is).
void showFailure(Noctaris& n, const std::string& text) {
  beep(n);
  size_t start = 0;
  for (bool first = true;; first = false) {
    const size_t end = text.find('\n', start);
    if (!first) locate(n, n.platform.console.cursorRow(), DIALOG_COLUMN);
    printText(n, text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    lineBreak(n);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  messagePause(n);
}

}  // namespace

const char* goToRefusal(const Settings& settings, const CurrentObject& object,
                        bool networkAddressGiven) {
  if (!telescopeChosen(settings.scopeType))
    return "NO TELESCOPE CHOSEN - SET THE SCOPE TYPE WITH L";
  if (comPortInUse(settings.scopeType, networkAddressGiven) &&
      (settings.comPort < 1 || settings.comPort > 4)) {
    return "NO VALID COM PORT DEFINED";
  }
  // A type this program does not know is refused, so nothing is opened and no slew is
  // claimed.
  if (telescopeFamilyOf(settings.scopeType) == nullptr) return "NO VALID SCOPE TYPE DEFINED";
  if (object.kind == ObjectKind::None) return "NO OBJECT SELECTED";
  if (!isFinitePosition(object.position)) return "OBJECT POSITION IS NOT KNOWN";
  if (!(object.altitude > 0)) return "OBJECT IS NOT VISIBLE";
  return nullptr;
}

void gotoCurrentObject(Noctaris& n) {
  placeAtThisMoment(n);  // a body's place of this moment, not of the last minute
  drawScreen(n);
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  const CurrentObject& object = n.currentObject;
  if (const char* refusal = goToRefusal(n.settings, object, !n.lx200Address.empty())) {
    showFailure(n, refusal);
    return;
  }
  if (object.bodyNumber == SUN_BODY && !solarFilterConfirmed(n)) return;

  const TelescopeFamily& family = *telescopeFamilyOf(n.settings.scopeType);
  // The panel's clock keeps running while the link waits for its mount.
  // While a slew is followed the sky chart may take the screen, and this over.
  std::function<void()> eachSecond = [&n] { refreshStatus(n); };
  LinkWaiter waiter(n.platform, [&eachSecond] { eachSecond(); });
  std::unique_ptr<MountLink> link = family.open(n, waiter, family.goToCommand);
  if (!link) {
    showFailure(n, family.failureText(n));
    return;
  }
  if (family.followsSlew) {
    followSlew(n, *link, family.failureText(n), eachSecond, &waiter);
    return;
  }
  if (!link->goTo(object.position)) {
    showFailure(n, family.failureText(n));
    link->close();
    return;
  }
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  printText(n, "SLEWING TO OBJECT");
  // A family told once has no centring keys on this screen.
  locate(n, NO_CENTRING_ROW, DIALOG_COLUMN);
  printText(n, NO_CENTRING_KEYS);
  lineBreak(n);
  messagePause(n);
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  printText(n, std::string(18, ' '));
  lineBreak(n);
  const SlewStatus status = link->poll();
  if (status.state == SlewState::Failed) {
    locate(n, MESSAGE_ROW, DIALOG_COLUMN);
    showFailure(n, status.message);
  } else if (family.reminderAfterSlew != nullptr) {
    locate(n, MESSAGE_ROW + 1, DIALOG_COLUMN);
    promptLine(n, family.reminderAfterSlew);
  }
  link->close();
}

}  // namespace noctaris
