// The tonight command on the main menu: its line on row 25 and its keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "shell/main_menu.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

void startAtHome(TestRig& rig) {
  rig.files.files["NX.HOM"] = " 0  0  0  4  0  0  0 \r\n";
  startUp(rig.n);
}

TEST(TonightKey, MenuRow25NamesIt) {
  TestRig rig;
  startAtHome(rig);
  rig.keys.press("X");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(24, 1), "               X   - EXIT PROGRAM");
  EXPECT_EQ(rig.at(25, 1), "               N   - TONIGHT: RISE, TRANSIT, SET, TWILIGHT AND MOON");
}

// N, n and Alt-F7 (scan code 110, "n" upper-cased) open it; any other key comes back.
TEST(TonightKey, NLowerCaseNAndAltF7OpenIt) {
  for (const std::string& key :
       {std::string("N"), std::string("n"), extendedKey(SCAN_ALT_F1 + 6)}) {
    TestRig rig;
    startAtHome(rig);
    rig.keys.press(key);
    rig.keys.press("q");  // returns from the page
    rig.keys.press("X");
    mainMenu(rig.n);
    EXPECT_EQ(rig.screen.beeps(), 0);  // an unknown key would beep, and "q" too
    EXPECT_TRUE(rig.keys.empty());
  }
}

// A home file name too long for row 21 pushes the lines down a row: "X" ends on row 25 and
// the tonight line is left out, so nothing scrolls.
TEST(TonightKey, LeftOutWhenTheMenuReachesRow25) {
  TestRig rig;
  startAtHome(rig);
  rig.n.settings.homeFileName = std::string(45, 'H');
  rig.keys.press("X");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(1, 1), "                  NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO");
  EXPECT_EQ(rig.at(25, 1), "               X   - EXIT PROGRAM");
}

}  // namespace
}  // namespace noctaris
