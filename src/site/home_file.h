#pragma once
// The home file: the observer's site and the program's settings between runs, one line of
// seven numbers (latitude and longitude in radians, hours behind GMT, background colour,
// scope type, serial port, a spare value).
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "state/noctaris.h"

namespace noctaris {

// A home file that could not be read: too few numbers, a number that is not finite, or
// bytes that no text file holds.
struct HomeFileUnreadable : std::runtime_error {
  HomeFileUnreadable() : std::runtime_error("home file unreadable") {}
};

// Reads the home file named by Settings.homeFileName. Returns false when it cannot be opened
// or read (the caller then runs the options dialog).
bool loadHomeFile(Noctaris& n);

// Reads seven number items from an open home file into the site and settings, each field
// replaced as soon as its number is read, then derives the degrees and minutes. Throws
// HomeFileUnreadable when the file ends early or holds a bad number; the degrees and
// minutes are then left as they were.
void readHomeFileValues(Noctaris& n, InputFile& file);

// The home file line: seven single-precision values in plainForm, in zones of 14 columns,
// ended by CR LF.
std::string homeFileLine(const Noctaris& n);

// The angle of the radians as whole degrees with the sign and unrounded minutes of the
// magnitude: -33.87 degrees is -33 52.2'. A display carries minutes that round to 60.0 into
// the next degree (shownDegreesMinutes); the fields keep them as they are.
DegreesMinutes splitDegrees(float radians);

}  // namespace noctaris
