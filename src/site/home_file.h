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

// Angle in degrees as whole degrees (the floor) and minutes counted upward: -33.87 degrees
// is -34 degrees 7.8 minutes. Minutes that would show as 60.0 become the next degree and 0
// minutes (-117 59.99' is -116 0').
void splitDegrees(float radians, float& degrees, float& minutes);

}  // namespace noctaris
