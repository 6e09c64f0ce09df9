// The best-tonight command on the main menu: B, b, F8 and Ctrl-F5 open the list; its short
// entry shares row 25 with N.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog_fixtures.h"
#include "platform/keyboard.h"
#include "shell/main_menu.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

TEST(BestKey, BLowerCaseBF8AndCtrlF5OpenTheList) {
  for (const std::string& key : {std::string("B"), std::string("b"), extendedKey(SCAN_F1 + 7),
                                 extendedKey(SCAN_CTRL_F1 + 4)}) {
    TestRig rig;
    rig.files.files["NX.HOM"] = " .7 1.3  5  0  0  0  0 \r\n";
    rig.files.files["FULL.CAT"] =
        testing::catalogLine("M31", "", "", "0.712313", "41.26875", "3.44") + "\r\n";
    rig.clock.set("10-15-2026", "21:00:00");
    rig.clock.zoneHoursBehind = 5;
    startUp(rig.n);
    rig.keys.press(key);
    rig.keys.press("\x1b", 1);  // after the reading's poll of the keyboard
    rig.keys.press("X");
    mainMenu(rig.n);
    // No beep: the key opened the list, and Esc (which the menu would beep at) left it.
    EXPECT_EQ(rig.screen.beeps(), 0) << key.size();
    EXPECT_TRUE(rig.keys.empty());
    EXPECT_EQ(rig.at(25, 1), "               N - TONIGHT   B - BEST TONIGHT   V - SKY CHART");
  }
}

}  // namespace
}  // namespace noctaris
