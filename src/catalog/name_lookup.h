#pragma once
// "F" and the name table: a typed name that the table knows as an alias (OMEGA CEN, C80,
// ALPHA CEN) is searched as the catalogue name it stands for.
#include <optional>
#include <string>

#include "catalog/name_table.h"
#include "platform/files.h"

namespace noctaris {

// The table of the folder (NAMES.TXT beside FULL.CAT, in any letter case), otherwise the
// installed copy. False, with the table empty, when there is neither.
bool loadObserverNames(FileSystem& files, NameTable& table);

// The catalogue name the table (loaded afresh) gives for the typed text, or nothing when the
// text is no alias, or names itself, or there is no table.
std::optional<std::string> catalogNameFor(FileSystem& files, const std::string& typed);

}  // namespace noctaris
