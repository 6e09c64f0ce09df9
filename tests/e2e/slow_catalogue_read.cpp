// A shared library that test_signals.py preloads (LD_PRELOAD): each read of a file named
// FULL.CAT first sleeps NOCTARIS_SLOW_READ_MILLIS (default 20), so that a search lasts long
// on any machine and at any build's speed; FULL.CAT cannot be mapped, so it is read. Other
// reads and maps pass straight through.
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadCall = ssize_t (*)(int, void*, size_t);

bool isCatalogue(int fd) {
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length < 0) return false;
  path[length] = '\0';
  const char* name = std::strrchr(path, '/');
  return name != nullptr && std::strcmp(name + 1, "FULL.CAT") == 0;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  static const ReadCall next = reinterpret_cast<ReadCall>(dlsym(RTLD_NEXT, "read"));
  if (isCatalogue(fd)) {
    const char* millis = std::getenv("NOCTARIS_SLOW_READ_MILLIS");
    usleep(static_cast<useconds_t>((millis ? std::atoi(millis) : 20) * 1000));
  }
  return next(fd, buffer, count);
}

extern "C" void* mmap(void* address, size_t length, int protection, int flags, int fd,
                      off_t offset) {
  using MapCall = void* (*)(void*, size_t, int, int, int, off_t);
  static const MapCall next = reinterpret_cast<MapCall>(dlsym(RTLD_NEXT, "mmap"));
  if (fd >= 0 && isCatalogue(fd)) {
    errno = ENODEV;
    return MAP_FAILED;
  }
  return next(address, length, protection, flags, fd, offset);
}
