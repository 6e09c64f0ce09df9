#pragma once
// The "G" command: a GO-TO of the current object through the link of the telescope family.
#include "state/noctaris.h"

namespace noctaris {

// Why a GO-TO cannot start, checked in this order: the port (1 to 4, for a family that uses
// one and for an unknown type), the scope type (a family of the table), an object selected,
// its position finite, the object above the horizon (an altitude of 0 or less is not
// visible). nullptr when it can go on. networkAddressGiven: type 6 goes over TCP, no port.
const char* goToRefusal(const Settings& settings, const CurrentObject& object,
                        bool networkAddressGiven = false);

// Checks goToRefusal and, for the Sun, that a solar filter is in place; then opens the
// family's link, tells it the position of date, shows "SLEWING TO OBJECT" and the family's
// reminder, and closes the link. A link that cannot be opened or told shows the family's
// failure text ("UNABLE TO OPEN COM n"); a slew the mount reports failed, its message.
void gotoCurrentObject(Noctaris& n);

}  // namespace noctaris
