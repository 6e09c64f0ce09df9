#pragma once
// Type 4: a hand controller that answers (Celestron NexStar+ and StarSense, Sky-Watcher
// SynScan), over COM Settings.comPort at 9600 baud 8N1. Each command is sent after what is
// left of earlier replies is thrown away, and its reply is waited for at most 3.5 s through
// the link's waiter, which watches the port and the keyboard. After any failure nothing more
// is sent.
#include <memory>
#include <string>

#include "mount/link_waiter.h"
#include "mount/mount_link.h"
#include "mount/nexstar_protocol.h"
#include "state/noctaris.h"

namespace noctaris {

// Opens the port; nullptr when it cannot (serialFailureText says why). The waiter passes the
// time of every wait for a reply, and outlives the link.
// Its commands are its own: there is none to encode.
std::unique_ptr<MountLink> openNexStarLink(Noctaris& n, LinkWaiter& waiter,
                                           GoToEncoder unused = nullptr);

// A text cut from the left to `width` characters, "..." standing for what is cut
// ("/dev/serial/by-id/usb-FTDI" at 12 is ".../usb-FTDI").
std::string cutFromLeft(const std::string& text, size_t width);

// The screen's words for the faults, at most 71 characters, the device cut from the left.
std::string noAnswerText(int comPort, const std::string& device);
std::string lostText(int comPort);
inline constexpr const char* UNEXPECTED_ANSWER = "UNEXPECTED ANSWER FROM THE TELESCOPE";
inline constexpr const char* NOT_ALIGNED =
    "TELESCOPE IS NOT ALIGNED - ALIGN IT WITH THE HAND CONTROL";
inline constexpr const char* CANNOT_SYNC = "THIS HAND CONTROL CANNOT SYNC";

// The line that says which of the controller's clock, site and hours from GMT differ from
// the program's ("HAND CONTROL: CLOCK 60M AHEAD, GMT+1 NOT GMT+0 - DST?"), at most 71
// characters; "" when none does.
std::string nexStarWarningText(const NexStarDifferences& d);

}  // namespace noctaris
