#pragma once
// The first Celestron families (types 1 to 3): one GO-TO command over the serial port and
// nothing read back.
#include <memory>

#include "mount/link_waiter.h"
#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

// Opens COM Settings.comPort; nullptr when it cannot. The link's goTo sends "?", lets 2
// seconds pass (the waiter's pause, which a key ends) and sends the encoder's command; its
// poll reports the slew done at once; it can neither stop nor sync; close closes the port.
std::unique_ptr<MountLink> openOneShotLink(Noctaris& n, LinkWaiter& waiter, GoToEncoder encoder);

// "UNABLE TO OPEN COM" and the port number; when the port names its device and the system
// said why, a second line (after a line feed) with both and where to read more:
// "/dev/ttyUSB0: Permission denied - see README, serial ports", at most 71 characters, a
// long device path cut from the left.
std::string serialFailureText(const Noctaris& n);

}  // namespace noctaris
