#include "mount/telescope_family.h"

#include <algorithm>

#include "mount/indi_link.h"
#include "mount/nexstar_link.h"
#include "mount/one_shot_link.h"

namespace noctaris {
namespace {

constexpr const char* PRESS_A_KEY = "YOU MUST PRESS A KEY ON THE SCOPE BEFORE NEXT 'GOTO'";

const TelescopeFamily FAMILIES[] = {
    // The first NexStars take the next GO-TO only after a key on the hand control.
    {1, MountConnection::SerialPort, true, "1 = ORIGINAL CELESTRON NEXSTAR 60/80/114 OR NEXSTAR 4",
     PRESS_A_KEY, openOneShotLink, serialFailureText},
    {2, MountConnection::SerialPort, true, "2 = CELESTRON NEXSTAR 5 or 8:", nullptr,
     openOneShotLink, serialFailureText},
    {3, MountConnection::SerialPort, true,
     "3 = CELESTRON GPS-8, GPS-11, NEW N60/80/114/N4, OR ULTIMA-2K", nullptr, openOneShotLink,
     serialFailureText},
    // Hand controllers that answer: NexStar+, StarSense, SynScan (the dialog's row 20).
    {4, MountConnection::SerialPort, true, "4 = NEXSTAR+ HC", nullptr, openNexStarLink,
     serialFailureText},
    {5, MountConnection::Network, false, "5 = INDI", nullptr, openIndiLink, indiLinkFailureText},
};

}  // namespace

std::span<const TelescopeFamily> telescopeFamilies() {
  return FAMILIES;
}

const TelescopeFamily* telescopeFamilyOf(int scopeType) {
  const auto* found =
      std::find_if(std::begin(FAMILIES), std::end(FAMILIES),
                   [scopeType](const TelescopeFamily& f) { return f.scopeType == scopeType; });
  return found == std::end(FAMILIES) ? nullptr : found;
}

}  // namespace noctaris
