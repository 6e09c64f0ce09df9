#pragma once
// The telescope families, one row each: what a family can do, what the options dialog shows
// and asks for it, how a link is opened, and the reminder after a slew. Adding a family is a
// row in telescope_family.cpp and its link's file.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "mount/family_abilities.h"
#include "mount/link_waiter.h"
#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

// What a family's link goes through: the serial port of Settings.comPort (the dialog asks for
// it and the panel shows it), or the platform's network service (Platform.network).
enum class MountConnection { SerialPort, Network };

// Where the options dialog lists a family: on a row of its own from row 21, the scope type
// asked on the last of these; or after "0 = NO 'GOTO' TELESCOPE" on row 20, so that no row
// below moves.
enum class DialogPlace { OwnRow, AfterNoTelescope };

// A row: what the dialog and the panel show, and what the family can do. What a row leaves
// out, its family cannot do.
struct TelescopeFamily {
  int16_t scopeType = 0;  // Settings.scopeType and the dialog's answer
  MountConnection connection = MountConnection::SerialPort;
  // Answers back: the "G" progress screen follows its slew (MountLink::poll), and any key
  // stops it. Otherwise the family is told once and never heard from.
  bool followsSlew = false;
  // Can be told where it points after a slew (a link may still refuse: syncRefusal).
  bool syncs = false;
  // Can tell its own clock and site (MountLink::mountClock, mountSite).
  bool tellsClockAndSite = false;
  DialogPlace dialogPlace = DialogPlace::AfterNoTelescope;
  const char* dialogLine = "";  // "1 = ..."; the last of the own rows is asked with " > "
  // Shown as a question after the slew message, or nullptr.
  const char* reminderAfterSlew = nullptr;
  // A one-shot family's command; nullptr for a family whose link builds its own.
  GoToEncoder goToCommand = nullptr;
  // Opens a link after its checks, given the row's goToCommand; nullptr when it cannot
  // (nothing is left open then). The waiter passes the time while the link waits for its
  // mount, and outlives the link.
  std::unique_ptr<MountLink> (*open)(Noctaris& n, LinkWaiter& waiter,
                                     GoToEncoder goToCommand) = nullptr;
  // The message when the link cannot be opened or told to slew ("UNABLE TO OPEN COM 2").
  std::string (*failureText)(const Noctaris& n) = nullptr;
};

// Every family, in the order of the dialog.
std::span<const TelescopeFamily> telescopeFamilies();

// The family of a scope type, or nullptr (0, no telescope, has none).
const TelescopeFamily* telescopeFamilyOf(int scopeType);

// The GO-TO command of a one-shot family's scope type; empty for any other type.
std::string goToCommand(int scopeType, uint16_t raCount, uint16_t decCount);

}  // namespace noctaris
