#pragma once
// A new observing folder gets the installed catalogue.
#include "state/noctaris.h"

namespace noctaris {

// When the current folder has no file of the default catalogue's name (in any letter case)
// and the program's installed copy exists, copies it into the folder. When the copy cannot
// be made (a read-only folder) nothing changes.
void copyInstalledCatalog(Noctaris& n);

}  // namespace noctaris
