// The real serial port under failing system calls, on a pseudo-terminal standing in for COM1:
// a failed open or write is reported and leaves no descriptor open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/posix_serial.h"
#include "support/fault_injection.h"

namespace noctaris::testing {
namespace {

// A pseudo-terminal named by NOCTARIS_COM1 for as long as it lives.
class PseudoCom1 {
 public:
  PseudoCom1() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
      setenv("NOCTARIS_COM1", ptsname(master_), 1);
    }
  }
  ~PseudoCom1() {
    unsetenv("NOCTARIS_COM1");
    if (master_ >= 0) ::close(master_);
  }
  bool ready() const { return master_ >= 0 && getenv("NOCTARIS_COM1") != nullptr; }
  std::string received() {
    std::string bytes;
    char buffer[64];
    fcntl(master_, F_SETFL, O_NONBLOCK);
    for (ssize_t got; (got = ::read(master_, buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, got);
    return bytes;
  }

 private:
  int master_ = -1;
};

TEST(SerialFault, FailedOpenIsReported) {
  PseudoCom1 com1;
  ASSERT_TRUE(com1.ready());
  InjectedFault injected(Call::Open, 1, EBUSY);
  PosixSerialPort port;
  EXPECT_FALSE(port.open(1));
  EXPECT_FALSE(port.write("?"));
  port.close();
  EXPECT_TRUE(injected.openDescriptors().empty());
}

TEST(SerialFault, FailedWriteIsReportedAndThePortCloses) {
  PseudoCom1 com1;
  ASSERT_TRUE(com1.ready());
  InjectedFault injected(Call::Write, 2, EIO);
  PosixSerialPort port;
  ASSERT_TRUE(port.open(1));
  EXPECT_TRUE(port.write("?"));
  EXPECT_EQ(com1.received(), "?");
  EXPECT_FALSE(port.write(std::string("R\x80\0\x20\0", 5)));
  port.close();
  EXPECT_TRUE(injected.openDescriptors().empty());
  EXPECT_EQ(com1.received(), "");
}

TEST(SerialFault, PortThatIsNoTerminalIsRefused) {
  ScratchFolder folder;
  folder.write("plain-file", "");
  setenv("NOCTARIS_COM2", (folder.path() + "/plain-file").c_str(), 1);
  InjectedFault tracking;
  PosixSerialPort port;
  EXPECT_FALSE(port.open(2));
  unsetenv("NOCTARIS_COM2");
  EXPECT_TRUE(tracking.openDescriptors().empty());
}

}  // namespace
}  // namespace noctaris::testing
