#pragma once
// The home file: the observer's site and the program's settings between runs, one line of
// seven numbers (latitude and longitude in radians, hours behind GMT, background colour,
// scope type, serial port, a spare value).
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "state/noctaris.h"

namespace noctaris {

// A home file that could not be read: what() tells why, as the user is told ("3 OF 7 NUMBERS",
// "ITEM 2 IS NOT A NUMBER"); readFailed when the file itself could not be read.
struct HomeFileUnreadable : std::runtime_error {
  explicit HomeFileUnreadable(const std::string& why, bool readFailed = false)
      : std::runtime_error(why), readFailed(readFailed) {}
  bool readFailed;
};

// Reads the home file named by Settings.homeFileName. Returns false when it cannot be opened
// or read (the caller then runs the options dialog). A file that is there but cannot be read
// or is not a home file sets problem to the message that says so ("UNABLE TO READ NX.HOM:
// Permission denied", "NX.HOM IS NOT A HOME FILE: 3 OF 7 NUMBERS"); a missing one leaves it
// empty.
bool loadHomeFile(Noctaris& n, std::string* problem = nullptr);

// The message for a home file that exists but failed to load (the reason from the file
// system, or the exception the reader threw).
std::string homeFileProblem(const std::string& name, const std::string& systemReason);
std::string homeFileProblem(const std::string& name, const HomeFileUnreadable& failure);

// Reads seven number items from an open home file into the site and settings, then derives
// the degrees and minutes. Throws HomeFileUnreadable when the file ends early, an item holds
// no number or one that is not finite as a single, the bytes are not text, or the latitude,
// longitude or hours behind GMT lie outside what the options dialog accepts; nothing is
// changed then.
void readHomeFileValues(Noctaris& n, InputFile& file);

// The home file line: seven single-precision values in plainForm, in zones of 14 columns,
// ended by CR LF.
std::string homeFileLine(const Noctaris& n);

// The angle of the radians as whole degrees with the sign and unrounded minutes of the
// magnitude: -33.87 degrees is -33 52.2'. A display carries minutes that round to 60.0 into
// the next degree (shownDegreesMinutes); the fields keep them as they are.
DegreesMinutes splitDegrees(float radians);

}  // namespace noctaris
