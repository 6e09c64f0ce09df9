#pragma once
// The fake platform of the tests: a ScreenBuffer console, a scripted keyboard, a settable
// clock that moves only when the program waits, files in memory and a recording serial port.
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/posix_files.h"
#include "platform/screen_buffer.h"
#include "state/noctaris.h"

namespace noctaris::testing {

// Thrown when the program waits for a key and the script has none left.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script is used up") {}
};

class FakeClock : public Clock {
 public:
  // Local date "MM-DD-YYYY" and time "HH:MM:SS"; the milliseconds start at 0.
  void set(const std::string& date, const std::string& time);
  void advanceMillis(long long millis) { elapsedMillis_ += millis; }
  long long elapsedMillis() const { return elapsedMillis_; }
  // A sleep of the program (a pause, or a wait for a key that found none): the clock moves
  // on, and the program wakes once at its end.
  void sleepThrough(long long millis) {
    if (millis <= 0) return;
    advanceMillis(millis);
    ++wakeUps_;
    if (atWakeUp) atWakeUp();
  }
  // Called at each wake-up, so that a test sees the screen the program sleeps on.
  std::function<void()> atWakeUp;
  int wakeUps() const { return wakeUps_; }

  std::string dateText() override;
  std::string timeText() override;
  int millisToNextSecond() override;
  void sleepMillis(int millis) override {
    sleepThrough(millis);
    if (whileSleeping) whileSleeping();
  }
  // Called after each sleep (a message pause), so that a test sees the screen meanwhile.
  std::function<void()> whileSleeping;
  double zoneHoursBehindGmt() override { return zoneHoursBehind; }
  // The moment of the local texts in UTC: they are zoneHoursBehind hours behind it.
  double utcSeconds() override;

  // The zone the machine's clock is said to keep; 0 agrees with the sites of the tests.
  double zoneHoursBehind = 0;

 private:
  long long baseSeconds_ = 0;  // seconds since 1970 of the moment set, read as UTC
  long long elapsedMillis_ = 0;
  int wakeUps_ = 0;
};

class FakeKeyboard : public Keyboard {
 public:
  explicit FakeKeyboard(FakeClock& clock) : clock_(clock) {}

  // Each byte of the text as one key.
  void type(const std::string& text);
  // The text then Enter.
  void typeLine(const std::string& text);
  // One key ("x", "\r", extendedKey(SCAN_UP)); it becomes available only after the program
  // has polled afterPolls times with nothing waiting.
  void press(const std::string& key, int afterPolls = 0);
  // A key typed while a message pauses: the pause takes it. The keys of type, typeLine and
  // press are typed only once the program asks for a key, so a pause never takes them.
  void typeDuringPause(const std::string& key);
  bool empty() const { return script_.empty(); }
  size_t left() const { return script_.size(); }

  // A watched descriptor becomes readable once the clock has run atElapsedMillis, and stays
  // so until notReadable(); a fake link to a mount calls these.
  void readableAt(int descriptor, long long atElapsedMillis = 0);
  void notReadable(int descriptor) { readableAt_.erase(descriptor); }

  std::string pollKey() override;
  std::string pollKeyDuringPause() override;
  bool waitUntilKeyReady(int maxMillis) override;
  // As waitUntilKeyReady, woken early (the clock moved to that moment) by a descriptor that
  // becomes readable within maxMillis. The script counts as used up only when no watched
  // descriptor is still to become readable.
  WakeUp waitForKeyOr(const std::vector<int>& descriptors, int maxMillis) override;

 private:
  struct Entry {
    std::string key;
    int afterPolls;
    bool duringPause = false;
  };
  FakeClock& clock_;
  std::deque<Entry> script_;
  std::map<int, long long> readableAt_;  // descriptor -> elapsed milliseconds
};

class FakeFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;      // name -> bytes
  std::map<std::string, std::string> installed;  // the installed data files: name -> bytes
  bool failOpenRead = false;
  bool failOpenAppend = false;
  bool failReplace = false;
  bool failCreate = false;  // as in a read-only folder
  // Files that are there but cannot be opened for reading: name -> the system's reason.
  std::map<std::string, std::string> unreadable;
  // Paths that name something other than a regular file (a device, a FIFO): path -> kind.
  // Nothing can be read from them or appended to them.
  std::map<std::string, EntryKind> entries;
  // When not negative, writes fail once this many more bytes have been written; the write
  // that would pass the limit fails whole, as a write of the real files does.
  long long failWriteAfterBytes = -1;
  // How often each name or path was opened for reading (openRead, openReadPath: as asked),
  // and each installed file read.
  std::map<std::string, int> readOpens;
  std::map<std::string, int> installedReads;

  std::unique_ptr<InputFile> openRead(const std::string& name) override;
  std::unique_ptr<OutputFile> openAppend(const std::string& name) override;
  std::unique_ptr<OutputFile> openAppendOverEndMark(const std::string& name) override;
  bool replaceFile(const std::string& name, std::string_view contents) override;
  bool createFile(const std::string& name, std::string_view contents) override;
  bool readInstalledFile(const std::string& name, std::string& contents) override;
  // A file's stamp: its size and a hash of its bytes, so that any change shows.
  FileStamp stampOf(const std::string& name) override;
  FileStamp installedStampOf(const std::string& name) override;
  std::string whyUnreadable(const std::string& name) override;
  bool keepCopy(const std::string& name, const std::string& copyName) override;
  // A path is a key of the map like any name ("obs/tonight.cat"); its last part is matched
  // in any letter case among the keys with the same folder part.
  std::string resolvePath(const std::string& path) override;
  std::unique_ptr<InputFile> openReadPath(const std::string& path) override;
  std::unique_ptr<OutputFile> openAppendPath(const std::string& path) override;
  EntryKind entryKind(const std::string& path) override;

  // The exact name, or the one name that differs only in case, or the name itself.
  std::string resolve(const std::string& name) const;
};

class FakeSerialPort : public SerialPort {
 public:
  bool failOpen = false;
  bool failWrite = false;
  int openedPort = 0;  // the port of the last open, 0 when never opened
  bool isOpen = false;
  int opens = 0;
  std::string sent;  // every byte written
  // A device that answers: each write's reply, given to the next reads (a hand controller).
  std::function<std::string(std::string_view written)> answer;
  std::string incoming;  // what the next read gives
  bool lost = false;     // the device is gone: reads and writes fail
  std::string device;    // deviceName(), "" by default
  std::string error;     // lastError(), "" by default
  int discards = 0;      // discardInput() calls

  bool open(int port) override;
  bool write(std::string_view bytes) override;
  void close() override { isOpen = false; }
  bool read(std::string& bytes) override;
  void discardInput() override {
    ++discards;
    incoming.clear();
  }
  std::string deviceName(int) const override { return device; }
  std::string lastError() const override { return error; }
};

// A network connection in memory: what the program sends, and what a test has it receive.
class FakeNetworkConnection : public NetworkConnection {
 public:
  std::string sent;      // every byte written
  std::string incoming;  // given to the next read, then emptied
  bool failWrite = false;
  bool closed = false;

  bool write(std::string_view bytes) override;
  bool read(std::string& bytes) override;
  int descriptor() const override { return -1; }
  void close() override { closed = true; }
};

// Connections to host:port, each kept (in order) for the test to look at.
class FakeNetwork : public NetworkService {
 public:
  bool failConnect = false;
  std::vector<std::string> connectedTo;             // "host:port" of each connect asked for
  std::vector<FakeNetworkConnection*> connections;  // those made, owned by the program

  std::unique_ptr<NetworkConnection> connect(const std::string& host, int port) override;
};

// Everything a test needs: the fakes, the platform over them, and the program state.
struct TestRig {
  TestRig();
  ScreenBuffer screen;
  FakeClock clock;
  FakeKeyboard keys{clock};
  FakeFileSystem files;
  FakeSerialPort serial;
  FakeNetwork network;
  Platform platform{screen, keys, clock, files, serial, &network};
  Noctaris n{platform};

  std::string row(int r) const { return screen.rowText(r); }
  // Row r from column c on, trailing blanks removed.
  std::string at(int r, int c, size_t length = std::string::npos) const;
};

// A TestRig whose files are the real ones of the current folder: the fake screen, keyboard,
// clock and serial port with the real file system, and a program state over them.
struct RealFilesRig : TestRig {
  PosixFileSystem realFiles;
  Platform realPlatform{screen, keys, clock, realFiles, serial};
  Noctaris onDisk{realPlatform};
  RealFilesRig() { onDisk.ephemeris = EphemerisMode::Basic; }
};

// Latitude 40 N and a clock fixed at 2000-01-01 12:00:00 (0 h behind GMT) with a longitude
// of 100 27.79' W, which puts the local sidereal time at 12 h to about 1e-5 h.
void siteAtSidereal12(TestRig& rig);

}  // namespace noctaris::testing
