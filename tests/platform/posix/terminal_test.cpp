#include "platform/posix/terminal.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/pseudo_terminal.h"

namespace noctaris {
namespace {

using testing::PseudoTerminalScreen;

TerminalSetup on(const PseudoTerminalScreen& pty, const char* type,
                 Charset charset = Charset::utf8) {
  return TerminalSetup{pty.slave(), pty.slave(), type, charset};
}

TEST(Terminal, CursorIsSentWheneverItMovedEvenWithNothingDrawn) {
  PseudoTerminalScreen pty;
  ASSERT_TRUE(pty.ready());
  Terminal terminal(on(pty, "xterm"));
  terminal.flush();
  EXPECT_NE(pty.output().find("\x1b[1;1H"), std::string::npos);  // after the first clear

  terminal.flush();
  EXPECT_EQ(pty.output(), "") << "nothing changed, nothing sent";

  // A locate with nothing printed after it, as before the program ends on row 23.
  terminal.moveCursor(23, 1);
  terminal.flush();
  EXPECT_EQ(pty.output(), "\x1b[23;1H");

  // Text ending where the cursor stays needs no move after it.
  terminal.moveCursor(12, 5);
  terminal.printBytes("AB");
  terminal.flush();
  const std::string drawn = pty.output();
  EXPECT_EQ(drawn.find("\x1b[12;5H"), 0u) << drawn;
  EXPECT_EQ(drawn.substr(drawn.size() - 2), "AB") << drawn;

  // Text drawn elsewhere, then the cursor put back after a typed answer.
  terminal.moveCursor(14, 30);
  terminal.printBytes("NAME");
  terminal.moveCursor(12, 7);
  terminal.flush();
  const std::string answer = pty.output();
  EXPECT_EQ(answer.substr(answer.size() - 7), "\x1b[12;7H") << answer;

  // After a byte in column 80 the terminal's cursor is not known: it is placed again.
  terminal.moveCursor(5, 80);
  terminal.printBytes("Z");
  terminal.moveCursor(5, 80);
  terminal.flush();
  const std::string edge = pty.output();
  EXPECT_EQ(edge.substr(edge.size() - 7), "\x1b[5;80H") << edge;
}

TEST(Terminal, PaddingOfCapabilitiesNeverReachesTheScreen) {
  // vt100 pads clear ("\E[H\E[J$<50>"), cup ("...H$<5>"), sgr0 and bold; it has xon/xoff
  // flow control, so no pad bytes are sent either.
  PseudoTerminalScreen pty;
  ASSERT_TRUE(pty.ready());
  Terminal terminal(on(pty, "vt100"));
  terminal.setColors(15, 1, 0);
  terminal.clear();
  terminal.printBytes("MENU");
  terminal.moveCursor(23, 1);
  terminal.flush();
  const std::string sent = pty.output();
  EXPECT_EQ(sent.find("$<"), std::string::npos) << sent;
  EXPECT_EQ(sent.find('\0'), std::string::npos) << sent;
  EXPECT_NE(sent.find("\x1b[H\x1b[J"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\x1b[1m"), std::string::npos) << sent;  // bright white as bold
  EXPECT_NE(sent.find("MENU"), std::string::npos) << sent;
  EXPECT_EQ(sent.substr(sent.size() - 7), "\x1b[23;1H") << sent;
  terminal.restore();
  const std::string restored = pty.output();
  EXPECT_EQ(restored.find("$<"), std::string::npos) << restored;
  EXPECT_EQ(restored.find("\x1b[m\x0f"), 0u) << restored;  // sgr0 without its padding
}

TEST(Terminal, GlyphsGoOutInTheCharacterSetAndTypedBytesComeBackInIt) {
  struct Case {
    Charset charset;
    std::string degree;  // what byte 248 sends
    std::string typed;   // e acute as the terminal sends it
  };
  const Case cases[] = {
      {Charset::utf8, "\xc2\xb0", "\xc3\xa9"},
      {Charset::latin1, "\xb0", "\xe9"},
      {Charset::latin9, "\xb0", "\xe9"},
      {Charset::ascii, "*", ""},
  };
  for (const Case& c : cases) {
    PseudoTerminalScreen pty;
    ASSERT_TRUE(pty.ready());
    Terminal terminal(on(pty, "xterm", c.charset));
    terminal.moveCursor(3, 20);
    terminal.printBytes("40\xf8");
    terminal.flush();
    const std::string sent = pty.output();
    EXPECT_NE(sent.find("40" + c.degree), std::string::npos) << static_cast<int>(c.charset);
    if (c.charset != Charset::utf8) {
      for (unsigned char b : sent) {
        EXPECT_TRUE(c.charset != Charset::ascii || b < 128) << int{b};
      }
    }
    if (!c.typed.empty()) {
      ASSERT_TRUE(pty.type(c.typed + "a"));
      ASSERT_TRUE(terminal.waitUntilKeyReady(1000));
      EXPECT_EQ(terminal.pollKey(), "\x82") << static_cast<int>(c.charset);
    }
  }
}

TEST(Terminal, TerminalWithoutCursorAddressingIsRefusedAndLeftAsItWas) {
  PseudoTerminalScreen pty;
  ASSERT_TRUE(pty.ready());
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);
  try {
    Terminal terminal(on(pty, "dumb"));
    ADD_FAILURE() << "a dumb terminal was taken";
  } catch (const UnusableTerminal& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("(TERM=dumb)"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave(), &after), 0);
  EXPECT_EQ(before.c_lflag, after.c_lflag);
  EXPECT_EQ(before.c_iflag, after.c_iflag);
  EXPECT_EQ(pty.output(), "");
}

long long monotonicMillis() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

TEST(Terminal, WaitForAKeyIsWokenByAWatchedDescriptorAndSaysWhich) {
  PseudoTerminalScreen pty;
  ASSERT_TRUE(pty.ready());
  Terminal terminal(on(pty, "xterm"));
  int quiet[2], link[2];
  ASSERT_EQ(pipe(quiet), 0);
  ASSERT_EQ(pipe(link), 0);
  const std::vector<int> watched{quiet[0], link[0]};

  // Nothing happens: the whole wait passes.
  long long start = monotonicMillis();
  EXPECT_TRUE(terminal.waitForKeyOr(watched, 200).timedOut());
  EXPECT_GE(monotonicMillis() - start, 190);

  // A byte on the link wakes the wait at once, and only the link is named.
  ASSERT_EQ(write(link[1], "#", 1), 1);
  start = monotonicMillis();
  WakeUp wake = terminal.waitForKeyOr(watched, 5000);
  EXPECT_LT(monotonicMillis() - start, 1000);
  EXPECT_FALSE(wake.keyReady);
  EXPECT_EQ(wake.ready, std::vector<int>{link[0]});

  // A key and the unread link byte: both are told, and the key is still there to read.
  ASSERT_TRUE(pty.type("g"));
  wake = terminal.waitForKeyOr(watched, 5000);
  EXPECT_TRUE(wake.keyReady);
  EXPECT_EQ(wake.ready, std::vector<int>{link[0]});
  EXPECT_EQ(terminal.pollKey(), "g");

  // The link's writer closes: the end of file wakes the wait too, so its reader finds out.
  char byte = 0;
  ASSERT_EQ(read(link[0], &byte, 1), 1);
  close(link[1]);
  wake = terminal.waitForKeyOr(watched, 5000);
  EXPECT_EQ(wake.ready, std::vector<int>{link[0]});
  EXPECT_FALSE(terminal.waitUntilKeyReady(0));
  for (int fd : {quiet[0], quiet[1], link[0]}) close(fd);
}

}  // namespace
}  // namespace noctaris
