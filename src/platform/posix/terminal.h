#pragma once
// The real console and keyboard: the terminal, through terminfo (ncursesw's libtinfo) and
// termios. The screen is kept in a ScreenBuffer and only changed cells are drawn, in the
// top-left 80 x 25 cells (80 x 24 without row 2 on a terminal of 24 rows); nothing uses the
// alternate screen, so the last screen stays when the program ends, with the shell's prompt
// on a line of its own below it.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen_buffer.h"

struct term;

namespace noctaris {

// The terminal cannot show the program (no cursor addressing, such as TERM=dumb); what()
// is a one-line message for the user.
class UnusableTerminal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalSetup {
  int input = 0;               // keys are read from here
  int output = 1;              // the screen is drawn here
  const char* type = nullptr;  // terminfo name; nullptr: $TERM
  Charset charset = Charset::utf8;
};

// The character set of the user's locale (LC_CTYPE from the environment).
Charset localeCharset();

class Terminal : public ScreenBuffer, public Keyboard {
 public:
  // Standard input and output, $TERM and the locale's character set.
  Terminal();
  // Throws UnusableTerminal when the terminal cannot place the cursor.
  explicit Terminal(const TerminalSetup& setup);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void beep() override;
  void flush() override;
  bool showsBraille() const override;
  std::string pollKey() override;
  std::string pollKeyDuringPause() override;
  bool waitUntilKeyReady(int maxMillis) override;
  WakeUp waitForKeyOr(const std::vector<int>& descriptors, int maxMillis) override;

  // Puts the terminal back in the modes and colours it had; the screen stays as it is.
  void restore();

 private:
  // The constructor's three concerns, in this order.
  void loadCapabilities(const char* type);  // terminfo: the strings the screen is drawn with
  void enterRawMode();                      // termios: keys one at a time, no echo
  void catchSignals();                      // the terminal is restored however the program ends
  std::string cursorTo(int row, int column) const;  // terminal rows and columns, from 1
  int terminalRow(int row) const;                   // where a screen row is shown
  std::string colorSequence(const Cell& cell) const;
  std::string brailleText(const Cell& cell) const;
  std::string repaintAll();
  void checkSize();
  void readInput(int waitMillis, const std::vector<int>& descriptors = {},
                 std::vector<int>* ready = nullptr);
  bool decodeBuffered(bool final);

  int input_ = 0;
  int output_ = 1;
  Charset charset_ = Charset::utf8;
  struct term* terminfo_ = nullptr;
  // Capabilities as sent (padding done); cup, setaf and setab still take parameters.
  std::string cup_, setaf_, setab_;
  std::string sgr0_, bold_, civis_, cnorm_, clear_, bel_;
  int colors_ = 8;
  bool hasColor_ = false;
  int shownRows_ = SCREEN_ROWS;  // 24 on a terminal of 24 rows: row 2 is left out

  Grid shown_{};  // what the terminal shows now
  bool shownValid_ = false;
  int shownRow_ = 0;     // where the terminal's cursor is, 1 to 25; 0 when not known
  int shownColumn_ = 0;  // 1 to 80
  bool cursorHidden_ = false;
  bool tooSmall_ = false;
  bool active_ = false;
  bool bell_ = false;
  std::string pending_;  // bytes read, not decoded yet
  std::string keys_;     // decoded keys, each 1 or 2 bytes
  long long lastReadMicros_ = 0;
  long long pendingSinceMicros_ = 0;
};

}  // namespace noctaris
