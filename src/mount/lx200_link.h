#pragma once
// Type 6: a mount of the LX200 family (Meade's Autostar and LX200, OnStep, TeenAstro,
// 10Micron, ...) on COM Settings.comPort at 9600 baud 8N1, or over TCP when an address was
// given (--lx200 HOST[:PORT], a mount on Wi-Fi). Places of date. Every reply is waited for
// through the link's waiter within its limit; after any failure nothing more is sent.
#include <memory>
#include <string>

#include "mount/indi_mount.h"
#include "mount/link_waiter.h"
#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

// OnStep's port, the usual one of LX200 mounts on Wi-Fi.
inline constexpr int LX200_DEFAULT_PORT = 9999;

// "HOST", "HOST:PORT" or "[IPv6]:PORT" with LX200_DEFAULT_PORT when none is given; false
// for an empty host or a port not 1 to 65535.
bool parseLx200Address(const std::string& text, IndiServerAddress& address);

// Opens the port or the connection; nullptr when it cannot (lx200FailureText says why).
std::unique_ptr<MountLink> openLx200Link(Noctaris& n, LinkWaiter& waiter,
                                         GoToEncoder unused = nullptr);
// "UNABLE TO OPEN COM2" (with the port's reasons) or "UNABLE TO REACH THE TELESCOPE AT
// HOST:PORT".
std::string lx200FailureText(const Noctaris& n);

}  // namespace noctaris
