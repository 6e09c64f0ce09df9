#include "platform/posix/posix_serial.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/posix/system_calls.h"
#include "support/pseudo_terminal.h"

namespace noctaris {
namespace {

// A pseudo-terminal whose slave side stands in for COM3; the test keeps the slave open too.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty_.ready()); }
  void TearDown() override { systemCalls() = realSystemCalls(); }
  std::string readMaster() { return pty_.received(200); }

  testing::PseudoTerminalPort pty_{3, true};
  const int slave_ = pty_.slave();
};

TEST_F(PseudoTerminal, EveryByteArrivesUnchangedAt9600EightNoneOne) {
  PosixSerialPort port;
  ASSERT_TRUE(port.open(3));
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  ASSERT_TRUE(port.write("?"));
  ASSERT_TRUE(port.write(all));
  port.close();
  // No CR added after LF, no XON/XOFF taken out, no byte 255 or 0 lost.
  EXPECT_EQ(readMaster(), "?" + all);

  termios modes{};
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  EXPECT_EQ(cfgetospeed(&modes), B9600);
  EXPECT_EQ(cfgetispeed(&modes), B9600);
  EXPECT_EQ(modes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(modes.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_NE(modes.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(modes.c_oflag & OPOST, 0u);
  EXPECT_EQ(modes.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), 0u);
}

TEST_F(PseudoTerminal, AWriteThatCannotLeaveFailsWithinThreeSeconds) {
  PosixSerialPort port;
  ASSERT_TRUE(port.open(3));
  // Nobody reads the master: the buffer fills and the write must give up, not hang.
  const std::string flood(4 << 20, 'x');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(port.write(flood));
  port.close();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 2.9);
  EXPECT_LT(seconds, 4.0);
}

TEST_F(PseudoTerminal, AStoppedLineFailsEvenAShortCommandAndClosesAtOnce) {
  PosixSerialPort port;
  ASSERT_TRUE(port.open(3));
  // Output suspended, as a UART held up would be: even the "?" cannot leave.
  ASSERT_EQ(tcflow(slave_, TCOOFF), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(port.write("?"));
  port.close();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 2.9);
  EXPECT_LT(seconds, 4.0);
  ASSERT_EQ(tcflow(slave_, TCOON), 0);
  // Nothing arrives late once the line runs again.
  EXPECT_EQ(readMaster(), "");
}

TEST_F(PseudoTerminal, AFailedSystemWriteIsAFailure) {
  PosixSerialPort port;
  ASSERT_TRUE(port.open(3));
  systemCalls().write = [](int, const void*, size_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  EXPECT_FALSE(port.write("R"));
  systemCalls() = realSystemCalls();
  port.close();
  EXPECT_FALSE(port.write("R"));  // closed
}

TEST(PosixSerialPort, DeviceNamesComeFromTheEnvironmentOrTtyS) {
  unsetenv("NOCTARIS_COM1");
  unsetenv("NOCTARIS_COM4");
  EXPECT_EQ(serialDeviceName(1), "/dev/ttyS0");
  EXPECT_EQ(serialDeviceName(4), "/dev/ttyS3");
  setenv("NOCTARIS_COM1", "/dev/ttyUSB0", 1);
  EXPECT_EQ(serialDeviceName(1), "/dev/ttyUSB0");
  setenv("NOCTARIS_COM1", "", 1);
  EXPECT_EQ(serialDeviceName(1), "/dev/ttyS0");
  unsetenv("NOCTARIS_COM1");
}

TEST(PosixSerialPort, RefusesWhatIsNoTerminal) {
  char folder[] = "/tmp/noctaris-serial-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/plain";
  ::close(::open(file.c_str(), O_WRONLY | O_CREAT, 0600));
  const std::string fifo = std::string(folder) + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& device : {std::string(folder) + "/missing", file, std::string(folder),
                                    fifo, std::string("/dev/null")}) {
    setenv("NOCTARIS_COM2", device.c_str(), 1);
    PosixSerialPort port;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(port.open(2)) << device;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_FALSE(port.write("?")) << device;
  }
  unsetenv("NOCTARIS_COM2");
  unlink(file.c_str());
  unlink(fifo.c_str());
  rmdir(folder);
  PosixSerialPort port;
  EXPECT_FALSE(port.open(0));
  EXPECT_FALSE(port.open(5));
}

// The terminal the program runs on, named as a port: refused, and its modes stay as they were.
TEST(PosixSerialPort, RefusesTheProgramsOwnTerminal) {
  testing::PseudoTerminalScreen screen;
  ASSERT_TRUE(screen.ready());
  const int savedInput = dup(STDIN_FILENO);
  ASSERT_GE(savedInput, 0);
  ASSERT_EQ(dup2(screen.slave(), STDIN_FILENO), STDIN_FILENO);  // the program's terminal
  termios before{};
  ASSERT_EQ(tcgetattr(screen.slave(), &before), 0);
  setenv("NOCTARIS_COM1", ttyname(screen.slave()), 1);
  PosixSerialPort port;
  const bool opened = port.open(1);
  setenv("NOCTARIS_COM1", "/dev/tty", 1);  // the controlling terminal, where there is one
  const bool openedTty = port.open(1);
  unsetenv("NOCTARIS_COM1");
  termios after{};
  tcgetattr(screen.slave(), &after);
  dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(openedTty);
  EXPECT_EQ(after.c_lflag, before.c_lflag);  // Ctrl-C still ends the program
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST_F(PseudoTerminal, APortWithoutPermissionIsRefused) {
  // The tests may run as root, so the refusal comes through the system-call point.
  systemCalls().open = [](const char*, int, mode_t) {
    errno = EACCES;
    return -1;
  };
  PosixSerialPort port;
  EXPECT_FALSE(port.open(3));
  EXPECT_FALSE(port.write("?"));
}

}  // namespace
}  // namespace noctaris
