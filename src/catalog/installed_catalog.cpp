#include "catalog/installed_catalog.h"

#include <string>

namespace noctaris {

void copyInstalledCatalog(Noctaris& n) {
  FileSystem& files = n.platform.files;
  const std::string& name = n.settings.defaultCatalogName;
  if (files.openRead(name)) return;  // the folder has its own
  std::string contents;
  // createFile never writes over a file of the name in any letter case.
  if (files.readInstalledFile(name, contents)) files.createFile(name, contents);
}

}  // namespace noctaris
