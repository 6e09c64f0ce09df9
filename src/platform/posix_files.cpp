#include "platform/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system_calls.h"

namespace noctaris {
namespace {

// Longest line kept; the rest of a longer line is read and dropped, so memory stays flat.
constexpr size_t LINE_LIMIT = 1 << 20;

bool validName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = systemCalls().write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

class PosixInputFile : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}
  ~PosixInputFile() override { systemCalls().close(fd_); }

  bool readLine(std::string& line) override {
    line.clear();
    bool any = false;
    for (;;) {
      if (start_ == end_) {
        if (eof_ || failed_) break;
        ssize_t got = systemCalls().read(fd_, buffer_, sizeof buffer_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
          failed_ = true;
          break;
        }
        if (got == 0) {
          eof_ = true;
          break;
        }
        start_ = 0;
        end_ = static_cast<size_t>(got);
      }
      any = true;
      const char* begin = buffer_ + start_;
      const void* found = memchr(begin, '\n', end_ - start_);
      const size_t take = found ? static_cast<const char*>(found) - begin : end_ - start_;
      if (line.size() < LINE_LIMIT) line.append(begin, std::min(take, LINE_LIMIT - line.size()));
      start_ += take;
      if (found) {
        ++start_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any && !failed_;
  }
  bool readLineView(std::string_view& line) override {
    // A line whole in the buffer is seen where it stands; one that runs past its end (or a
    // new buffer) is put together by readLine.
    const char* begin = buffer_ + start_;
    const void* found = start_ < end_ ? memchr(begin, '\n', end_ - start_) : nullptr;
    if (found == nullptr) {
      if (!readLine(spill_)) return false;
      line = spill_;
      return true;
    }
    size_t take = static_cast<const char*>(found) - begin;
    start_ += take + 1;
    if (take > 0 && begin[take - 1] == '\r') --take;
    line = std::string_view(begin, take);
    return true;
  }
  bool failed() const override { return failed_; }

 private:
  int fd_;
  char buffer_[65536];
  std::string spill_;  // the last line put together across reads
  size_t start_ = 0;
  size_t end_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  ~PosixOutputFile() override { close(); }

  bool write(std::string_view bytes) override {
    if (fd_ < 0 || !ok_) return false;
    struct stat info {};
    const bool regular = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    ok_ = writeAll(fd_, bytes);
    // Take back the part of a failed write that reached the file, so that it never ends in
    // half a line.
    if (!ok_ && regular) systemCalls().ftruncate(fd_, info.st_size);
    return ok_;
  }
  bool close() override {
    if (fd_ < 0) return ok_;
    if (systemCalls().close(fd_) != 0) ok_ = false;
    fd_ = -1;
    return ok_;
  }

 private:
  int fd_;
  bool ok_ = true;
};

}  // namespace

std::string resolveFileName(const std::string& name) {
  if (!validName(name)) return {};
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0) return name;
  DIR* folder = opendir(".");
  if (folder == nullptr) return name;
  std::string match;
  int matches = 0;
  while (dirent* entry = readdir(folder)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      match = entry->d_name;
      ++matches;
    }
  }
  closedir(folder);
  return matches == 1 ? match : name;
}

std::unique_ptr<InputFile> PosixFileSystem::openRead(const std::string& name) {
  const std::string path = resolveFileName(name);
  if (path.empty()) return nullptr;
  // Non-blocking so that a FIFO cannot hang the open; only regular files are read.
  int fd = systemCalls().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    systemCalls().close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixInputFile>(fd);
}

namespace {

// What lines may be appended to: not a folder, and not a FIFO or socket, where they would
// wait for a reader or go nowhere.
bool appendable(const struct stat& info) {
  return !S_ISDIR(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode);
}

}  // namespace

std::unique_ptr<OutputFile> PosixFileSystem::openAppend(const std::string& name) {
  const std::string path = resolveFileName(name);
  if (path.empty()) return nullptr;
  // Non-blocking, so that a FIFO cannot hang the open while it waits for a reader.
  int fd = systemCalls().open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK,
                              0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !appendable(info)) {
    systemCalls().close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixOutputFile>(fd);
}

namespace {

// How far back from the end an end-of-file mark is looked for.
constexpr off_t END_MARK_WINDOW = 256;
constexpr char END_MARK = 26;

// Cuts a regular file at the first end-of-file mark of its last 256 bytes. False when the
// tail cannot be read or the file cannot be cut.
bool cutEndMark(int fd, off_t size) {
  const off_t from = size > END_MARK_WINDOW ? size - END_MARK_WINDOW : 0;
  char tail[END_MARK_WINDOW];
  const size_t wanted = static_cast<size_t>(size - from);
  size_t got = 0;
  while (got < wanted) {
    ssize_t n = systemCalls().pread(fd, tail + got, wanted - got, from + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  const void* mark = memchr(tail, END_MARK, wanted);
  if (mark == nullptr) return true;
  const off_t at = from + (static_cast<const char*>(mark) - tail);
  return systemCalls().ftruncate(fd, at) == 0;
}

}  // namespace

std::unique_ptr<OutputFile> PosixFileSystem::openAppendOverEndMark(const std::string& name) {
  const std::string path = resolveFileName(name);
  if (path.empty()) return nullptr;
  const int flags = O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK;
  int fd = systemCalls().open(path.c_str(), O_RDWR | flags, 0666);
  // A file we may write but not read is still appended to; its tail cannot be looked at.
  const bool readable = fd >= 0;
  if (!readable) fd = systemCalls().open(path.c_str(), O_WRONLY | flags, 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !appendable(info) ||
      (readable && S_ISREG(info.st_mode) && info.st_size > 0 && !cutEndMark(fd, info.st_size))) {
    systemCalls().close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixOutputFile>(fd);
}

bool PosixFileSystem::replaceFile(const std::string& name, std::string_view contents) {
  const std::string path = resolveFileName(name);
  if (path.empty()) return false;
  // Ctrl-C, SIGTERM and SIGHUP wait until the save is over, so they never leave the
  // temporary file behind; only a SIGKILL can, and the next save removes it.
  sigset_t termination, previous;
  sigemptyset(&termination);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&termination, signal);
  sigprocmask(SIG_BLOCK, &termination, &previous);
  // A temporary file beside the old one, renamed over it once it is whole on disk. One fixed
  // name, made afresh (never through a link left in its place).
  const std::string temporary = "." + path + ".tmp";
  systemCalls().unlink(temporary.c_str());
  bool ok = false;
  int fd = systemCalls().open(temporary.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ok = writeAll(fd, contents);
    ok = systemCalls().fsync(fd) == 0 && ok;
    ok = systemCalls().close(fd) == 0 && ok;
    ok = ok && systemCalls().rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) systemCalls().unlink(temporary.c_str());
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

}  // namespace noctaris
