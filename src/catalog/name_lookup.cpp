/*
 * Finds the catalogue name for typed text, rereading the name table on each call.
 */
#include "catalog/name_lookup.h"

namespace noctaris {

bool loadObserverNames(FileSystem& files, NameTable& table) {
  // A folder table that opens but fails while being read also falls back to the installed copy.
  if (loadNameTable(files, NAME_TABLE_FILE, table)) return true;
  std::string contents;
  if (!files.readInstalledFile(NAME_TABLE_FILE, contents)) return false;
  table = parseNameTable(contents);
  return true;
}

std::optional<std::string> catalogNameFor(FileSystem& files, const std::string& typed) {
  NameTable table;
  if (!loadObserverNames(files, table)) return std::nullopt;
  std::optional<std::string> name = table.lookup(typed);
  if (name && *name == typed) return std::nullopt;
  return name;
}

}  // namespace noctaris
