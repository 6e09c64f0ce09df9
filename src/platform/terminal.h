#pragma once
// The real console and keyboard: the terminal, through terminfo (ncursesw's libtinfo) and
// termios. The screen is kept in a ScreenBuffer and only changed cells are drawn, in the
// top-left 80 x 25 cells; nothing uses the alternate screen, so the last screen stays when
// the program ends.
#include <string>

#include "platform/keyboard.h"
#include "platform/screen_buffer.h"

namespace noctaris {

class Terminal : public ScreenBuffer, public Keyboard {
 public:
  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void beep() override;
  void flush() override;
  std::string pollKey() override;
  bool waitUntilKeyReady(int maxMillis) override;

  // Puts the terminal back in the modes and colours it had; the screen stays as it is.
  void restore();

 private:
  void repaintAll();
  void checkSize();
  void readInput(int waitMillis);
  bool decodeBuffered(bool final);
  std::string colorSequence(const Cell& cell) const;

  Grid shown_{};  // what the terminal shows now
  bool shownValid_ = false;
  bool tooSmall_ = false;
  bool active_ = false;
  bool bell_ = false;
  std::string input_;  // bytes read, not decoded yet
  std::string keys_;   // decoded keys, each 1 or 2 bytes
  long long lastReadMicros_ = 0;
  long long pendingSinceMicros_ = 0;
};

}  // namespace noctaris
