#pragma once
// The telescope families, one row each: what a family's link goes through, what the options
// dialog shows and asks for it, how a link is opened, and the reminder after a slew. Adding a
// family is a row in telescope_family.cpp, its link's file and the dialog line.
#include <cstdint>
#include <memory>
#include <span>

#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

// What a family's link goes through: the serial port of Settings.comPort, or the platform's
// network service (Platform.network).
enum class MountConnection { SerialPort, Network };

struct TelescopeFamily {
  int16_t scopeType;  // Settings.scopeType and the dialog's answer
  MountConnection connection;
  bool asksForComPort;  // the dialog asks "USE COM1 =1, ..." for it
  const char*
      dialogLine;  // the dialog's line for the family, "1 = ..." (the last is asked with " > ")
  // Shown as a question after the slew message, or nullptr.
  const char* reminderAfterSlew;
  // Opens a link after its checks; nullptr when it cannot (nothing is left open then).
  std::unique_ptr<MountLink> (*open)(Noctaris& n);
  // The message when the link cannot be opened or told to slew ("UNABLE TO OPEN COM 2").
  std::string (*failureText)(const Noctaris& n);
};

// Every family, in the order of the dialog.
std::span<const TelescopeFamily> telescopeFamilies();

// The family of a scope type, or nullptr (0, no telescope, has none).
const TelescopeFamily* telescopeFamilyOf(int scopeType);

}  // namespace noctaris
