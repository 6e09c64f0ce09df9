#pragma once
// Text files in the current folder. Names are matched as DOS matched them: the exact name
// first, otherwise the one file whose name differs only in letter case. A name that holds a
// path separator is refused: files live in the current folder. Only a catalogue, which the
// user names, may be anywhere: the *Path calls take a relative or absolute path.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace noctaris {

// What a reader may pass over without giving it (readSievedLineView): a line whose first
// three 8-byte fields (columns 0, 8 and 16 from 0; a short line as if padded with blanks)
// each start neither with blanks before something else nor with the run's characters, each
// up to a blank. A catalogue's name test, whose text must start a field or follow its
// blanks, and may go on after blanks in it, is made only on the lines that are left.
class LineSieve {
 public:
  static constexpr size_t FIELD_WIDTH = 8;
  static constexpr size_t FIELDS = 3;
  // The run's first 8 characters are looked at; none may be a blank.
  explicit LineSieve(std::string_view run) : runLength_(std::min(run.size(), FIELD_WIDTH)) {
    std::memcpy(run_, run.data(), runLength_);
    std::memcpy(&runBytes_, run_, runLength_);
    runMask_ = runLength_ == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * runLength_)) - 1;
  }

  bool mayWant(std::string_view line) const {
    // The usual line, all three fields whole in it: three words, tested without a branch.
    if (std::endian::native == std::endian::little && line.size() >= FIELDS * FIELD_WIDTH) {
      uint64_t fields[FIELDS];
      std::memcpy(fields, line.data(), sizeof fields);
      return wordMayWant(fields[0]) | wordMayWant(fields[1]) | wordMayWant(fields[2]);
    }
    for (size_t at = 0; at < FIELDS * FIELD_WIDTH && at < line.size(); at += FIELD_WIDTH) {
      if (fieldMayWant(line.substr(at, FIELD_WIDTH))) return true;
    }
    return false;
  }

 private:
  static constexpr uint64_t EIGHT_BLANKS = 0x2020202020202020;

  // A whole field as a word, its first byte lowest: not blank, and the run's characters
  // up to the first that differs, that one a blank (a blank first: blanks lead the field).
  bool wordMayWant(uint64_t field) const {
    const uint64_t differ = (field ^ runBytes_) & runMask_;
    const int shift = std::countr_zero(differ | uint64_t{1} << 63) & ~7;
    return (field != EIGHT_BLANKS) & ((differ == 0) | (((field >> shift) & 0xff) == ' '));
  }
  bool fieldMayWant(std::string_view field) const {
    if (field.find_first_not_of(' ') == std::string_view::npos) return false;
    for (size_t i = 0; i < runLength_; ++i) {
      const char ch = i < field.size() ? field[i] : ' ';
      if (ch == ' ') return true;
      if (ch != run_[i]) return false;
    }
    return true;
  }

  char run_[FIELD_WIDTH] = {};
  size_t runLength_;
  uint64_t runBytes_ = 0;  // the run's bytes in memory order
  uint64_t runMask_ = 0;   // the bytes of runBytes_ that hold the run
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads one whole line without its line end (CR LF, LF or a CR alone). False at the end of the
  // file or on a read error (failed() then tells which).
  virtual bool readLine(std::string& line) = 0;
  // The same line as readLine gives, as a view that stays valid until the next read; most
  // lines are not copied but seen where they stand in the read buffer.
  virtual bool readLineView(std::string_view& line) = 0;
  // Up to most lines, as readLineView gives them, into lines; every view stays valid until
  // the next read. 0 at the end of the file or on a read error. Many lines a call spare a
  // call a line where lines are many and short.
  virtual size_t readLineViews(std::string_view* lines, size_t most) {
    return most > 0 && readLineView(lines[0]) ? 1 : 0;
  }
  // The next line the sieve may want, or the one after mostPassed lines passed over, as
  // readLineView gives it; the lines passed over before it are counted in passed. False at
  // the end of the file or on a read error, passed then counting those since the last line.
  // The bound lets the reader's caller look up (at the keyboard) now and then.
  virtual bool readSievedLineView(std::string_view& line, const LineSieve& sieve, long mostPassed,
                                  long& passed) {
    passed = 0;
    while (readLineView(line)) {
      if (passed == mostPassed || sieve.mayWant(line)) return true;
      ++passed;
    }
    return false;
  }
  virtual bool failed() const = 0;
};

// A file's lines one at a time, read from it many at a time (readLineViews). A line's view
// stays valid until the next line is asked for.
class LineReader {
 public:
  explicit LineReader(InputFile& file) : file_(file) {}
  // Only the lines the sieve may want, and one after every mostPassed passed over.
  LineReader(InputFile& file, const LineSieve* sieve, long mostPassed)
      : file_(file), sieve_(sieve), mostPassed_(mostPassed) {}
  bool next(std::string_view& line) {
    if (sieve_ != nullptr) return file_.readSievedLineView(line, *sieve_, mostPassed_, passed_);
    if (at_ == count_) {
      at_ = 0;
      count_ = file_.readLineViews(lines_, BATCH);
      if (count_ == 0) return false;
    }
    line = lines_[at_++];
    return true;
  }
  // The lines passed over before the last line given, or before the end.
  long passed() const { return passed_; }

 private:
  static constexpr size_t BATCH = 64;
  InputFile& file_;
  const LineSieve* sieve_ = nullptr;
  long mostPassed_ = 0;
  long passed_ = 0;
  std::string_view lines_[BATCH];
  size_t at_ = 0;
  size_t count_ = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all the bytes or, on failure, none of them (what part got out is taken back).
  virtual bool write(std::string_view bytes) = 0;
  // Writes the text followed by CR LF, in one write: a file holds a whole line or none of it.
  bool writeLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    return write(line);
  }
  // Flushes and closes; false when anything written could not be stored.
  virtual bool close() = 0;
};

// What a path names, as far as a catalogue cares: only a regular file holds lines.
enum class EntryKind { Missing, RegularFile, Directory, Device, Fifo, Socket, Unknown };

// What tells one version of a file from another, as far as the system can: a file replaced,
// rewritten or touched has another stamp. exists is false where there is no file to read.
struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified = 0;  // nanoseconds since 1970
  int64_t changed = 0;   // the same, of the last change to the file's entry
  bool operator==(const FileStamp&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Each returns nullptr when the file cannot be opened.
  virtual std::unique_ptr<InputFile> openRead(const std::string& name) = 0;
  // The appends: a file whose last line has no end (its last byte neither CR nor LF) gets
  // CR LF before the first new text, so that a new line always starts on a line of its own.
  virtual std::unique_ptr<OutputFile> openAppend(const std::string& name) = 0;
  // Opens for appending, as a DOS text file was: end-of-file marks (byte 26) that end the
  // file, with nothing but other marks after them, are written over by the first new text.
  // A mark followed by lines is data and stays. Nothing changes before the first write.
  virtual std::unique_ptr<OutputFile> openAppendOverEndMark(const std::string& name) = 0;
  // Replaces the whole file: written to a temporary file in the same folder, flushed and
  // renamed over the old one, so a failure leaves the old file as it was.
  virtual bool replaceFile(const std::string& name, std::string_view contents) = 0;
  // Writes a new file whole: a temporary file in the same folder, flushed and renamed into
  // place. False, with nothing changed, when a file of that name exists in any letter case
  // or the file cannot be made (a read-only folder).
  virtual bool createFile(const std::string& name, std::string_view contents) = 0;
  // Why openRead gives no file of that name: empty when there is none (or the name cannot
  // name one), otherwise the system's reason ("Permission denied", "Is a directory").
  virtual std::string whyUnreadable(const std::string& name) = 0;
  // Keeps the file's bytes under a second name, replacing a file of that name: a second
  // link where the system allows it, else a copy, else the file itself is renamed (one the
  // user may not read). False, with the file as it was, when none of these can be done.
  virtual bool keepCopy(const std::string& name, const std::string& copyName) = 0;
  // A catalogue's path as the calls below open it: the path when it names an entry, otherwise
  // its folder's one entry whose name differs only in letter case (the folder as typed),
  // otherwise the path as given. Empty when it cannot name a file (empty, ending in "/",
  // "." or "..", or holding a NUL).
  virtual std::string resolvePath(const std::string& path) = 0;
  // As openRead and openAppendOverEndMark, for a path resolved as above. The append opens only
  // a regular file, or makes one: never a device, a FIFO or a socket.
  virtual std::unique_ptr<InputFile> openReadPath(const std::string& path) = 0;
  virtual std::unique_ptr<OutputFile> openAppendPath(const std::string& path) = 0;
  // What the path names, a link followed; Unknown when the system cannot tell (no access to
  // its folder). Nothing is opened.
  virtual EntryKind entryKind(const std::string& path) = 0;
  // The program's installed copy of a data file, read whole: share/noctaris/<name> beside
  // the folder that holds the program (bin/../share/noctaris). The only file ever read
  // outside the current folder. False when there is none.
  virtual bool readInstalledFile(const std::string& name, std::string& contents) = 0;
  // The stamps of a file of the folder (named as openRead names it) and of an installed
  // data file, for what is read once and again only when it changes. Nothing is opened.
  virtual FileStamp stampOf(const std::string& name) = 0;
  virtual FileStamp installedStampOf(const std::string& name) = 0;
};

}  // namespace noctaris
