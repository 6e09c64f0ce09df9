#pragma once
// Scope type 5: a mount behind an INDI server (Noctaris.indi names the server and the device),
// as a MountLink over the INDI client. Positions go as RA hours and DEC degrees of date; the
// mount's site and clock are read, never written.
#include <memory>
#include <string>

#include "mount/indi_mount.h"
#include "mount/link_waiter.h"
#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

// Connects to the server, finds and connects the device and refuses a parked mount; nullptr
// when any of it fails, with the reason in Noctaris.mountFailure (and nothing left open).
// Waits for the server go through the waiter's quiet wait on the connection, which outlives
// the link. The GO-TO goes as numbers: there is no command to encode.
std::unique_ptr<MountLink> openIndiLink(Noctaris& n, LinkWaiter& waiter,
                                        GoToEncoder unused = nullptr);

// The reason the last INDI link failed, as the "G" screen shows it ("UNABLE TO REACH THE INDI
// SERVER localhost:7624"), at most 71 characters.
std::string indiLinkFailureText(const Noctaris& n);

// One line, at most 71 characters, saying where the mount's clock (more than 2 minutes from
// the machine's UTC), site (more than 1' from the home file's) or hours from GMT (its UTC
// offset against the home file's hours behind GMT) differ from the program's:
// "INDI MOUNT: CLOCK 60M AHEAD, SITE 12' OFF, GMT+1 NOT GMT+0"; "" when they agree or the
// mount tells neither. The mount's are never written: that is for its own software.
std::string indiClockAndSiteWarning(const Noctaris& n, const IndiSiteClock& mount);

}  // namespace noctaris
