#include "solar_menu/solar_system.h"

#include <cmath>
#include <string>

#include "base/integer_conversions.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "sky/solar_system_body.h"
#include "state/sky_update.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int BODY_COUNT = SOLAR_SYSTEM_BODY_COUNT;

struct Body {
  const char* menuText;
  const char* name;  // 8 characters
};

// Indexed by the body number; 3 is the Moon, computed on its own (element row 3 is the Earth).
constexpr Body BODIES[BODY_COUNT] = {
    {"0 - SUN", "SUN     "},    {"1 - MERCURY", "MERCURY "}, {"2 - VENUS", "VENUS   "},
    {"3 - MOON", "MOON    "},   {"4 - MARS", "MARS    "},    {"5 - JUPITER", "JUPITER "},
    {"6 - SATURN", "SATURN  "}, {"7 - URANUS", "URANUS  "},  {"8 - NEPTUNE", "NEPTUNE "},
    {"9 - PLUTO", "PLUTO   "},
};

const std::string EIGHT_BLANKS(8, ' ');

void printBodyMenu(Noctaris& n) {
  locate(n, 13, 25);
  printText(n, "SELECT SOLAR SYSTEM OBJECT:");
  lineBreak(n);
  for (int i = 0; i < BODY_COUNT; ++i) {
    printText(n, std::string(31, ' ') + BODIES[i].menuText);
    if (i + 1 < BODY_COUNT) lineBreak(n);
  }
}

}  // namespace

namespace {

void askBody(Noctaris& n) {
  for (;;) {
    n.currentObject.kind = ObjectKind::SolarSystem;
    printBodyMenu(n);
    // An empty answer, or one that does not start with a number, is 0: the Sun.
    const double number = answerNumber(promptLine(n, "          "));
    if (number >= 0 && number < BODY_COUNT && number == std::floor(number)) {
      const int body = roundToInt(number);
      n.currentObject.name1 = BODIES[body].name;
      n.currentObject.bodyNumber = static_cast<float>(body);
      if (!computeSolarSystemBody(n)) {
        // The precise series of Pluto end with 2099: said, not done in silence.
        locate(n, 24, DIALOG_COLUMN);
        printText(n, "PLUTO AFTER 2099: THE BASIC MODEL IS USED");
        messagePause(n);
      }
      return;
    }
    beep(n);
  }
}

}  // namespace

void selectSolarSystemBody(Noctaris& n) {
  drawScreen(n);
  // Esc on an empty answer leaves with the object as it was.
  const CurrentObject before = n.currentObject;
  if (!askLeavable(n, [&] { askBody(n); })) n.currentObject = before;
}

}  // namespace noctaris
