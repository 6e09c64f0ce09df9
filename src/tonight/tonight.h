#pragma once
// The tonight command: for the current object and the site, in local time, the night the
// clock is in (local noon to the next noon): rise, transit and set, the Sun and twilight,
// the Moon, the dark hours with the object high, and on a second page the altitude chart.
#include "sky/night_events.h"
#include "state/noctaris.h"

namespace noctaris {

// The main menu's key for it: N, for night. No other command uses it, and its extended-key twin is
// Alt-F7 (scan code 110, "n", upper-cased), which opens only this screen: it changes
// nothing, and any key returns.
inline constexpr char TONIGHT_KEY = 'N';
// Its menu line, from the menu's indent on (row 25, the one row the menu leaves free).
inline constexpr const char* TONIGHT_MENU_LINE =
    "N   - TONIGHT: RISE, TRANSIT, SET, TWILIGHT AND MOON";

// The first page below the running panel; Space shows the chart, any other key returns.
// On the chart any key returns.
void showTonight(Noctaris& n);

// What the command shows, for the state as it stands (no clock reading): the night of the
// clock's local date and time and the current object.
Tonight tonightOfState(const Noctaris& n);

}  // namespace noctaris
