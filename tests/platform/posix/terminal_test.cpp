#include "platform/posix/terminal.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <regex>
#include <set>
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

// The parameters of every SGR sequence sent ("\x1b[0;31m" gives 0 and 31; "\x1b[m" gives 0).
std::set<int> sgrParameters(const std::string& sent) {
  std::set<int> found;
  static const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (std::sregex_iterator it(sent.begin(), sent.end(), sgr), end; it != end; ++it) {
    std::string list = (*it)[1];
    if (list.empty()) list = "0";
    size_t start = 0;
    while (start <= list.size()) {
      const size_t stop = std::min(list.find(';', start), list.size());
      found.insert(stop > start ? std::stoi(list.substr(start, stop - start)) : 0);
      start = stop + 1;
    }
  }
  return found;
}

bool anyColour(const std::set<int>& parameters) {
  for (int p : parameters) {
    if ((p >= 30 && p <= 49) || (p >= 90 && p <= 107)) return true;
  }
  return false;
}

// The program's two screens in one: yellow on red with a black strip, as drawn by day.
void drawYellowOnRedWithABlackStrip(Terminal& terminal) {
  terminal.setColors(14, 4, 4);
  terminal.clear();
  terminal.moveCursor(1, 19);
  terminal.printBytes("BANNER");
  terminal.setColors(14, 0, 4);
  terminal.moveCursor(14, 10);
  terminal.printBytes("QUESTION");
  terminal.flush();
}

TEST(Terminal, ColoursGoOnlyToTerminalsWhoseTerminfoHasThem) {
  struct Case {
    const char* type;
    bool colour;
  };
  for (const Case& c :
       {Case{"xterm", true}, Case{"screen", true}, Case{"vt100", false}, Case{"vt220", false}}) {
    PseudoTerminalScreen pty;
    ASSERT_TRUE(pty.ready());
    Terminal terminal(on(pty, c.type));
    drawYellowOnRedWithABlackStrip(terminal);
    terminal.restore();
    const std::string sent = pty.output();
    const std::set<int> parameters = sgrParameters(sent);
    EXPECT_EQ(anyColour(parameters), c.colour) << c.type << ": " << sent;
    EXPECT_TRUE(parameters.count(1)) << c.type << ": bright yellow is bold either way";
    EXPECT_NE(sent.find("QUESTION"), std::string::npos) << c.type;
  }
}

TEST(Terminal, NightPaletteSendsDimRedOnBlackAndNothingBright) {
  PseudoTerminalScreen pty;
  ASSERT_TRUE(pty.ready());
  Terminal terminal(on(pty, "xterm"));
  terminal.setNightPalette(true);
  drawYellowOnRedWithABlackStrip(terminal);
  terminal.setColors(15, 1, 0);  // any other colour asked for is night red too
  terminal.printBytes("MESSAGE");
  terminal.flush();
  const std::string sent = pty.output();
  // Reset, red text (31), black background (40), and nothing else: no bold (1), no
  // reverse (7), no bright colour (90 to 107), no other background.
  EXPECT_EQ(sgrParameters(sent), (std::set<int>{0, 31, 40})) << sent;
  EXPECT_EQ(terminal.cell(14, 10).foreground, 4);
  EXPECT_EQ(terminal.cell(1, 1).background, 0);
}

void setRows(const PseudoTerminalScreen& pty, int rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = 80;
  ASSERT_EQ(ioctl(pty.slave(), TIOCSWINSZ, &size), 0);
}

TEST(Terminal, TwentyFourRowsLeaveOutRowTwoAndKeepTheRestInOrder) {
  PseudoTerminalScreen pty;
  ASSERT_TRUE(pty.ready());
  setRows(pty, 24);
  Terminal terminal(on(pty, "xterm"));
  terminal.moveCursor(1, 19);
  terminal.printBytes("BANNER");
  terminal.moveCursor(2, 5);
  terminal.printBytes("GONE");
  terminal.moveCursor(3, 32);
  terminal.printBytes("LATITUDE");
  terminal.moveCursor(25, 16);
  terminal.printBytes("LAST");
  terminal.moveCursor(24, 10);
  terminal.flush();
  const std::string sent = pty.output();
  EXPECT_NE(sent.find("\x1b[1;19H"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\x1b[2;32HLATITUDE"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\x1b[24;16HLAST"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("GONE"), std::string::npos) << sent;
  EXPECT_GT(sent.find("\x1b[23;10H"), sent.find("LAST")) << sent;  // the cursor moves up too
}

TEST(Terminal, EndingPutsThePromptOnALineBelowTheLastRow) {
  for (int rows : {25, 24, 40}) {
    PseudoTerminalScreen pty;
    ASSERT_TRUE(pty.ready());
    setRows(pty, rows);
    Terminal terminal(on(pty, "xterm"));
    terminal.moveCursor(23, 1);
    terminal.printBytes("X");
    terminal.flush();
    pty.output();
    terminal.restore();
    // To column 1 of the last row, then a new line (the pseudo-terminal adds a CR to LF).
    const std::string last = rows == 24 ? "\x1b[24;1H" : "\x1b[25;1H";
    const std::string sent = pty.output();
    const size_t at = sent.rfind(last);
    ASSERT_NE(at, std::string::npos) << rows << ": " << sent;
    const std::string after = sent.substr(at + last.size());
    EXPECT_EQ(after.find_first_not_of('\r'), after.size() - 1) << rows << ": " << sent;
    EXPECT_EQ(after.back(), '\n') << rows;
  }
}

TEST(Terminal, BelowTwentyFourRowsTheProgramWaitsForALargerWindow) {
  PseudoTerminalScreen pty;
  ASSERT_TRUE(pty.ready());
  setRows(pty, 23);
  Terminal terminal(on(pty, "xterm"));
  terminal.printBytes("MENU");
  terminal.flush();
  const std::string sent = pty.output();
  EXPECT_NE(sent.find("PLEASE MAKE THE WINDOW AT LEAST 80 COLUMNS BY 24 ROWS"), std::string::npos);
  EXPECT_EQ(sent.find("MENU"), std::string::npos) << sent;
}

}  // namespace
}  // namespace noctaris
