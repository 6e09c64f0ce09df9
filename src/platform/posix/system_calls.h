#pragma once
// The one point through which the file and serial services reach the operating system.
// Tests replace an entry to make an open, a read, a write, a flush, a rename or a close fail.
#include <sys/types.h>

namespace noctaris {

struct SystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t count);
  ssize_t (*write)(int fd, const void* buffer, size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  ssize_t (*pread)(int fd, void* buffer, size_t count, off_t offset);
  int (*ftruncate)(int fd, off_t length);
  // A read-only view of a file's bytes (mmap with PROT_READ, MAP_PRIVATE) and its undoing.
  void* (*mapFile)(int fd, size_t length, off_t offset);
  int (*unmap)(void* address, size_t length);
};

// The calls in force; starts with the real ones.
SystemCalls& systemCalls();
// The real calls, to put back after a test.
const SystemCalls& realSystemCalls();

}  // namespace noctaris
