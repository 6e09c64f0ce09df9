#pragma once
// Files in the current folder (and catalogues anywhere), through the replaceable system calls.
#include <string>
#include <utility>

#include "platform/files.h"

namespace noctaris {

// The name to use for a file: the exact name when it exists, otherwise the one entry of the
// folder whose name differs only in letter case, otherwise the name as given. Empty when
// the name cannot name a file of the current folder (empty, ".", "..", a "/" or a NUL).
std::string resolveFileName(const std::string& name);

// The same for a relative or absolute path: the letter case is matched in the path's own
// folder. Empty when the path cannot name a file (empty, ending in "/", "." or "..", a NUL).
std::string resolvePathName(const std::string& path);

// Where the installed data files are: share/noctaris beside the folder of the running
// program (from /proc/self/exe). Empty when the program's path cannot be read.
std::string installedDataFolder();

class PosixFileSystem : public FileSystem {
 public:
  // The installed data files are looked for in installedDataFolder(), or in the folder given.
  PosixFileSystem() = default;
  explicit PosixFileSystem(std::string installedFolder)
      : installedFolder_(std::move(installedFolder)) {}

  std::unique_ptr<InputFile> openRead(const std::string& name) override;
  std::unique_ptr<OutputFile> openAppend(const std::string& name) override;
  std::unique_ptr<OutputFile> openAppendOverEndMark(const std::string& name) override;
  std::string resolvePath(const std::string& path) override;
  std::unique_ptr<InputFile> openReadPath(const std::string& path) override;
  std::unique_ptr<OutputFile> openAppendPath(const std::string& path) override;
  EntryKind entryKind(const std::string& path) override;
  bool replaceFile(const std::string& name, std::string_view contents) override;
  bool createFile(const std::string& name, std::string_view contents) override;
  bool readInstalledFile(const std::string& name, std::string& contents) override;
  FileStamp stampOf(const std::string& name) override;
  FileStamp installedStampOf(const std::string& name) override;
  std::string whyUnreadable(const std::string& name) override;
  bool keepCopy(const std::string& name, const std::string& copyName) override;

 private:
  // The installed data file's path; empty when the name is no plain name or there is no folder.
  std::string installedPath(const std::string& name) const;
  std::string installedFolder_;
};

}  // namespace noctaris
