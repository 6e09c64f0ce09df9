#pragma once
// Whether a file is a catalogue at all: "C" refuses a text file (a README, a log) that would
// otherwise be read as lines of nonsense names at 0 h 0 degrees.
#include <string_view>

#include "platform/files.h"

namespace noctaris {

// Lines looked at: a catalogue with a few lines of notes at its top still passes.
inline constexpr int CATALOG_LAYOUT_LINES = 20;

// A line in the catalogue's layout: a number (sign, digits, a decimal point) in the right
// ascension's field (0 to 24 hours) and in the declination's (-90 to +90 degrees).
bool hasCatalogLayout(std::string_view line);

// True when one of the file's first CATALOG_LAYOUT_LINES non-blank lines has the layout, or
// the file has no non-blank line at all (a catalogue just created, empty).
bool looksLikeCatalog(InputFile& file);

}  // namespace noctaris
