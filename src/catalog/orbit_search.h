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

// The lines of the elements file read so far on row 23, once a read takes over 0.2 s.
OrbitProgress orbitReadingProgress(Noctaris& n);

// What the first use of the elements file has to say about it (the lines it skipped, or
// why a file named on the command line could not be read), the first time it is asked
// for; "" when nothing, and at every later call.
std::string orbitsNoteOnce(Noctaris& n);

// An orbit chosen from a list made the current object as "F" takes it, its age said on
// row 18 (oldElementsMessage) with a pause when its elements are old at the moment.
void takeChosenOrbit(Noctaris& n, const OrbitalElements& elements);

}  // namespace noctaris
