/*
 * Draws the in-memory screen on a real terminal and turns the terminal's input bytes into keys.
 * flush compares the wanted grid with shown_, the copy of what was last drawn, and sends only the
 * cells that differ; clearing shownValid_ forces a full repaint. Input passes from readInput into
 * input_, through decodeKey into keys_, and pollKey hands out one key at a time. The constructor
 * saves the modes and builds the restoring sequence before it installs the signal handlers, which
 * reach that state through file-level variables.
 */
#include "platform/terminal.h"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace noctaris {
namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, grey) to ANSI order.
constexpr int PC_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// How long the rest of an escape sequence may take to arrive before ESC counts alone.
constexpr long long ESCAPE_WAIT_MICROS = 30000;
constexpr const char* TOO_SMALL_TEXT = "PLEASE MAKE THE WINDOW AT LEAST 80 COLUMNS BY 25 ROWS";

// Holds real modes only while haveSavedModes is true; when the input is not a terminal there is
// nothing to put back.
struct termios savedModes;
bool haveSavedModes = false;
// What puts the terminal's colours and cursor back; written by the signal handler too.
char restoreSequence[256];
size_t restoreLength = 0;
// The resize handler only sets this flag; flush does the measuring and drawing later, outside the
// signal handler.
volatile sig_atomic_t resized = 0;

// Monotonic time, so that setting the system clock cannot stretch or cut short the waits measured
// with it.
long long nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void writeAll(const char* data, size_t length) {
  // A write may take only part of the data or be interrupted by a signal, so it goes on until all
  // is out; on another error the rest is dropped.
  while (length > 0) {
    ssize_t written = ::write(STDOUT_FILENO, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
}

void restoreModes() {
  writeAll(restoreSequence, restoreLength);
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedModes);
}

// No destructor runs after _exit, so the terminal is restored here first. The exit status follows
// the shell convention: SIGINT, number 2, gives 130.
void onTerminate(int signal) {
  restoreModes();
  _exit(128 + signal);
}

void onResize(int) {
  resized = 1;
}

// A terminfo string capability, or the given ANSI fallback when the terminal has none.
std::string capability(const char* name, const char* fallback) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return fallback;
  return value;
}

std::string cursorTo(int row, int column) {
  char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup != nullptr && cup != reinterpret_cast<char*>(-1)) {
    // The terminfo capability counts rows and columns from 0, the ANSI fallback below from 1.
    return tiparm(cup, row - 1, column - 1);
  }
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

int colorCount() {
  int colors = tigetnum(const_cast<char*>("colors"));
  return colors > 0 ? colors : 8;
}

}  // namespace

Terminal::Terminal() {
  int error = 0;
  // With an error pointer setupterm returns on an unknown terminal type instead of ending the
  // program, which leaves room for the "ansi" attempt.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) setupterm("ansi", STDOUT_FILENO, &error);
  std::string restore = capability("sgr0", "\x1b[0m") + capability("op", "\x1b[39;49m") +
                        capability("cnorm", "\x1b[?25h");
  restoreLength = std::min(restore.size(), sizeof restoreSequence);
  std::memcpy(restoreSequence, restore.data(), restoreLength);

  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedModes) == 0) {
    haveSavedModes = true;
    struct termios raw = savedModes;
    // With ICRNL off, Enter arrives as a carriage return; with IXON off, Ctrl-S and Ctrl-Q arrive
    // as input instead of stopping and starting the output.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_lflag |= ISIG;  // Ctrl-C ends the program through SIGINT
    // With both counts at 0, read returns at once with whatever is there; any waiting is done by
    // poll.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;  // no suspending with the terminal in raw mode
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  }
  struct sigaction action {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
  struct sigaction resize {};
  resize.sa_handler = onResize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
  active_ = true;
  checkSize();
}

Terminal::~Terminal() {
  restore();
}

void Terminal::restore() {
  // A second call does nothing, so the destructor may follow an explicit restore.
  if (!active_) return;
  flush();
  restoreModes();
  active_ = false;
}

void Terminal::beep() {
  bell_ = true;
}

void Terminal::checkSize() {
  struct winsize size {};
  bool small = false;
  // A size that cannot be read, or is reported as zero, counts as large enough.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    small = size.ws_col < SCREEN_COLUMNS || size.ws_row < SCREEN_ROWS;
  }
  if (small != tooSmall_ || !small) {
    // Any resize, or a first look: draw everything again.
    shownValid_ = false;
  }
  tooSmall_ = small;
}

std::string Terminal::colorSequence(const Cell& cell) const {
  const int fg = cell.foreground & 15;
  const int bg = cell.background & 7;
  // The reset removes bold left by the previous cell but also its colours, so both colours are set
  // again each time.
  std::string s = capability("sgr0", "\x1b[0m");
  if (fg >= 8 && colorCount() < 16) s += capability("bold", "\x1b[1m");
  // Bright red, PC colour 12, becomes 1 + 8 = 9 on a terminal with 16 colours; with fewer it
  // becomes plain red 1 and relies on the bold added above.
  const int fgColor = fg >= 8 && colorCount() >= 16 ? PC_TO_ANSI[fg - 8] + 8 : PC_TO_ANSI[fg & 7];
  char* setaf = tigetstr(const_cast<char*>("setaf"));
  char* setab = tigetstr(const_cast<char*>("setab"));
  if (setaf != nullptr && setaf != reinterpret_cast<char*>(-1)) {
    s += tiparm(setaf, fgColor);
  } else {
    // Colour 1 gives code 31, colour 9 gives 91.
    s += "\x1b[" + std::to_string(fgColor >= 8 ? 90 + fgColor - 8 : 30 + fgColor) + "m";
  }
  if (setab != nullptr && setab != reinterpret_cast<char*>(-1)) {
    s += tiparm(setab, PC_TO_ANSI[bg]);
  } else {
    s += "\x1b[" + std::to_string(40 + PC_TO_ANSI[bg]) + "m";
  }
  return s;
}

void Terminal::repaintAll() {
  // The screen is cleared in the top-left cell's colours, and shown_ is set to match, so blanks in
  // those colours need no drawing afterwards.
  const Cell& corner = grid()[0][0];
  std::string out =
      capability("civis", "") + colorSequence(corner) + capability("clear", "\x1b[H\x1b[2J");
  writeAll(out.data(), out.size());
  for (auto& row : shown_) row.fill(Cell{' ', corner.foreground, corner.background});
  shownValid_ = true;
  // Force every cell that differs from the cleared screen to be drawn below.
}

void Terminal::flush() {
  if (!active_) return;
  if (resized) {
    // Cleared before the size is read, so a resize arriving in between sets it again and is not
    // lost.
    resized = 0;
    checkSize();
  }
  std::string out;
  if (bell_) {
    out += capability("bel", "\a");
    bell_ = false;
  }
  if (tooSmall_) {
    // Here shownValid_ means that the message is on the screen, so it is written once and not at
    // every flush.
    if (!shownValid_) {
      out += capability("sgr0", "\x1b[0m") + capability("clear", "\x1b[H\x1b[2J") + TOO_SMALL_TEXT;
      shownValid_ = true;
    }
    writeAll(out.data(), out.size());
    return;
  }
  if (!shownValid_) {
    writeAll(out.data(), out.size());
    out.clear();
    repaintAll();
  }
  const Cell* current = nullptr;
  int atRow = -1;
  int atColumn = -1;
  const Grid& g = grid();
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    for (int c = 0; c < SCREEN_COLUMNS; ++c) {
      const Cell& want = g[r][c];
      if (shown_[r][c] == want) continue;
      // Printing a glyph already moves the terminal's cursor one cell right, so neighbouring
      // changed cells need no positioning.
      if (atRow != r || atColumn != c) out += cursorTo(r + 1, c + 1);
      if (current == nullptr || current->foreground != want.foreground ||
          current->background != want.background) {
        out += colorSequence(want);
      }
      current = &want;
      out += cp437Glyph(want.byte);
      shown_[r][c] = want;
      atRow = r;
      atColumn = c + 1;
    }
  }
  // The waiting column 81 does not exist on the terminal; the cursor is shown at 80.
  const int column = std::min(cursorColumn(), SCREEN_COLUMNS);
  if (!out.empty() || atRow >= 0) {
    out += cursorTo(cursorRow(), column) + capability("cnorm", "\x1b[?25h");
  }
  if (!out.empty()) writeAll(out.data(), out.size());
}

void Terminal::readInput(int waitMillis) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  if (waitMillis > 0 && poll(&fd, 1, waitMillis) <= 0) return;
  char buffer[256];
  ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
  lastReadMicros_ = nowMicros();
  if (got > 0) input_.append(buffer, static_cast<size_t>(got));
  // The terminal has gone away: end as a hang-up does.
  if (got == 0 && waitMillis > 0) onTerminate(SIGHUP);
}

bool Terminal::decodeBuffered(bool final) {
  bool any = false;
  while (!input_.empty()) {
    DecodedKey decoded = decodeKey(input_, final);
    // Nothing consumed means the sequence is still incomplete, so its bytes stay for the next
    // read. Bytes consumed without a key are dropped.
    if (decoded.consumed == 0) break;
    input_.erase(0, decoded.consumed);
    if (!decoded.key.empty()) {
      keys_ += decoded.key;
      any = true;
    }
  }
  if (input_.empty()) pendingSinceMicros_ = 0;
  return any;
}

std::string Terminal::pollKey() {
  if (resized) flush();
  if (tooSmall_) return "";  // the program waits until the window is large enough
  // Ask the terminal at most once a millisecond; a search polls before every line.
  const long long now = nowMicros();
  if (keys_.empty() && now - lastReadMicros_ >= 1000) readInput(0);
  if (keys_.empty()) {
    decodeBuffered(false);
    if (keys_.empty() && !input_.empty()) {
      // The wait starts when an incomplete sequence is first seen; after 30 ms it is decoded as
      // final, which lets a lone ESC through.
      if (pendingSinceMicros_ == 0) pendingSinceMicros_ = now;
      if (now - pendingSinceMicros_ >= ESCAPE_WAIT_MICROS) decodeBuffered(true);
    }
  }
  if (keys_.empty()) return "";
  // A leading NUL marks a two-byte key, and both bytes must leave together.
  const size_t length = keys_[0] == '\0' && keys_.size() >= 2 ? 2 : 1;
  std::string key = keys_.substr(0, length);
  keys_.erase(0, length);
  return key;
}

bool Terminal::waitUntilKeyReady(int maxMillis) {
  flush();
  const long long deadline = nowMicros() + static_cast<long long>(maxMillis) * 1000;
  for (;;) {
    if (!tooSmall_ && !keys_.empty()) return true;
    const long long now = nowMicros();
    if (now >= deadline) return false;
    // Rounded up: 500 microseconds left gives 1 ms, while 0 would skip the poll and spin until the
    // deadline.
    int wait = static_cast<int>((deadline - now + 999) / 1000);
    // Undecoded bytes shorten the wait to 30 ms, so a lone ESC is not held until the full
    // deadline.
    if (!input_.empty()) wait = std::min(wait, static_cast<int>(ESCAPE_WAIT_MICROS / 1000));
    readInput(wait);
    if (resized) flush();
    decodeBuffered(false);
    if (keys_.empty() && !input_.empty()) {
      if (pendingSinceMicros_ == 0) pendingSinceMicros_ = nowMicros();
      if (nowMicros() - pendingSinceMicros_ >= ESCAPE_WAIT_MICROS) decodeBuffered(true);
    }
  }
}

}  // namespace noctaris
