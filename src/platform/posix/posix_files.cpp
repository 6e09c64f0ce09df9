#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/posix/line_ends.h"
#include "platform/posix/mapped_window_guard.h"
#include "platform/posix/system_calls.h"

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

// Maps windows of a file on a thread of its own, one asked for at a time, so that filling a
// window's pages overlaps the reading of the one before; the window read before is unmapped
// there too, first, so that tearing down its pages is not on the reading thread either and
// no more than two windows are held. The thread is made at the first window asked for.
class WindowMapper {
 public:
  WindowMapper() = default;
  WindowMapper(const WindowMapper&) = delete;
  WindowMapper& operator=(const WindowMapper&) = delete;
  ~WindowMapper() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  // Starts unmapping the window done with (none: nullptr) and then mapping the next; false,
  // with nothing started and nothing unmapped, when no thread can be had.
  bool start(int fd, size_t length, off_t offset, void* done, size_t doneLength) {
    if (!thread_.joinable() && !startThread()) return false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      fd_ = fd, length_ = length, offset_ = offset;
      done_ = done, doneLength_ = doneLength;
      asked_ = true;
    }
    changed_.notify_all();
    return true;
  }
  // The window started last, once it is mapped (MAP_FAILED when it could not be).
  void* window() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return mapped_; });
    mapped_ = false;
    return window_;
  }

 private:
  // The thread is made with the signals the program handles blocked, so that they keep
  // reaching the thread that reads the keyboard and restores the terminal; only the faults
  // a thread brings on itself stay open.
  bool startThread() {
    sigset_t blocked, before;
    sigfillset(&blocked);
    for (int fault : {SIGBUS, SIGSEGV, SIGFPE, SIGILL}) sigdelset(&blocked, fault);
    pthread_sigmask(SIG_SETMASK, &blocked, &before);
    bool started = true;
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      started = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
  }
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return quit_ || asked_; });
      if (quit_) return;
      asked_ = false;
      const int fd = fd_;
      const size_t length = length_;
      const off_t offset = offset_;
      void* const done = done_;
      const size_t doneLength = doneLength_;
      lock.unlock();
      if (done != nullptr) systemCalls().unmap(done, doneLength);
      void* window = systemCalls().mapFile(fd, length, offset);
      lock.lock();
      window_ = window;
      mapped_ = true;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  int fd_ = -1;
  size_t length_ = 0;
  off_t offset_ = 0;
  void* done_ = nullptr;
  size_t doneLength_ = 0;
  bool asked_ = false;   // a window asked for and not yet taken up by the thread
  bool mapped_ = false;  // a window mapped and not yet taken
  bool quit_ = false;
  void* window_ = nullptr;
};

// A file read from its first byte to its last: through read-only views of at most MAP_WINDOW
// bytes, each unmapped when the reading passes on, so that no byte is copied and the memory
// held stays under a window; where the file cannot be mapped, through reads into a buffer.
// A file cut short by another process while its window is read is a read error (the guard).
class PosixInputFile : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}
  ~PosixInputFile() override {
    dropAhead();
    unmapWindow();
    systemCalls().close(fd_);
  }

  bool readLine(std::string& line) override {
    forgetEnds();
    line.clear();
    bool any = false;
    for (;;) {
      if (start_ == end_ && !nextChunk()) break;
      // The LF of a CR LF whose CR ended the last chunk.
      if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (data_[start_] == '\n') {
          ++start_;
          continue;
        }
      }
      any = true;
      const char* begin = data_ + start_;
      const size_t take = lineEndOffset(begin, end_ - start_);
      if (guard_.cut()) return failed_ = true, false;
      if (line.size() < LINE_LIMIT) line.append(begin, std::min(take, LINE_LIMIT - line.size()));
      start_ += take;
      if (start_ < end_) {
        skipLineEnd();
        forgetEnds();
        return true;
      }
    }
    forgetEnds();
    return any && !failed_;
  }
  bool readLineView(std::string_view& line) override {
    if (fastLine(line)) return true;
    // Any other line (across chunks, after a CR that ended one, longer than is kept) is put
    // together by readLine.
    if (failed_ || !readLine(spill_)) return false;
    line = spill_;
    return true;
  }
  bool readSievedLineView(std::string_view& line, const LineSieve& sieve, long mostPassed,
                          long& passed) override {
    passed = 0;
    for (;;) {
      // The lines whole in the chunk are tested where they stand, from the ends found ahead;
      // any other is put together by readLine and tested as it comes.
      while (!skipLineFeed_ && (nextEnd_ < endCount_ || findMoreEnds())) {
        const size_t end = ends_[nextEnd_];
        if (end + 1 >= end_ || end - start_ > LINE_LIMIT) break;
        ++nextEnd_;
        const std::string_view here(data_ + start_, end - start_);
        start_ = end + 1;
        if (data_[end] == '\r' && data_[start_] == '\n') ++start_;
        if (passed == mostPassed || sieve.mayWant(here)) {
          line = here;
          return true;
        }
        ++passed;
      }
      if (failed_ || !readLine(spill_)) return false;
      if (passed == mostPassed || sieve.mayWant(spill_)) {
        line = spill_;
        return true;
      }
      ++passed;
    }
  }
  size_t readLineViews(std::string_view* lines, size_t most) override {
    size_t got = 0;
    while (got < most && fastLine(lines[got])) ++got;
    // A line put together may move on to the next chunk: only alone, so that no view given
    // before it loses its bytes.
    if (got == 0 && most > 0 && readLineView(lines[0])) got = 1;
    return got;
  }
  bool failed() const override { return failed_ || guard_.cut(); }

 private:
  static constexpr size_t MAP_WINDOW = size_t{4} << 20;
  static constexpr size_t READ_BLOCK = 65536;
  // The chunk's line ends are found a piece at a time, so that the list stays small.
  static constexpr size_t ENDS_PIECE = 16384;

  // A line whole in the chunk, its end found and a CR not the chunk's last byte, seen where
  // it stands; false for any other (or none), which readLine puts together.
  bool fastLine(std::string_view& line) {
    if (skipLineFeed_ || (nextEnd_ == endCount_ && !findMoreEnds())) return false;
    const size_t end = ends_[nextEnd_];
    if (end + 1 >= end_ || end - start_ > LINE_LIMIT) return false;
    ++nextEnd_;
    line = std::string_view(data_ + start_, end - start_);
    start_ = end + 1;
    if (data_[end] == '\r' && data_[start_] == '\n') ++start_;
    return true;
  }
  // The line ends of the chunk's next piece that holds any; false when none is left.
  bool findMoreEnds() {
    if (!ends_) ends_ = std::make_unique<uint32_t[]>(ENDS_PIECE + LINE_ENDS_SLACK);
    nextEnd_ = endCount_ = 0;
    while (endCount_ == 0 && scanned_ < end_) {
      const size_t to = std::min(end_, scanned_ + ENDS_PIECE);
      const bool afterCr = scanned_ > 0 && data_[scanned_ - 1] == '\r';
      endCount_ = findLineEnds(data_, scanned_, to, afterCr, ends_.get());
      scanned_ = to;
    }
    // A file cut short shows zeros from the cut on, where no end is found: the lines before
    // it are whole, and the one across it fails in readLine.
    return endCount_ > 0;
  }
  // The ends found are looked for again from start_ (moved by readLine or a new chunk).
  void forgetEnds() {
    scanned_ = start_;
    nextEnd_ = endCount_ = 0;
  }

  // The next bytes of the file into data_, start_ and end_; false at the end or on a failure.
  bool nextChunk() {
    if (eof_ || failed_) return false;
    if (mapping_) {
      leaveWindow();
      const bool mapped = mapNextWindow();
      unmapDone();
      if (mapped) return true;
      if (eof_ || failed_) return false;
    }
    if (!buffer_) buffer_ = std::make_unique<char[]>(READ_BLOCK);
    for (;;) {
      const ssize_t got = systemCalls().read(fd_, buffer_.get(), READ_BLOCK);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed_ = true;
      if (got == 0) eof_ = true;
      if (got <= 0) return false;
      data_ = buffer_.get();
      start_ = 0;
      end_ = static_cast<size_t>(got);
      return true;
    }
  }
  // The window from mapped_ on, as far as the file reaches now (it is asked each time, so a
  // file that grew is read on). A file that cannot be mapped from its start is read instead
  // (mapping_ false); a map that fails further on is a read error.
  bool mapNextWindow() {
    void* window = MAP_FAILED;
    size_t length = 0;
    if (aheadLength_ != 0) {
      window = mapper_->window();
      length = aheadLength_;
      aheadLength_ = 0;
    } else {
      struct stat info {};
      if (fstat(fd_, &info) != 0) return failed_ = true, false;
      if (info.st_size <= mapped_) return eof_ = true, false;
      length = std::min(MAP_WINDOW, static_cast<size_t>(info.st_size - mapped_));
      window = systemCalls().mapFile(fd_, length, mapped_);
    }
    // Only the first window can find no guard free: the file is then read from its start.
    const bool guarded = window != MAP_FAILED && guard_.guard(window, length);
    if (!guarded) {
      if (window != MAP_FAILED) systemCalls().unmap(window, length);
      if (mapped_ != 0) failed_ = true;
      mapping_ = false;
      return false;
    }
    madvise(window, length, MADV_SEQUENTIAL);
    window_ = window;
    windowLength_ = length;
    mapped_ += static_cast<off_t>(length);
    data_ = static_cast<const char*>(window);
    start_ = 0;
    end_ = length;
    mapAhead();
    return true;
  }
  // The next window, as far as the file reaches now, mapped with its pages filled in by
  // another thread while this one is read, after it unmaps the window left: filling pages and
  // tearing them down is most of what a mapped read costs the system.
  void mapAhead() {
    struct stat info {};
    if (fstat(fd_, &info) != 0 || info.st_size <= mapped_) return;
    const size_t length = std::min(MAP_WINDOW, static_cast<size_t>(info.st_size - mapped_));
    if (!mapper_) mapper_ = std::make_unique<WindowMapper>();
    // Without a thread to be had, the next window is mapped when it is reached.
    if (!mapper_->start(fd_, length, mapped_, done_, doneLength_)) return;
    aheadLength_ = length;
    done_ = nullptr;
  }
  void dropAhead() {
    if (aheadLength_ == 0) return;
    void* window = mapper_->window();
    if (window != MAP_FAILED) systemCalls().unmap(window, aheadLength_);
    aheadLength_ = 0;
  }
  // Done with the window: a cut seen while it was read is a failure; it is left to be
  // unmapped (done_), by the mapping thread where there is one.
  void leaveWindow() {
    if (window_ == nullptr) return;
    if (guard_.cut()) failed_ = true;
    guard_.clear();
    done_ = window_, doneLength_ = windowLength_;
    window_ = nullptr;
  }
  void unmapWindow() {
    leaveWindow();
    unmapDone();
  }
  void unmapDone() {
    if (done_ == nullptr) return;
    systemCalls().unmap(done_, doneLength_);
    done_ = nullptr;
  }
  // Steps over the line end at start_ (CR LF, LF, or a CR alone); a CR that is the last byte
  // of the chunk may have its LF in the next one.
  void skipLineEnd() {
    if (data_[start_++] != '\r') return;
    if (start_ == end_) {
      skipLineFeed_ = true;
    } else if (data_[start_] == '\n') {
      ++start_;
    }
  }

  int fd_;
  const char* data_ = nullptr;  // the chunk: a mapped window or the read buffer
  size_t start_ = 0;
  size_t end_ = 0;
  bool mapping_ = true;
  void* window_ = nullptr;
  size_t windowLength_ = 0;
  void* done_ = nullptr;  // a window read and not yet unmapped
  size_t doneLength_ = 0;
  off_t mapped_ = 0;  // the file's bytes mapped so far
  MappedWindowGuard guard_;
  std::unique_ptr<WindowMapper> mapper_;
  size_t aheadLength_ = 0;  // the next window's length, while the mapper maps it
  std::unique_ptr<char[]> buffer_;
  std::string spill_;                 // the last line put together across chunks
  std::unique_ptr<uint32_t[]> ends_;  // line ends of the chunk found ahead, from its start
  size_t nextEnd_ = 0;                // the next of them to take
  size_t endCount_ = 0;
  size_t scanned_ = 0;  // the chunk's bytes looked at for line ends
  bool skipLineFeed_ = false;
  bool eof_ = false;
  bool failed_ = false;
};

class PosixOutputFile : public OutputFile {
 public:
  // lineEndFirst: the file's last line has no end, and the first write gives it one.
  // cutAt: where the run of end-of-file marks that ends the file starts (-1: none); the
  // marks are cut at the first write, so that a file nothing is written to stays as it was.
  PosixOutputFile(int fd, bool lineEndFirst, off_t cutAt = -1)
      : fd_(fd), lineEndFirst_(lineEndFirst), cutAt_(cutAt) {}
  ~PosixOutputFile() override { close(); }

  bool write(std::string_view bytes) override {
    if (fd_ < 0 || !ok_) return false;
    struct stat info {};
    const bool regular = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    const off_t marks = regular && cutAt_ >= 0 ? info.st_size - cutAt_ : 0;
    if (marks > 0 && systemCalls().ftruncate(fd_, cutAt_) != 0) return ok_ = false;
    cutAt_ = -1;
    if (lineEndFirst_) {
      // In the same write, so that the line end and the new text arrive together or not at all.
      ok_ = writeAll(fd_, "\r\n" + std::string(bytes));
      if (ok_) lineEndFirst_ = false;
    } else {
      ok_ = writeAll(fd_, bytes);
    }
    // Take back the part of a failed write that reached the file, so that it never ends in
    // half a line, and put back the end marks it was to write over.
    if (!ok_ && regular) {
      systemCalls().ftruncate(fd_, info.st_size - marks);
      if (marks > 0) writeAll(fd_, std::string(static_cast<size_t>(marks), '\x1a'));
    }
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
  bool lineEndFirst_;
  off_t cutAt_;
  bool ok_ = true;
};

}  // namespace

namespace {

// The entry of the folder whose name is the given one in any letter case, when there is
// exactly one; otherwise empty.
std::string onlyCaseMatch(const std::string& folder, const std::string& name) {
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return {};
  std::string match;
  int matches = 0;
  while (dirent* entry = readdir(entries)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      match = entry->d_name;
      ++matches;
    }
  }
  closedir(entries);
  return matches == 1 ? match : std::string();
}

}  // namespace

std::string resolveFileName(const std::string& name) {
  if (!validName(name)) return {};
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0) return name;
  const std::string match = onlyCaseMatch(".", name);
  return match.empty() ? name : match;
}

std::string resolvePathName(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return resolveFileName(path);
  const std::string name = path.substr(slash + 1);
  if (path.find('\0') != std::string::npos || name.empty() || name == "." || name == "..") {
    return {};
  }
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) return path;
  const std::string folder = path.substr(0, slash + 1);  // keeps its "/": "/" stays the root
  const std::string match = onlyCaseMatch(folder, name);
  return match.empty() ? path : folder + match;
}

namespace {

EntryKind kindOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Unknown;
  }
  if (S_ISREG(info.st_mode)) return EntryKind::RegularFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return EntryKind::Device;
  if (S_ISFIFO(info.st_mode)) return EntryKind::Fifo;
  if (S_ISSOCK(info.st_mode)) return EntryKind::Socket;
  return EntryKind::Unknown;
}

std::unique_ptr<InputFile> openReadResolved(const std::string& path) {
  if (path.empty()) return nullptr;
  // Only regular files are read. A device is not even opened: opening a serial port raises
  // its control lines, which some hand controllers take as a reset.
  const EntryKind kind = kindOf(path);
  if (kind != EntryKind::RegularFile && kind != EntryKind::Unknown) return nullptr;
  // Non-blocking so that a FIFO put in its place cannot hang the open.
  int fd = systemCalls().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    systemCalls().close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixInputFile>(fd);
}

}  // namespace

std::unique_ptr<InputFile> PosixFileSystem::openRead(const std::string& name) {
  return openReadResolved(resolveFileName(name));
}

std::unique_ptr<InputFile> PosixFileSystem::openReadPath(const std::string& path) {
  return openReadResolved(resolvePathName(path));
}

std::string PosixFileSystem::resolvePath(const std::string& path) {
  return resolvePathName(path);
}

EntryKind PosixFileSystem::entryKind(const std::string& path) {
  return path.empty() ? EntryKind::Missing : kindOf(path);
}

namespace {

// What lines may be appended to: not a folder, and not a FIFO or socket, where they would
// wait for a reader or go nowhere.
bool appendable(const struct stat& info) {
  return !S_ISDIR(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode);
}

}  // namespace

namespace {

constexpr char END_MARK = 26;

// Where the run of end-of-file marks that ends a regular file starts: a mark counts only when
// nothing but other marks follows it, as a DOS copy leaves one at the very end; a mark with
// lines after it (two files joined with copy /b) is data. The size itself when the file does
// not end in a mark; -1 when the file cannot be read.
off_t endMarksStart(int fd, off_t size) {
  char chunk[256];
  off_t at = size;
  while (at > 0) {
    const size_t wanted = static_cast<size_t>(std::min<off_t>(at, sizeof chunk));
    size_t got = 0;
    while (got < wanted) {
      ssize_t n = systemCalls().pread(fd, chunk + got, wanted - got,
                                      at - static_cast<off_t>(wanted) + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return -1;
      got += static_cast<size_t>(n);
    }
    size_t i = wanted;
    while (i > 0 && chunk[i - 1] == END_MARK) --i;
    at -= static_cast<off_t>(wanted - i);
    if (i > 0) break;
  }
  return at;
}

// True when the regular file's last byte is neither CR nor LF: its last line has no end.
bool lastLineUnended(int fd, off_t size) {
  if (size <= 0) return false;
  char last = 0;
  for (;;) {
    const ssize_t n = systemCalls().pread(fd, &last, 1, size - 1);
    if (n < 0 && errno == EINTR) continue;
    return n == 1 && last != '\n' && last != '\r';
  }
}

// Opens for appending lines. Where the file can be read, end-of-file marks that end it are
// written over (overEndMark), and a last line without an end gets CR LF before the first new
// line. With regularOnly, nothing but a regular file is opened (or made). Nothing is changed
// until the first write.
std::unique_ptr<OutputFile> openForLines(const std::string& path, bool overEndMark,
                                         bool regularOnly = false) {
  if (path.empty()) return nullptr;
  if (regularOnly) {
    const EntryKind kind = kindOf(path);
    if (kind != EntryKind::RegularFile && kind != EntryKind::Missing) return nullptr;
  }
  // Non-blocking, so that a FIFO cannot hang the open while it waits for a reader.
  const int flags = O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = systemCalls().open(path.c_str(), O_RDWR | flags, 0666);
  // A file we may write but not read is still appended to; its tail cannot be looked at.
  const bool readable = fd >= 0;
  if (!readable) fd = systemCalls().open(path.c_str(), O_WRONLY | flags, 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !appendable(info) || (regularOnly && !S_ISREG(info.st_mode))) {
    systemCalls().close(fd);
    return nullptr;
  }
  const bool lookAtTail = readable && S_ISREG(info.st_mode);
  off_t end = info.st_size;
  if (lookAtTail && overEndMark) end = endMarksStart(fd, info.st_size);
  if (end < 0) {
    systemCalls().close(fd);
    return nullptr;
  }
  const bool unended = lookAtTail && lastLineUnended(fd, end);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixOutputFile>(fd, unended, end < info.st_size ? end : -1);
}

}  // namespace

std::unique_ptr<OutputFile> PosixFileSystem::openAppend(const std::string& name) {
  return openForLines(resolveFileName(name), false);
}

std::unique_ptr<OutputFile> PosixFileSystem::openAppendOverEndMark(const std::string& name) {
  return openForLines(resolveFileName(name), true);
}

std::unique_ptr<OutputFile> PosixFileSystem::openAppendPath(const std::string& path) {
  return openForLines(resolvePathName(path), true, true);
}

namespace {

// Holds back Ctrl-C, SIGTERM, SIGHUP and SIGQUIT while it lives, so that a save is never cut
// short with its temporary file left behind; only a SIGKILL can, and the next save removes it.
class TerminationHeld {
 public:
  TerminationHeld() {
    sigset_t termination;
    sigemptyset(&termination);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&termination, signal);
    sigprocmask(SIG_BLOCK, &termination, &previous_);
  }
  ~TerminationHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;

 private:
  sigset_t previous_;
};

// The temporary file a new version of the file is written to: one fixed name beside it.
std::string temporaryFor(const std::string& path) {
  return "." + path + ".tmp";
}

// Writes the temporary file afresh (never through a link left in its place), whole and
// flushed. On failure nothing is left of it.
bool writeTemporary(const std::string& temporary, std::string_view contents) {
  systemCalls().unlink(temporary.c_str());
  int fd = systemCalls().open(temporary.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, contents);
  ok = systemCalls().fsync(fd) == 0 && ok;
  ok = systemCalls().close(fd) == 0 && ok;
  if (!ok) systemCalls().unlink(temporary.c_str());
  return ok;
}

// True when the folder holds an entry of that name in any letter case.
bool existsInAnyCase(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0) return true;
  DIR* folder = opendir(".");
  if (folder == nullptr) return true;  // cannot tell: take it as there
  bool found = false;
  while (dirent* entry = readdir(folder)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) found = true;
  }
  closedir(folder);
  return found;
}

// Renames without ever replacing a file that appeared meanwhile; where the file system has
// no such rename, a hard link does the same.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  systemCalls().unlink(from.c_str());
  return true;
}

}  // namespace

bool PosixFileSystem::replaceFile(const std::string& name, std::string_view contents) {
  const std::string path = resolveFileName(name);
  if (path.empty()) return false;
  TerminationHeld held;
  const std::string temporary = temporaryFor(path);
  if (!writeTemporary(temporary, contents)) return false;
  if (systemCalls().rename(temporary.c_str(), path.c_str()) == 0) return true;
  systemCalls().unlink(temporary.c_str());
  return false;
}

bool PosixFileSystem::createFile(const std::string& name, std::string_view contents) {
  if (!validName(name) || existsInAnyCase(name)) return false;
  TerminationHeld held;
  const std::string temporary = temporaryFor(name);
  if (!writeTemporary(temporary, contents)) return false;
  if (renameNoReplace(temporary, name)) return true;
  systemCalls().unlink(temporary.c_str());
  return false;
}

std::string PosixFileSystem::whyUnreadable(const std::string& name) {
  const std::string path = resolveFileName(name);
  if (path.empty()) return {};
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? std::string() : strerror(errno);
  if (S_ISDIR(info.st_mode)) return strerror(EISDIR);
  if (!S_ISREG(info.st_mode)) return "Not a regular file";
  const int fd = systemCalls().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return strerror(errno);
  systemCalls().close(fd);
  return {};
}

bool PosixFileSystem::keepCopy(const std::string& name, const std::string& copyName) {
  const std::string path = resolveFileName(name);
  if (path.empty() || !validName(copyName)) return false;
  TerminationHeld held;
  // A second link: the bytes stay where they are, whoever owns them. It is made under a
  // temporary name and renamed, so an old copy is replaced only once the new one is there.
  const std::string temporary = temporaryFor(copyName);
  systemCalls().unlink(temporary.c_str());
  if (link(path.c_str(), temporary.c_str()) == 0) {
    if (systemCalls().rename(temporary.c_str(), copyName.c_str()) == 0) return true;
    systemCalls().unlink(temporary.c_str());
    return false;
  }
  // A copy of a file that can be read.
  const int fd = systemCalls().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd >= 0) {
    std::string bytes;
    char buffer[65536];
    bool ok = true;
    for (;;) {
      const ssize_t got = systemCalls().read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ok = false;
      if (got <= 0) break;
      bytes.append(buffer, static_cast<size_t>(got));
    }
    systemCalls().close(fd);
    if (!ok || !writeTemporary(temporary, bytes)) return false;
    if (systemCalls().rename(temporary.c_str(), copyName.c_str()) == 0) return true;
    systemCalls().unlink(temporary.c_str());
    return false;
  }
  // One the user may not read (another owner's) is moved aside whole.
  return systemCalls().rename(path.c_str(), copyName.c_str()) == 0;
}

std::string installedDataFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return {};
  const std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.rfind('/')) + "/../share/noctaris";
}

namespace {

FileStamp stampOfPath(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  auto nanoseconds = [](const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
  };
  return {true,
          static_cast<uint64_t>(info.st_dev),
          static_cast<uint64_t>(info.st_ino),
          static_cast<uint64_t>(info.st_size),
          nanoseconds(info.st_mtim),
          nanoseconds(info.st_ctim)};
}

}  // namespace

FileStamp PosixFileSystem::stampOf(const std::string& name) {
  return stampOfPath(resolveFileName(name));
}

FileStamp PosixFileSystem::installedStampOf(const std::string& name) {
  return stampOfPath(installedPath(name));
}

std::string PosixFileSystem::installedPath(const std::string& name) const {
  // Only a plain name: nothing but the installed folder itself can be reached.
  if (!validName(name)) return {};
  const std::string folder = installedFolder_.empty() ? installedDataFolder() : installedFolder_;
  if (folder.empty()) return {};
  return folder + "/" + name;
}

bool PosixFileSystem::readInstalledFile(const std::string& name, std::string& contents) {
  const std::string path = installedPath(name);
  if (path.empty()) return false;
  int fd = systemCalls().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  contents.clear();
  char buffer[65536];
  while (ok) {
    const ssize_t got = systemCalls().read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    contents.append(buffer, static_cast<size_t>(got));
  }
  systemCalls().close(fd);
  return ok;
}

}  // namespace noctaris
