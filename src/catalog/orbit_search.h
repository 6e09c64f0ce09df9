#pragma once
// "F" for a comet or minor planet of the elements file, when the catalogue has no such name.
#include <string>

#include "state/noctaris.h"

namespace noctaris {

// findOrbitObject
//   The orbit the typed text names (findOrbit) becomes the current object, its elements
//   read again from their line. The file is read into its index at the first use, with the
//   lines counted on row 23 once that takes over 0.2 s; that first use also says, once, how
//   many lines were skipped, or why a file named on the command line could not be read.
//   Elements old at the moment say so on row 18 (oldElementsMessage), with a pause.
//   Returned (function value): true when an orbit was taken
bool findOrbitObject(Noctaris& n, const std::string& typed);

}  // namespace noctaris
