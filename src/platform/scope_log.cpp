/*
 * Turns telescope-link traffic into time-stamped text lines and hands them to a sink. ScopeLog
 * reads the clock, picks the direction mark, has a formatter build complete lines and passes them
 * on in one append. LoggedSerialPort wraps another port: open, write, read and close go to that
 * port first and are recorded afterwards, so the record can tell how the call ended. Its open also
 * sets the channel name that later entries carry.
 */
#include "platform/scope_log.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace noctaris {
namespace {

// "2026-12-22 12:34:56.789": UTC to the millisecond.
std::string timeStamp(double utcSeconds) {
  // A time that is not finite or lies before 1970 is recorded as 1970-01-01 00:00:00.000; llround
  // has no usable result for a NaN, and a negative remainder would spoil the millisecond field.
  if (!std::isfinite(utcSeconds) || utcSeconds < 0) utcSeconds = 0;
  // Rounding before the split lets the carry reach the seconds: 59.9996 becomes 60000 ms and
  // prints as the next minute with .000.
  const long long millis = std::llround(utcSeconds * 1000.0);
  const std::time_t whole = static_cast<std::time_t>(millis / 1000);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(millis % 1000));
  return text;
}

std::string lineStart(double utcSeconds, std::string_view channel, std::string_view direction) {
  std::string start = timeStamp(utcSeconds);
  start += ' ';
  start += channel;
  start += ' ';
  start += direction;
  start += ' ';
  return start;
}

}  // namespace

std::string scopeLogBytesLines(double utcSeconds, std::string_view channel,
                               std::string_view direction, std::string_view bytes) {
  static const char HEX[] = "0123456789ABCDEF";
  const std::string start = lineStart(utcSeconds, channel, direction);
  std::string lines;
  for (size_t at = 0; at < bytes.size(); at += SCOPE_LOG_BYTES_PER_LINE) {
    const std::string_view part = bytes.substr(at, SCOPE_LOG_BYTES_PER_LINE);
    std::string hex, printable;
    for (char c : part) {
      // Unsigned first, because a negative char shifted right would index before HEX.
      const auto byte = static_cast<unsigned char>(c);
      if (!hex.empty()) hex += ' ';
      hex += HEX[byte >> 4];
      hex += HEX[byte & 15];
      printable += byte >= 32 && byte <= 126 ? c : '.';
    }
    // A full line takes 16 * 3 - 1 = 47 characters; two bytes fill 5, and 42 blanks keep the
    // printable column aligned.
    hex.resize(SCOPE_LOG_BYTES_PER_LINE * 3 - 1, ' ');
    lines += start + hex + " |" + printable + "|\n";
  }
  return lines;
}

std::string scopeLogTextLines(double utcSeconds, std::string_view channel,
                              std::string_view direction, std::string_view text) {
  const std::string start = lineStart(utcSeconds, channel, direction);
  std::string lines;
  // A closing line feed does not start another line: "a\n" gives one record line, "a\n\nb" gives
  // three with the middle one empty.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines += start;
    lines += line;
    lines += '\n';
    // Without this, npos + 1 wraps to 0, nothing is removed and the loop never ends.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void ScopeLog::bytes(std::string_view channel, bool sent, std::string_view data) {
  if (data.empty()) return;
  sink_->append(scopeLogBytesLines(clock_.utcSeconds(), channel,
                                   sent ? SCOPE_LOG_SENT : SCOPE_LOG_RECEIVED, data));
}

void ScopeLog::text(std::string_view channel, bool sent, std::string_view data) {
  if (data.empty()) return;
  sink_->append(scopeLogTextLines(clock_.utcSeconds(), channel,
                                  sent ? SCOPE_LOG_SENT : SCOPE_LOG_RECEIVED, data));
}

void ScopeLog::note(std::string_view channel, std::string_view what) {
  sink_->append(scopeLogTextLines(clock_.utcSeconds(), channel, SCOPE_LOG_NOTE, what));
}

bool LoggedSerialPort::open(int port) {
  channel_ = "COM" + std::to_string(port);
  const bool opened = port_.open(port);
  const std::string device = port_.deviceName(port);
  if (opened) {
    log_.note(channel_, "open " + device);
  } else {
    log_.note(channel_, "cannot open " + device + ": " + port_.lastError());
  }
  open_ = opened;
  return opened;
}

bool LoggedSerialPort::write(std::string_view bytes) {
  const bool written = port_.write(bytes);
  // The bytes are recorded even when the write failed; the failure note then follows them.
  log_.bytes(channel_, true, bytes);
  if (!written) log_.note(channel_, "write failed: " + port_.lastError());
  return written;
}

void LoggedSerialPort::close() {
  port_.close();
  if (open_) log_.note(channel_, "close");
  open_ = false;
}

bool LoggedSerialPort::read(std::string& bytes) {
  // The port appends to the caller's string, so only what lies past the old length is new traffic.
  const size_t before = bytes.size();
  const bool alive = port_.read(bytes);
  log_.bytes(channel_, false, std::string_view(bytes).substr(before));
  if (!alive && open_) log_.note(channel_, "read failed: " + port_.lastError());
  return alive;
}

}  // namespace noctaris
