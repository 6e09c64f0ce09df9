#include "platform/posix/posix_scope_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exit_stop.h"
#include "platform/posix/system_calls.h"

namespace noctaris {
namespace {

class AppendFile : public ScopeLogSink {
 public:
  // The record of a stop sent as a signal ends the program goes here too.
  explicit AppendFile(int fd) : fd_(fd) { setExitStopRecord(fd_); }
  ~AppendFile() override {
    setExitStopRecord(-1);
    systemCalls().close(fd_);
  }
  void append(std::string_view lines) override {
    // A record that cannot be written is dropped: the record never stops the telescope.
    while (!lines.empty()) {
      const ssize_t written = systemCalls().write(fd_, lines.data(), lines.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      lines.remove_prefix(static_cast<size_t>(written));
    }
  }

 private:
  int fd_;
};

const char* kindWords(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "an unknown kind of file";
}

}  // namespace

std::unique_ptr<ScopeLogSink> openScopeLogFile(const std::string& path, std::string& error) {
  // Non-blocking: a FIFO with no reader fails at once instead of holding the start-up.
  const int fd = systemCalls().open(
      path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    // A FIFO with no reader: named as what it is.
    struct stat info {};
    const int why = errno;
    error = why == ENXIO && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)
                ? std::string("it is a FIFO, not a regular file or a terminal")
                : std::strerror(why);
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    systemCalls().close(fd);
    return nullptr;
  }
  // A file holds the record; a terminal shows it as it happens. Anything else (a FIFO, a
  // socket, a device) could hold up or swallow it. A terminal stays non-blocking, so that
  // one stopped with Ctrl-S drops records rather than stopping the telescope.
  if (!S_ISREG(info.st_mode) && !isatty(fd)) {
    error = std::string("it is ") + kindWords(info.st_mode) + ", not a regular file or a terminal";
    systemCalls().close(fd);
    return nullptr;
  }
  return std::make_unique<AppendFile>(fd);
}

}  // namespace noctaris
