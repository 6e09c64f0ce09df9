/*
 * Swaps the program's table of system calls for functions that count each call, fail the chosen
 * one with a chosen errno and hand the rest to the real call. They all share one file-level state,
 * which the InjectedFault constructor resets before it installs the table; the destructor puts the
 * real table back. A second InjectedFault made while one lives would therefore wipe the first
 * one's counts. The scratch folder and the forked checks below stand apart from that state.
 */
#include "support/fault_injection.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/posix/system_calls.h"

namespace noctaris::testing {
namespace {

struct FaultState {
  Call call = Call::Open;
  int nth = 0;
  int error = EIO;
  bool diskFull = false;
  size_t bytesLeft = 0;
  // One slot for each Call enumerator, indexed by its value: Open is 0 and Map is 9. A new
  // enumerator needs a larger array.
  int counts[10] = {};
  std::set<int> open;
};

FaultState state;

// True when this call is the one to fail (and counts it).
bool failNow(Call call) {
  // Counts before deciding, so calls() also covers the kinds that are not armed. With Write armed
  // at nth 2, the first write passes, the second fails and the third passes again.
  const int count = ++state.counts[static_cast<int>(call)];
  if (state.nth == 0 || call != state.call) return false;
  return count == state.nth;
}

int fakeOpen(const char* path, int flags, mode_t mode) {
  if (failNow(Call::Open)) {
    errno = state.error;
    return -1;
  }
  const int fd = realSystemCalls().open(path, flags, mode);
  if (fd >= 0) state.open.insert(fd);
  return fd;
}

ssize_t fakeRead(int fd, void* buffer, size_t count) {
  if (failNow(Call::Read)) {
    errno = state.error;
    return -1;
  }
  return realSystemCalls().read(fd, buffer, count);
}

ssize_t fakeWrite(int fd, const void* buffer, size_t count) {
  if (failNow(Call::Write)) {
    errno = state.error;
    return -1;
  }
  // With 10 bytes left, a write of 8 leaves 2, a write of 5 then writes 2 and returns 2, and the
  // next one fails with ENOSPC.
  if (state.diskFull && count > 0) {
    if (state.bytesLeft == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t written = realSystemCalls().write(fd, buffer, std::min(count, state.bytesLeft));
    // Takes off what was really written, and leaves the budget alone when the real write returned
    // -1.
    if (written > 0) state.bytesLeft -= static_cast<size_t>(written);
    return written;
  }
  return realSystemCalls().write(fd, buffer, count);
}

int fakeFsync(int fd) {
  if (failNow(Call::Fsync)) {
    errno = state.error;
    return -1;
  }
  return realSystemCalls().fsync(fd);
}

int fakeClose(int fd) {
  state.open.erase(fd);
  // A failing close still releases the descriptor, as close(2) does on Linux.
  const int result = realSystemCalls().close(fd);
  if (failNow(Call::Close)) {
    errno = state.error;
    return -1;
  }
  return result;
}

int fakeRename(const char* from, const char* to) {
  if (failNow(Call::Rename)) {
    errno = state.error;
    return -1;
  }
  return realSystemCalls().rename(from, to);
}

int fakeUnlink(const char* path) {
  if (failNow(Call::Unlink)) {
    errno = state.error;
    return -1;
  }
  return realSystemCalls().unlink(path);
}

ssize_t fakePread(int fd, void* buffer, size_t count, off_t offset) {
  if (failNow(Call::Pread)) {
    errno = state.error;
    return -1;
  }
  return realSystemCalls().pread(fd, buffer, count, offset);
}

int fakeFtruncate(int fd, off_t length) {
  if (failNow(Call::Ftruncate)) {
    errno = state.error;
    return -1;
  }
  return realSystemCalls().ftruncate(fd, length);
}

// A read fault armed: the file is read, not mapped, so that the nth read is the nth read().
void* fakeMapFile(int fd, size_t length, off_t offset) {
  // failNow comes first, so a mapping refused because of an armed read is still counted.
  if (failNow(Call::Map) || (state.nth != 0 && state.call == Call::Read)) {
    errno = state.nth != 0 && state.call == Call::Read ? ENODEV : state.error;
    return MAP_FAILED;
  }
  return realSystemCalls().mapFile(fd, length, offset);
}

}  // namespace

InjectedFault::InjectedFault(Call call, int nth, int error) {
  state = FaultState{};
  state.call = call;
  state.nth = nth;
  state.error = error;
  // Filled by position, so the order must match the members of SystemCalls. Unmapping stays real
  // and is not counted.
  systemCalls() = SystemCalls{fakeOpen,
                              fakeRead,
                              fakeWrite,
                              fakeFsync,
                              fakeClose,
                              fakeRename,
                              fakeUnlink,
                              fakePread,
                              fakeFtruncate,
                              fakeMapFile,
                              realSystemCalls().unmap};
}

InjectedFault::InjectedFault(DiskFullAfter full) : InjectedFault() {
  // Set after the delegated constructor, which resets the whole state and arms no fault.
  state.diskFull = true;
  state.bytesLeft = full.bytes;
}

InjectedFault::~InjectedFault() {
  systemCalls() = realSystemCalls();
}

int InjectedFault::calls(Call call) const {
  return state.counts[static_cast<int>(call)];
}
const std::set<int>& InjectedFault::openDescriptors() const {
  return state.open;
}

ScratchFolder::ScratchFolder() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "noctaris-fault-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(previous_);
  // A test may have taken away write permission, which would keep the entries from being deleted,
  // so the owner's rights come back first. The error_code forms keep a failed cleanup from
  // throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ScratchFolder::read(const std::string& name) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream file(path_ + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream file(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  file << bytes;
}

int failuresAsUnprivilegedUser(const std::function<int()>& checks) {
  constexpr int CANNOT_GIVE_UP_ROOT = 100;
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // The group goes first, because after setuid the process may no longer change it. _exit skips
    // the exit handlers and stream buffers inherited from the parent.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(CANNOT_GIVE_UP_ROOT);
    _exit(checks());
  }
  int status = 0;
  // A child ended by a signal gives 1000, which no exit status (0 to 255) can equal, so a crash
  // never passes for success.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1000;
  return WEXITSTATUS(status) == CANNOT_GIVE_UP_ROOT ? -1 : WEXITSTATUS(status);
}

}  // namespace noctaris::testing
