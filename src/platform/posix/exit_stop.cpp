/*
 * Keeps a last message ready so that it can be sent even from a signal handler. Arming copies the
 * bytes and their record lines into fixed buffers; sending writes the bytes to the armed
 * descriptor, then stamps the lines with the current time and writes them to the record
 * descriptor, if one is set. The functions that change this shared state block the exit signals
 * meanwhile, and sending uses no heap memory or locks.
 */
#include "platform/exit_stop.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace noctaris {
namespace {

constexpr size_t STORE_BYTES = 1024;
constexpr size_t STAMP_LENGTH = 23;  // "2026-12-22 12:34:56.789"

// Read by the signal handler: written only with the signals that use it held back.
volatile sig_atomic_t armedDescriptor = -1;
volatile sig_atomic_t recordDescriptor = -1;
char stopBytes[STORE_BYTES];
size_t stopLength = 0;
char recordLines[STORE_BYTES];
size_t recordLength = 0;

// A signal that arrives while this lives stays pending until the destructor restores the former
// mask, so its handler finds the buffers and lengths complete.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

// Writes what the descriptor takes within the wait; gives up on an error.
void writeWithin(int fd, const char* data, size_t length, int waitMillis) {
  while (length > 0) {
    pollfd ready{fd, POLLOUT, 0};
    // The wait starts anew for each piece, so a slow descriptor that keeps taking bytes can hold
    // the call longer than waitMillis in total.
    if (poll(&ready, 1, waitMillis) <= 0) return;
    const ssize_t written = ::write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    length -= static_cast<size_t>(written);
  }
}

void putDigits(char* at, long long value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// "YYYY-MM-DD HH:MM:SS.mmm" of the UTC time now, without the C library's time conversions,
// which a signal handler may not call.
void stampNow(char* stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long seconds = now.tv_sec;
  long long days = seconds / 86400;
  const long long rest = seconds % 86400;
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  days += 719468;
  // Years here start on 1 March, so a leap day comes last. For 1970-01-01, 719468 gives era 4, day
  // 135080 of it, year 369 and day 306; monthIndex 10 is then January, and the year becomes 369 +
  // 1600 + 1 = 1970.
  const long long era = days / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  std::memcpy(stamp, "0000-00-00 00:00:00.000", STAMP_LENGTH);
  putDigits(stamp, year, 4);
  putDigits(stamp + 5, month, 2);
  putDigits(stamp + 8, day, 2);
  putDigits(stamp + 11, rest / 3600, 2);
  putDigits(stamp + 14, rest / 60 % 60, 2);
  putDigits(stamp + 17, rest % 60, 2);
  putDigits(stamp + 20, now.tv_nsec / 1000000, 3);
}

}  // namespace

void armExitStop(int descriptor, std::string_view bytes, std::string_view lines) {
  SignalsHeld held;
  armedDescriptor = -1;
  // A refused call leaves nothing armed, not even the earlier message.
  if (descriptor < 0 || bytes.size() > STORE_BYTES || lines.size() > STORE_BYTES) return;
  std::memcpy(stopBytes, bytes.data(), bytes.size());
  stopLength = bytes.size();
  std::memcpy(recordLines, lines.data(), lines.size());
  recordLength = lines.size();
  armedDescriptor = descriptor;
}

void disarmExitStop() {
  SignalsHeld held;
  armedDescriptor = -1;
}

void setExitStopRecord(int descriptor) {
  SignalsHeld held;
  recordDescriptor = descriptor;
}

void sendExitStop() {
  const int fd = armedDescriptor;
  if (fd < 0) return;
  // Disarmed before writing, so a second call, even from a signal during the write, does not send
  // the bytes again.
  armedDescriptor = -1;
  writeWithin(fd, stopBytes, stopLength, EXIT_STOP_MILLIS);
  const int record = recordDescriptor;
  if (record < 0 || recordLength == 0) return;
  // Each line's time stamp is the moment the stop went out.
  char stamp[STAMP_LENGTH];
  stampNow(stamp);
  // The stamp overwrites the first 23 characters of each line, so the lines must come with that
  // room at their start; a last piece shorter than that is left as it is.
  for (size_t at = 0; at + STAMP_LENGTH <= recordLength;) {
    std::memcpy(recordLines + at, stamp, STAMP_LENGTH);
    const void* end = std::memchr(recordLines + at, '\n', recordLength - at);
    if (end == nullptr) break;
    at = static_cast<size_t>(static_cast<const char*>(end) - recordLines) + 1;
  }
  writeWithin(record, recordLines, recordLength, EXIT_STOP_MILLIS);
}

}  // namespace noctaris
