// The menu laid out from the command table: every row of the table is drawn, whatever the
// table holds, and the rows of today's commands stay where they are.
#include "shell/menu_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_refresh.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

void noCommand(Noctaris&) {}

// The real table with a fourth short entry.
std::vector<MenuCommand> withOneMore() {
  std::vector<MenuCommand> commands(menuCommands().begin(), menuCommands().end());
  commands.push_back({'Q', "Q   - QUIET HOURS OF THE NIGHT", noCommand, "quiet hours",
                      ShownWhen::Always, false, "Q - QUIET"});
  return commands;
}

// The keys whose line (or short form) shows nowhere on rows 13 to 25, for the clock's mode.
std::string undrawnKeys(const TestRig& rig, const std::vector<MenuCommand>& commands) {
  std::string missing;
  for (const MenuCommand& c : commands) {
    if (c.menuLine == nullptr) continue;
    const bool shown = c.shownWhen == ShownWhen::Always ||
                       (c.shownWhen == ShownWhen::RealTime) == rig.n.skyClock.realTime;
    if (!shown) continue;
    bool found = false;
    for (int row = 13; row <= SCREEN_ROWS && !found; ++row) {
      const std::string text = rig.row(row);
      found = text.find(c.menuLine) != std::string::npos ||
              (c.sharedLine != nullptr && text.find(c.sharedLine) != std::string::npos);
    }
    if (!found) missing += c.key;
  }
  return missing;
}

// Rows 13 to 24 as the menu has always drawn them, in real time and in fixed time.
std::vector<std::string> rows13To24(bool realTime) {
  std::vector<std::string> rows = {
      "                               SELECT OPTION:",
      "               F,M - FIND SINGLE OR MULTIPLE OBJECTS IN CATALOG",
      "               P   - FIND PLANETS, SUN, MOON",
      "               G   - MAKE TELESCOPE GOTO CURRENT OBJECT",
      "               O   - OPEN OBSERVING LOG",
      "               L   - CHANGE LOCATION, SCOPE, OR OTHER OPTIONS",
      "               S   - SPECIFY R.A. & DEC OF AN OBJECT TO TRACK",
      "               A,C - ADD CURRENT OBJECT TO CATALOG, OR CHANGE CATALOG",
      "               H   - RE-LOAD DATA FROM NX.HOM",
      realTime ? "               T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)"
               : "               R   - RETURN TO REAL-TIME OBJECT POSITIONS",
      "               W   - WHERE AM I IN THE SKY? (ALT-AZ TO RA-DEC)",
      "               X   - EXIT PROGRAM",
  };
  for (std::string& row : rows) row.resize(SCREEN_COLUMNS, ' ');
  return rows;
}

void drawWith(TestRig& rig, const std::vector<MenuCommand>& commands, bool realTime) {
  rig.n.skyClock.realTime = realTime;
  rig.n.skyClock.dateText = "01-01-2000";
  rig.n.skyClock.timeText = "12:00:00";
  drawScreen(rig.n);
  drawMenu(rig.n, commands);
}

// Both tables, both clock modes: every row drawn, rows 13 to 24 unchanged, row 2 blank (the
// 24-row terminal leaves it out), and row 25 the short entries.
TEST(MenuLayout, EveryRowOfTheTableIsDrawnAndRows13To24StayPut) {
  const std::vector<MenuCommand> today(menuCommands().begin(), menuCommands().end());
  struct Case {
    const char* what;
    std::vector<MenuCommand> commands;
    const char* row25;
  } cases[] = {
      {"today's table", today, "               N - TONIGHT   B - BEST TONIGHT   V - SKY CHART"},
      {"with one more", withOneMore(),
       "               N - TONIGHT   B - BEST TONIGHT   V - SKY CHART   Q - QUIET"},
  };
  for (const Case& c : cases) {
    for (const bool realTime : {true, false}) {
      TestRig rig;
      drawWith(rig, c.commands, realTime);
      const std::string what = std::string(c.what) + (realTime ? ", real time" : ", fixed time");
      EXPECT_EQ(undrawnKeys(rig, c.commands), "") << what;
      const std::vector<std::string> expected = rows13To24(realTime);
      for (int row = 13; row <= 24; ++row) {
        EXPECT_EQ(rig.row(row), expected[static_cast<size_t>(row - 13)]) << what << " row " << row;
      }
      EXPECT_EQ(rig.at(25, 1), c.row25) << what;
      EXPECT_EQ(rig.row(2), std::string(SCREEN_COLUMNS, ' ')) << what;
    }
  }
}

// A home file name too long for row 21 pushes the lines down a row: "X" ends on row 25 and
// the short entries go beside it, as far as the row holds them; nothing scrolls.
TEST(MenuLayout, ShortEntriesGoBesideTheLastLineWhenNoRowIsLeft) {
  TestRig rig;
  rig.n.settings.homeFileName = std::string(45, 'H');
  const std::vector<MenuCommand> today(menuCommands().begin(), menuCommands().end());
  drawWith(rig, today, true);
  EXPECT_EQ(rig.at(1, 1), "                  NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO");
  EXPECT_EQ(rig.at(25, 1),
            "               X   - EXIT PROGRAM  N - TONIGHT  B - BEST TONIGHT  V - SKY CHART");
  EXPECT_EQ(undrawnKeys(rig, today), "");
}

}  // namespace
}  // namespace noctaris
