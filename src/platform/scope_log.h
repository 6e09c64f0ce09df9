#pragma once
// The traffic record for bug reports (--scope-log FILE): every byte a telescope link sends
// and receives, appended with the UTC time, the channel (COM1, INDI) and the direction, as
// hex and as printable text. Text protocols (INDI's XML) can be recorded line by line.
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial.h"

namespace noctaris {

// Where the record goes: each call appends whole lines, in one write.
class ScopeLogSink {
 public:
  virtual ~ScopeLogSink() = default;
  virtual void append(std::string_view lines) = 0;
};

// Sent bytes are marked "->", received ones "<-", notes "--".
inline constexpr std::string_view SCOPE_LOG_SENT = "->";
inline constexpr std::string_view SCOPE_LOG_RECEIVED = "<-";
inline constexpr std::string_view SCOPE_LOG_NOTE = "--";
// Bytes on one line of the record.
inline constexpr size_t SCOPE_LOG_BYTES_PER_LINE = 16;

// The lines for bytes at a moment (seconds since 1970, UTC), 16 bytes a line:
// "2026-12-22 12:34:56.789 COM1 -> 4B 78" padded to the printable column, then "|Kx|"
// (bytes outside 32 to 126 shown as "."). Each line ends in a line feed.
std::string scopeLogBytesLines(double utcSeconds, std::string_view channel,
                               std::string_view direction, std::string_view bytes);
// The lines of a text as it stands, one record line for each of its lines (no hex).
std::string scopeLogTextLines(double utcSeconds, std::string_view channel,
                              std::string_view direction, std::string_view text);

class ScopeLog {
 public:
  ScopeLog(Clock& clock, std::unique_ptr<ScopeLogSink> sink)
      : clock_(clock), sink_(std::move(sink)) {}
  // Bytes sent (sent true) or received, in hex and printable form; nothing for none.
  void bytes(std::string_view channel, bool sent, std::string_view data);
  // A text protocol's traffic as its own lines.
  void text(std::string_view channel, bool sent, std::string_view data);
  // What happened on the channel: "open /dev/ttyUSB0", "close", a failure.
  void note(std::string_view channel, std::string_view what);

 private:
  Clock& clock_;
  std::unique_ptr<ScopeLogSink> sink_;
};

// A serial port whose every open, close, byte sent and byte received goes to the record
// as well, under the channel "COMn".
class LoggedSerialPort : public SerialPort {
 public:
  LoggedSerialPort(SerialPort& port, ScopeLog& log) : port_(port), log_(log) {}
  bool open(int port) override;
  bool write(std::string_view bytes) override;
  void close() override;
  bool read(std::string& bytes) override;
  void discardInput() override { port_.discardInput(); }
  int descriptor() const override { return port_.descriptor(); }
  std::string deviceName(int port) const override { return port_.deviceName(port); }
  std::string lastError() const override { return port_.lastError(); }

 private:
  SerialPort& port_;
  ScopeLog& log_;
  std::string channel_ = "COM?";
  bool open_ = false;
};

}  // namespace noctaris
