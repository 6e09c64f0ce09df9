/*
 * Opens a file for appending and wraps its descriptor in a sink that owns it, writes lines
 * straight through unbuffered, and closes it on destruction.
 */
#include "platform/posix/posix_scope_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/system_calls.h"

namespace noctaris {
namespace {

class AppendFile : public ScopeLogSink {
 public:
  explicit AppendFile(int fd) : fd_(fd) {}
  ~AppendFile() override { systemCalls().close(fd_); }
  void append(std::string_view lines) override {
    // A record that cannot be written is dropped: the record never stops the telescope.
    while (!lines.empty()) {
      const ssize_t written = systemCalls().write(fd_, lines.data(), lines.size());
      if (written < 0 && errno == EINTR) continue;
      // Zero ends the loop too, since retrying a write that makes no progress could spin forever.
      if (written <= 0) return;
      lines.remove_prefix(static_cast<size_t>(written));
    }
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<ScopeLogSink> openScopeLogFile(const std::string& path, std::string& error) {
  // O_NOCTTY keeps a terminal device given as the path from becoming the program's controlling
  // terminal.
  const int fd =
      systemCalls().open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<AppendFile>(fd);
}

}  // namespace noctaris
