#pragma once
// Faults made through the one replaceable point of the system calls, and a scratch folder to
// make them in. While an InjectedFault lives, the calls are counted, the descriptors that the
// file and serial services open are tracked, and the chosen call fails.
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace noctaris::testing {

enum class Call { Open, Read, Write, Fsync, Close, Rename, Unlink, Pread, Ftruncate, Map };

class InjectedFault {
 public:
  // The nth call (from 1) of that kind fails with the error; nth 0 fails none.
  InjectedFault(Call call, int nth, int error = EIO);
  // No fault, only counting and tracking.
  InjectedFault() : InjectedFault(Call::Open, 0) {}
  // A disk that fills up: writes go through until this many more bytes have been written;
  // the write that crosses the limit writes only the part that fits and reports it, and
  // every write after it fails with ENOSPC.
  struct DiskFullAfter {
    size_t bytes;
  };
  explicit InjectedFault(DiskFullAfter full);
  ~InjectedFault();  // puts back the real calls

  int calls(Call call) const;
  // Descriptors opened through the services and not closed yet.
  const std::set<int>& openDescriptors() const;

  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;
};

// Runs the checks in a child process as a user who may not write where root may (root gives
// up root first) and returns how many of them failed, or -1 when root here may not give up
// root. The checks count their own failures; no test assertion runs in the child.
int failuresAsUnprivilegedUser(const std::function<int()>& checks);

// A fresh folder made the current one; the old current folder comes back at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::string& path() const { return path_; }
  // The names in the folder, sorted (hidden ones included).
  std::vector<std::string> names() const;
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace noctaris::testing
