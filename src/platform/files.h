#pragma once
// Text files in the current folder. Names are matched as DOS matched them: the exact name
// first, otherwise the one file whose name differs only in letter case. A name that holds a
// path separator is refused: files live in the current folder. Only a catalogue, which the
// user names, may be anywhere: the *Path calls take a relative or absolute path.
#include <memory>
#include <string>
#include <string_view>

namespace noctaris {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads one whole line without its line end (CR LF, LF or a CR alone). False at the end of the
  // file or on a read error (failed() then tells which).
  virtual bool readLine(std::string& line) = 0;
  // The same line as readLine gives, as a view that stays valid until the next read; most
  // lines are not copied but seen where they stand in the read buffer.
  virtual bool readLineView(std::string_view& line) = 0;
  virtual bool failed() const = 0;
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
};

}  // namespace noctaris
