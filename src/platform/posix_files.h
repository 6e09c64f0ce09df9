#pragma once
// Files in the current folder, through the replaceable system calls.
#include <string>

#include "platform/files.h"

namespace noctaris {

// The name to use for a file: the exact name when it exists, otherwise the one entry of the
// folder whose name differs only in letter case, otherwise the name as given. Empty when
// the name cannot name a file of the current folder (empty, ".", "..", a "/" or a NUL).
std::string resolveFileName(const std::string& name);

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openRead(const std::string& name) override;
  std::unique_ptr<OutputFile> openAppend(const std::string& name) override;
  std::unique_ptr<OutputFile> openAppendOverEndMark(const std::string& name) override;
  bool replaceFile(const std::string& name, std::string_view contents) override;
};

}  // namespace noctaris
