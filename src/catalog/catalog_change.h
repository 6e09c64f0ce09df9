#pragma once
// "C": make another catalogue file the current one (or accept a new name for a catalogue
// that the first "A" creates); "A": append the current object to the current catalogue.
#include "state/noctaris.h"

namespace noctaris {

void changeCatalog(Noctaris& n);

// Asks for the names and magnitude the object lacks, brings its position to the catalogue
// epoch for the line and back to the epoch of date after it. A failed write leaves the
// object's position exactly as it was.
void addToCatalog(Noctaris& n);

}  // namespace noctaris
