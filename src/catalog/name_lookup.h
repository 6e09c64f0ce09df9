#pragma once
// "F" and the name table: a typed name that the table knows as an alias (OMEGA CEN, C80,
// ALPHA CEN) is searched as the catalogue name it stands for.
#include <optional>
#include <string>

#include "platform/files.h"
#include "state/name_table.h"

namespace noctaris {

// The table of the folder (NAMES.TXT beside FULL.CAT, in any letter case), otherwise the
// installed copy. False, with the table empty, when there is neither.
bool loadObserverNames(FileSystem& files, NameTable& table);

// The run's name table, read when first asked for and again only when a stamp of its file
// (the folder's or the installed one) has changed; null when there is none.
const NameTable* observerNamesOf(ObserverNames& names, FileSystem& files);

// The catalogue name the run's table gives for the typed text, or nothing when the text is
// no alias, or names itself, or there is no table.
std::optional<std::string> catalogNameFor(ObserverNames& names, FileSystem& files,
                                          const std::string& typed);

}  // namespace noctaris
