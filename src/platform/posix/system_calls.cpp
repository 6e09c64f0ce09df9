/*
 * Keeps a constant table of the real calls and a changeable copy, which callers reach by
 * reference.
 */
#include "platform/posix/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

namespace noctaris {
namespace {

int openFile(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

void* mapFile(int fd, size_t length, off_t offset) {
  // MAP_POPULATE reads the pages in ahead of their first use.
  return ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, offset);
}

// Filled by position: fsync and close share a type, so swapping them would still compile.
const SystemCalls REAL = {openFile, ::read,  ::write,     ::fsync, ::close, ::rename,
                          ::unlink, ::pread, ::ftruncate, mapFile, ::munmap};
SystemCalls current = REAL;

}  // namespace

SystemCalls& systemCalls() {
  return current;
}
const SystemCalls& realSystemCalls() {
  return REAL;
}

}  // namespace noctaris
