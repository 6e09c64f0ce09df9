#include "platform/posix/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exit_stop.h"
#include "platform/key_decoder.h"

namespace noctaris {
namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, grey) to ANSI order.
constexpr int PC_TO_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// How long the rest of an escape sequence may take to arrive before ESC counts alone.
constexpr long long ESCAPE_WAIT_MICROS = 30000;
constexpr const char* TOO_SMALL_TEXT = "PLEASE MAKE THE WINDOW AT LEAST 80 COLUMNS BY 24 ROWS";
// On a terminal of 24 rows the screen's row 2, blank on every screen, is not shown.
constexpr int DROPPED_ROW = 2;
constexpr int TERMINATING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the signal handler needs, set up before the handlers are installed. The restore
// sequence is rendered here once: tputs is not safe to call from a handler.
struct termios savedModes;
bool haveSavedModes = false;
int modesFd = 0;
int restoreFd = 1;
char restoreSequence[256];
size_t restoreLength = 0;
// Below the program's last row, on a line of its own: [0] for 24 rows, [1] for 25.
char leaveSequence[2][64];
size_t leaveLength[2] = {0, 0};
volatile sig_atomic_t leaveFromRow25 = 1;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
struct sigaction previousActions[std::size(TERMINATING_SIGNALS)];
struct sigaction previousResize;
struct sigaction previousStop;
struct sigaction previousContinue;
// The program's own modes, put back when it is continued after a stop.
struct termios rawModes;

long long nowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void writeAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t written = ::write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
}

void restoreModes() {
  writeAll(restoreFd, restoreSequence, restoreLength);
  writeAll(restoreFd, leaveSequence[leaveFromRow25], leaveLength[leaveFromRow25]);
  if (haveSavedModes) tcsetattr(modesFd, TCSAFLUSH, &savedModes);
}

void onTerminate(int signal) {
  // A mount in the middle of a slew is told to stop before anything else.
  sendExitStop();
  restoreModes();
  _exit(128 + signal);
}

void onResize(int) {
  resized = 1;
}

// A stop (kill -TSTP, or the shell's job control): the shell gets its terminal back as it
// was, then the program stops; it goes on from here when continued.
void onStop(int) {
  const int saved = errno;
  writeAll(restoreFd, restoreSequence, restoreLength);
  if (haveSavedModes) tcsetattr(modesFd, TCSADRAIN, &savedModes);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &stop, &mine);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
  errno = saved;
}

// Continued after any stop (SIGSTOP included): the modes and the whole screen are put back at
// the next flush.
void onContinue(int) {
  continued = 1;
  resized = 1;
}

// tputs hands its output to a plain function, one byte at a time.
std::string* tputsTarget = nullptr;
// A terminal with xon/xoff flow control needs no pad bytes; without a curses screen tputs
// sends them anyway, as NUL bytes (terminfo strings hold no other NUL).
bool dropPadBytes = false;
int collectByte(int byte) {
  if (byte != 0 || !dropPadBytes) tputsTarget->push_back(static_cast<char>(byte));
  return byte;
}

// A capability string as it must be sent: tputs turns "$<n>" padding into pad bytes (or
// nothing) instead of letting it reach the screen as text.
std::string withTputsPadding(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  tputsTarget = &out;
  tputs(text, 1, collectByte);
  tputsTarget = nullptr;
  return out;
}

// The raw terminfo string capability, or "" when the terminal has none.
std::string rawCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// A parameterless capability ready to send, or the given ANSI fallback when there is none.
std::string capability(const char* name, const char* fallback) {
  const std::string raw = rawCapability(name);
  return raw.empty() ? fallback : withTputsPadding(raw.c_str());
}

// Those of the descriptors that can be read at once.
std::vector<int> readyNow(const std::vector<int>& descriptors) {
  std::vector<pollfd> fds;
  for (int fd : descriptors) fds.push_back({fd, POLLIN, 0});
  std::vector<int> ready;
  if (poll(fds.data(), fds.size(), 0) <= 0) return ready;
  for (const pollfd& fd : fds) {
    if (fd.revents != 0) ready.push_back(fd.fd);
  }
  return ready;
}

}  // namespace

std::string Terminal::brailleText(const Cell& cell) const {
  if (charset_ != Charset::utf8) return std::string(1, brailleStandIn(cell.dots));
  return brailleGlyph(cell.dots);
}

bool Terminal::showsBraille() const {
  return charset_ == Charset::utf8;
}

Charset localeCharset() {
  // Only the character type follows the environment: numbers keep the "C" form the
  // program reads and writes in its files.
  setlocale(LC_CTYPE, "");
  return charsetNamed(nl_langinfo(CODESET));
}

Terminal::Terminal() : Terminal(TerminalSetup{0, 1, nullptr, localeCharset()}) {}

Terminal::Terminal(const TerminalSetup& setup)
    : input_(setup.input), output_(setup.output), charset_(setup.charset) {
  loadCapabilities(setup.type);
  enterRawMode();
  catchSignals();
  active_ = true;
  checkSize();
}

void Terminal::loadCapabilities(const char* type) {
  int error = 0;
  if (setupterm(type, output_, &error) != OK && setupterm("ansi", output_, &error) != OK) {
    throw UnusableTerminal("noctaris: no terminal description found for TERM");
  }
  terminfo_ = cur_term;
  dropPadBytes = tigetflag(const_cast<char*>("xon")) > 0;
  cup_ = rawCapability("cup");
  if (cup_.empty()) {
    const char* name = type != nullptr ? type : getenv("TERM");
    del_curterm(terminfo_);
    terminfo_ = nullptr;
    throw UnusableTerminal(std::string("noctaris: this terminal (TERM=") + (name ? name : "") +
                           ") cannot move the cursor");
  }
  setaf_ = rawCapability("setaf");
  setab_ = rawCapability("setab");
  // Colours only where terminfo promises them; elsewhere normal and bold text alone.
  hasColor_ = tigetnum(const_cast<char*>("colors")) >= 8 && !setaf_.empty() && !setab_.empty();
  sgr0_ = capability("sgr0", "\x1b[0m");
  bold_ = capability("bold", "\x1b[1m");
  civis_ = capability("civis", "");
  cnorm_ = capability("cnorm", "\x1b[?25h");
  clear_ = capability("clear", "\x1b[H\x1b[2J");
  bel_ = capability("bel", "\a");
  const int colors = tigetnum(const_cast<char*>("colors"));
  colors_ = colors > 0 ? colors : 8;
}

void Terminal::enterRawMode() {
  modesFd = input_;
  haveSavedModes = false;
  if (!isatty(input_) || tcgetattr(input_, &savedModes) != 0) return;
  haveSavedModes = true;
  struct termios raw = savedModes;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl-C ends the program through SIGINT
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;  // no suspending with the terminal in raw mode
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  rawModes = raw;
  tcsetattr(input_, TCSAFLUSH, &raw);
}

void Terminal::catchSignals() {
  // The handler writes this sequence and puts the saved modes back; it is rendered first.
  const std::string restore =
      sgr0_ + (hasColor_ ? capability("op", "\x1b[39;49m") : std::string()) + cnorm_;
  restoreLength = std::min(restore.size(), sizeof restoreSequence);
  std::memcpy(restoreSequence, restore.data(), restoreLength);
  // The shell's prompt starts below the last row: to column 1 there, then a new line, which
  // scrolls the screen up by one line when the terminal has no row below it.
  for (int rows = 24; rows <= 25; ++rows) {
    const std::string leave = cursorTo(rows, 1) + "\r\n";
    leaveLength[rows - 24] = std::min(leave.size(), sizeof leaveSequence[0]);
    std::memcpy(leaveSequence[rows - 24], leave.data(), leaveLength[rows - 24]);
  }
  restoreFd = output_;
  struct sigaction action {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(TERMINATING_SIGNALS); ++i) {
    sigaction(TERMINATING_SIGNALS[i], &action, &previousActions[i]);
  }
  struct sigaction resize {};
  resize.sa_handler = onResize;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, &previousResize);
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previousStop);
  struct sigaction resume {};
  resume.sa_handler = onContinue;
  sigemptyset(&resume.sa_mask);
  sigaction(SIGCONT, &resume, &previousContinue);
}

Terminal::~Terminal() {
  restore();
  if (terminfo_ != nullptr) del_curterm(terminfo_);
}

void Terminal::restore() {
  if (!active_) return;
  flush();
  restoreModes();
  for (size_t i = 0; i < std::size(TERMINATING_SIGNALS); ++i) {
    sigaction(TERMINATING_SIGNALS[i], &previousActions[i], nullptr);
  }
  sigaction(SIGWINCH, &previousResize, nullptr);
  sigaction(SIGTSTP, &previousStop, nullptr);
  sigaction(SIGCONT, &previousContinue, nullptr);
  active_ = false;
}

void Terminal::beep() {
  bell_ = true;
}

void Terminal::checkSize() {
  struct winsize size {};
  bool small = false;
  if (ioctl(output_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    small = size.ws_col < SCREEN_COLUMNS || size.ws_row < SCREEN_ROWS - 1;
    shownRows_ = size.ws_row >= SCREEN_ROWS ? SCREEN_ROWS : SCREEN_ROWS - 1;
  }
  leaveFromRow25 = shownRows_ == SCREEN_ROWS ? 1 : 0;
  if (small != tooSmall_ || !small) {
    // Any resize, or a first look: draw everything again.
    shownValid_ = false;
  }
  tooSmall_ = small;
}

std::string Terminal::cursorTo(int row, int column) const {
  return withTputsPadding(tiparm(cup_.c_str(), row - 1, column - 1));
}

int Terminal::terminalRow(int row) const {
  return shownRows_ == SCREEN_ROWS || row < DROPPED_ROW ? row : std::max(1, row - 1);
}

std::string Terminal::colorSequence(const Cell& cell) const {
  const int fg = cell.foreground & 15;
  const int bg = cell.background & 7;
  std::string s = sgr0_;
  if (!hasColor_) return fg >= 8 ? s + bold_ : s;
  if (fg >= 8 && colors_ < 16) s += bold_;
  const int fgColor = fg >= 8 && colors_ >= 16 ? PC_TO_ANSI[fg - 8] + 8 : PC_TO_ANSI[fg & 7];
  s += withTputsPadding(tiparm(setaf_.c_str(), fgColor));
  s += withTputsPadding(tiparm(setab_.c_str(), PC_TO_ANSI[bg]));
  return s;
}

std::string Terminal::repaintAll() {
  // Clear to the colour of the top-left cell; every cell that differs is drawn after this.
  const Cell& corner = grid()[0][0];
  for (auto& row : shown_) row.fill(Cell{' ', corner.foreground, corner.background});
  shownValid_ = true;
  shownRow_ = 0;  // clear may or may not home the cursor
  cursorHidden_ = !civis_.empty();
  return civis_ + colorSequence(corner) + clear_;
}

void Terminal::flush() {
  if (!active_) return;
  if (resized) {
    resized = 0;
    if (continued) {
      // Back from a stop: the shell had the terminal in its own modes and drew over the screen.
      continued = 0;
      if (haveSavedModes) tcsetattr(modesFd, TCSADRAIN, &rawModes);
      shownValid_ = false;
    }
    checkSize();
  }
  std::string out;
  if (bell_) {
    out += bel_;
    bell_ = false;
  }
  if (tooSmall_) {
    if (!shownValid_) {
      out += sgr0_ + clear_ + TOO_SMALL_TEXT;
      shownValid_ = true;
      shownRow_ = 0;
    }
    writeAll(output_, out.data(), out.size());
    return;
  }
  if (!shownValid_) out += repaintAll();
  const Cell* current = nullptr;
  const Grid& g = grid();
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    if (shownRows_ < SCREEN_ROWS && r + 1 == DROPPED_ROW) continue;
    const int row = terminalRow(r + 1);
    for (int c = 0; c < SCREEN_COLUMNS; ++c) {
      const Cell& want = g[r][c];
      if (shown_[r][c] == want) continue;
      if (shownRow_ != row || shownColumn_ != c + 1) out += cursorTo(row, c + 1);
      if (current == nullptr || current->foreground != want.foreground ||
          current->background != want.background) {
        out += colorSequence(want);
      }
      current = &want;
      out += want.braille ? brailleText(want) : std::string(cp437Text(want.byte, charset_));
      shown_[r][c] = want;
      // After the last column terminals differ (pending wrap or not): position unknown.
      shownRow_ = c + 1 < SCREEN_COLUMNS ? row : 0;
      shownColumn_ = c + 2;
    }
  }
  // The cursor goes where the next typed key will appear, whether or not anything was drawn.
  const int row = terminalRow(cursorRow());
  const int column = std::min(cursorColumn(), SCREEN_COLUMNS);
  if (shownRow_ != row || shownColumn_ != column) {
    out += cursorTo(row, column);
    shownRow_ = row;
    shownColumn_ = column;
  }
  if (cursorHidden_) {
    out += cnorm_;
    cursorHidden_ = false;
  }
  if (!out.empty()) writeAll(output_, out.data(), out.size());
}

void Terminal::readInput(int waitMillis, const std::vector<int>& descriptors,
                         std::vector<int>* ready) {
  if (waitMillis > 0) {
    // The keyboard first, then the watched descriptors.
    std::vector<pollfd> fds{{input_, POLLIN, 0}};
    for (int fd : descriptors) fds.push_back({fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), waitMillis) <= 0) return;
    for (size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents != 0) ready->push_back(fds[i].fd);
    }
    if (fds[0].revents == 0) return;
  }
  char buffer[256];
  ssize_t got = ::read(input_, buffer, sizeof buffer);
  lastReadMicros_ = nowMicros();
  if (got > 0) pending_.append(buffer, static_cast<size_t>(got));
  // The terminal has gone away: end as a hang-up does.
  if (got == 0 && waitMillis > 0) onTerminate(SIGHUP);
}

bool Terminal::decodeBuffered(bool final) {
  bool any = false;
  while (!pending_.empty()) {
    DecodedKey decoded = decodeKey(pending_, final, charset_);
    if (decoded.consumed == 0) break;
    pending_.erase(0, decoded.consumed);
    if (!decoded.key.empty()) {
      keys_ += decoded.key;
      any = true;
    }
  }
  if (pending_.empty()) pendingSinceMicros_ = 0;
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
    if (keys_.empty() && !pending_.empty()) {
      if (pendingSinceMicros_ == 0) pendingSinceMicros_ = now;
      if (now - pendingSinceMicros_ >= ESCAPE_WAIT_MICROS) decodeBuffered(true);
    }
  }
  if (keys_.empty()) return "";
  const size_t length = keys_[0] == '\0' && keys_.size() >= 2 ? 2 : 1;
  std::string key = keys_.substr(0, length);
  keys_.erase(0, length);
  return key;
}

std::string Terminal::pollKeyDuringPause() {
  std::string key = pollKey();
  // Alt+letter arrives as Esc and the letter in one burst, and the decoder gives them as two
  // keys: to a pause the sequence is one key, so the letter does not run as a command after.
  if (key == std::string(1, KEY_ESCAPE)) {
    decodeBuffered(true);
    if (!keys_.empty() && keys_[0] != '\0' && keys_[0] != KEY_ESCAPE) keys_.erase(0, 1);
  }
  return key;
}

bool Terminal::waitUntilKeyReady(int maxMillis) {
  return waitForKeyOr({}, maxMillis).keyReady;
}

WakeUp Terminal::waitForKeyOr(const std::vector<int>& descriptors, int maxMillis) {
  flush();
  WakeUp wake;
  const long long deadline = nowMicros() + static_cast<long long>(maxMillis) * 1000;
  for (;;) {
    if (!tooSmall_ && !keys_.empty()) {
      wake.keyReady = true;
      // A key that was waiting already must not hide a descriptor that has something too.
      if (wake.ready.empty() && !descriptors.empty()) wake.ready = readyNow(descriptors);
      return wake;
    }
    if (!wake.ready.empty()) return wake;
    const long long now = nowMicros();
    if (now >= deadline) return wake;
    int wait = static_cast<int>((deadline - now + 999) / 1000);
    if (!pending_.empty()) wait = std::min(wait, static_cast<int>(ESCAPE_WAIT_MICROS / 1000));
    readInput(wait, descriptors, &wake.ready);
    if (resized) flush();
    decodeBuffered(false);
    if (keys_.empty() && !pending_.empty()) {
      if (pendingSinceMicros_ == 0) pendingSinceMicros_ = nowMicros();
      if (nowMicros() - pendingSinceMicros_ >= ESCAPE_WAIT_MICROS) decodeBuffered(true);
    }
  }
}

}  // namespace noctaris
