#pragma once
// The keyboard, as a PC BIOS delivers it: "" (no key), one byte, or a zero byte followed
// by the scan code of an extended key (Up "\0H", F1 "\0;").
#include <string>
#include <vector>

namespace noctaris {

inline constexpr char KEY_ENTER = 13;
inline constexpr char KEY_BACKSPACE = 8;
inline constexpr char KEY_ESCAPE = 27;

// Scan codes of extended keys.
inline constexpr unsigned char SCAN_HOME = 71, SCAN_UP = 72, SCAN_PGUP = 73, SCAN_LEFT = 75,
                               SCAN_RIGHT = 77, SCAN_END = 79, SCAN_DOWN = 80, SCAN_PGDN = 81,
                               SCAN_INSERT = 82, SCAN_DELETE = 83;
inline constexpr unsigned char SCAN_F1 = 59;  // F1 to F10: 59 to 68
inline constexpr unsigned char SCAN_F11 = 133, SCAN_F12 = 134;
inline constexpr unsigned char SCAN_SHIFT_F1 = 84;  // Shift-F1 to Shift-F10: 84 to 93
inline constexpr unsigned char SCAN_CTRL_F1 = 94;   // Ctrl-F1 to Ctrl-F10: 94 to 103
inline constexpr unsigned char SCAN_ALT_F1 = 104;   // Alt-F1 to Alt-F10: 104 to 113

inline std::string extendedKey(unsigned char scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// What ended a wait for a key: a key, watched descriptors that can be read without waiting,
// or neither (the time ran out).
struct WakeUp {
  bool keyReady = false;   // a key waits (it is not consumed)
  std::vector<int> ready;  // the watched descriptors that woke the wait, in the order given
  bool timedOut() const { return !keyReady && ready.empty(); }
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Returns at once with the next key, or "" when none waits.
  virtual std::string pollKey() = 0;
  // A key typed while a message pauses on the screen, taken, or "" when none waits. The real
  // keyboard gives any key; a scripted one only the keys its script types during a pause.
  virtual std::string pollKeyDuringPause() { return pollKey(); }
  // Waits at most maxMillis for a key to arrive; true when one waits (it is not consumed).
  virtual bool waitUntilKeyReady(int maxMillis) = 0;
  // The same wait, also woken when one of the descriptors can be read (a serial port's or a
  // socket's, or a self-pipe a listener thread writes to); an end of file or an error there
  // wakes it too, so that its reader finds out. The caller reads what woke it.
  virtual WakeUp waitForKeyOr(const std::vector<int>& descriptors, int maxMillis) = 0;
};

}  // namespace noctaris
