// The tonight command on the main menu: its short entry on row 25 and its keys.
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
  EXPECT_EQ(rig.at(25, 1), "               N - TONIGHT   B - BEST TONIGHT   V - SKY CHART");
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

}  // namespace
}  // namespace noctaris
