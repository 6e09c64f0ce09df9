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

const NameTable* observerNamesOf(ObserverNames& names, FileSystem& files) {
  // Both stamps are taken before the table is read: a change made while it is read shows
  // as a change at the next look.
  const FileStamp folder = files.stampOf(NAME_TABLE_FILE);
  const FileStamp installed = files.installedStampOf(NAME_TABLE_FILE);
  if (!names.read || folder != names.folderStamp || installed != names.installedStamp) {
    names.found = loadObserverNames(files, names.table);
    names.folderStamp = folder;
    names.installedStamp = installed;
    names.read = true;
  }
  return names.found ? &names.table : nullptr;
}

std::optional<std::string> catalogNameFor(ObserverNames& names, FileSystem& files,
                                          const std::string& typed) {
  const NameTable* table = observerNamesOf(names, files);
  if (table == nullptr) return std::nullopt;
  std::optional<std::string> name = table->lookup(typed);
  if (name && *name == typed) return std::nullopt;
  return name;
}

}  // namespace noctaris
