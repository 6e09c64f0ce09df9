/*
 * Answers questions about a scope type from one constant table. telescopeFamilyOf searches it;
 * comPortInUse and goToCommand build on that search, each with its own answer for a type that has
 * no row. Rows hold function pointers, so a caller can open a link or word a failure without
 * knowing the type.
 */
#include "mount/telescope_family.h"

#include <algorithm>

#include "mount/celestron_command.h"
#include "mount/indi_link.h"
#include "mount/nexstar_link.h"
#include "mount/one_shot_link.h"

namespace noctaris {
namespace {

constexpr int NO_TELESCOPE = 0;
constexpr const char* PRESS_A_KEY = "YOU MUST PRESS A KEY ON THE SCOPE BEFORE NEXT 'GOTO'";
constexpr auto SERIAL = MountConnection::SerialPort;

// A field that a row leaves out keeps its default from TelescopeFamily: types 1 to 3 neither
// follow a slew nor sync, and types 4 and 5 have a null goToCommand. Initializers must keep the
// order in which the struct declares its fields.
const TelescopeFamily FAMILIES[] = {
    // The first NexStars take the next GO-TO only after a key on the hand control.
    {.scopeType = 1,
     .connection = SERIAL,
     .dialogPlace = DialogPlace::OwnRow,
     .dialogLine = "1 = ORIGINAL CELESTRON NEXSTAR 60/80/114 OR NEXSTAR 4",
     .reminderAfterSlew = PRESS_A_KEY,
     .goToCommand = originalNexStarCommand,
     .open = openOneShotLink,
     .failureText = serialFailureText},
    {.scopeType = 2,
     .connection = SERIAL,
     .dialogPlace = DialogPlace::OwnRow,
     .dialogLine = "2 = CELESTRON NEXSTAR 5 or 8:",
     .goToCommand = nexStar5Command,
     .open = openOneShotLink,
     .failureText = serialFailureText},
    {.scopeType = 3,
     .connection = SERIAL,
     .dialogPlace = DialogPlace::OwnRow,
     .dialogLine = "3 = CELESTRON GPS-8, GPS-11, NEW N60/80/114/N4, OR ULTIMA-2K",
     .goToCommand = hexPairsCommand,
     .open = openOneShotLink,
     .failureText = serialFailureText},
    // Hand controllers that answer: NexStar+, StarSense, SynScan.
    {.scopeType = 4,
     .connection = SERIAL,
     .followsSlew = true,
     .syncs = true,
     .tellsClockAndSite = true,
     .dialogLine = "4 = NEXSTAR+ HC",
     .open = openNexStarLink,
     .failureText = serialFailureText},
    {.scopeType = 5,
     .connection = MountConnection::Network,
     .followsSlew = true,
     .syncs = true,
     .tellsClockAndSite = true,
     .dialogLine = "5 = INDI",
     .open = openIndiLink,
     .failureText = indiLinkFailureText},
};

}  // namespace

std::span<const TelescopeFamily> telescopeFamilies() {
  return FAMILIES;
}

const TelescopeFamily* telescopeFamilyOf(int scopeType) {
  const auto* found =
      std::find_if(std::begin(FAMILIES), std::end(FAMILIES),
                   [scopeType](const TelescopeFamily& f) { return f.scopeType == scopeType; });
  // Points into the constant table: valid for the whole run, never to be freed.
  return found == std::end(FAMILIES) ? nullptr : found;
}

// Any number but 0 counts, even one without a row: 9 is chosen, yet telescopeFamilyOf(9) is
// nullptr.
bool telescopeChosen(int scopeType) {
  return scopeType != NO_TELESCOPE;
}

// A type without a row, 0 included, counts as serial; only type 5 gives false.
bool comPortInUse(int scopeType) {
  const TelescopeFamily* family = telescopeFamilyOf(scopeType);
  return family == nullptr || family->connection == MountConnection::SerialPort;
}

std::string goToCommand(int scopeType, uint16_t raCount, uint16_t decCount) {
  const TelescopeFamily* family = telescopeFamilyOf(scopeType);
  // Types 4 and 5 have a row but a null pointer here, which must not be called.
  if (family == nullptr || family->goToCommand == nullptr) return {};
  return family->goToCommand(raCount, decCount);
}

}  // namespace noctaris
