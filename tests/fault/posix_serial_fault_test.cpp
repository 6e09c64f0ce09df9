// The real serial port under failing system calls, on a pseudo-terminal standing in for COM1:
// a failed open or write is reported and leaves no descriptor open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/posix/posix_serial.h"
#include "support/fault_injection.h"
#include "support/pseudo_terminal.h"

namespace noctaris::testing {
namespace {

TEST(SerialFault, FailedOpenIsReported) {
  PseudoTerminalPort com1;
  ASSERT_TRUE(com1.ready());
  InjectedFault injected(Call::Open, 1, EBUSY);
  PosixSerialPort port;
  EXPECT_FALSE(port.open(1));
  EXPECT_FALSE(port.write("?"));
  port.close();
  EXPECT_TRUE(injected.openDescriptors().empty());
}

TEST(SerialFault, FailedWriteIsReportedAndThePortCloses) {
  PseudoTerminalPort com1;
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
