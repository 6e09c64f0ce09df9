#pragma once
// A pseudo-terminal standing in for a serial port: its slave side is named by NOCTARIS_COMn
// while this lives, and the test reads what the program sent from the master side.
#include <string>

namespace noctaris::testing {

// Everything fd can read now, waiting up to waitMillis for each further piece.
std::string readAvailable(int fd, int waitMillis);

// A pseudo-terminal of 80 x 25 standing in for the user's terminal: the program draws on
// the slave side and reads keys from it; the test reads the output and types on the master.
class PseudoTerminalScreen {
 public:
  PseudoTerminalScreen();
  ~PseudoTerminalScreen();
  PseudoTerminalScreen(const PseudoTerminalScreen&) = delete;
  PseudoTerminalScreen& operator=(const PseudoTerminalScreen&) = delete;

  bool ready() const { return slave_ >= 0; }
  int slave() const { return slave_; }
  // Everything the program has sent so far.
  std::string output(int waitMillis = 20) { return readAvailable(master_, waitMillis); }
  // Bytes as if typed; false when they could not all be written.
  bool type(const std::string& bytes);

 private:
  int master_ = -1;
  int slave_ = -1;
};

class PseudoTerminalPort {
 public:
  // With keepSlaveOpen the test holds the slave side too, so the master can still be read
  // after the program has closed its side, and the slave's modes can be looked at.
  explicit PseudoTerminalPort(int port = 1, bool keepSlaveOpen = false);
  ~PseudoTerminalPort();
  PseudoTerminalPort(const PseudoTerminalPort&) = delete;
  PseudoTerminalPort& operator=(const PseudoTerminalPort&) = delete;

  bool ready() const { return ready_; }
  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& slaveName() const { return slaveName_; }
  // Everything the master side can read, waiting up to waitMillis for each further piece.
  std::string received(int waitMillis = 0);

 private:
  std::string variable_;
  std::string slaveName_;
  int master_ = -1;
  int slave_ = -1;
  bool ready_ = false;
};

}  // namespace noctaris::testing
