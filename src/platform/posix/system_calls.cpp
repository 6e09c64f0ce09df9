/*
 * Holds a constant table of POSIX calls and a mutable copy of it, handed out by reference.
 */
#include "platform/posix/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace noctaris {
namespace {

// ::open is variadic, so its address does not fit a pointer with fixed parameters.
int openFile(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

const SystemCalls REAL = {openFile, ::read,   ::write, ::fsync,    ::close,
                          ::rename, ::unlink, ::pread, ::ftruncate};
SystemCalls current = REAL;

}  // namespace

SystemCalls& systemCalls() {
  return current;
}
const SystemCalls& realSystemCalls() {
  return REAL;
}

}  // namespace noctaris
