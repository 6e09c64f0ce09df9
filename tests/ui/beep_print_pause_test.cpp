#include "ui/beep_print_pause.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

// Each layout: one beep, the texts from the cursor (each under the wrap rule), where the
// cursor is left, and a pause of messagePause's five seconds.
TEST(BeepPrintPause, EachLayoutBeepsPrintsAndPauses) {
  const struct {
    MessageLayout layout;
    int cursorRow, cursorColumn;
  } cases[] = {
      {MessageLayout::OwnLine, 13, 1},
      {MessageLayout::CursorAfter, 12, 20},
      {MessageLayout::OverQuestions, 12, 20},
  };
  for (const auto& c : cases) {
    testing::TestRig rig;
    locate(rig.n, 12, DIALOG_COLUMN);
    beepPrintPause(rig.n, {"NO ", "", "CATALOG"}, c.layout);
    EXPECT_EQ(rig.at(12, DIALOG_COLUMN), "NO CATALOG");
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_EQ(rig.screen.cursorRow(), c.cursorRow);
    EXPECT_EQ(rig.screen.cursorColumn(), c.cursorColumn);
    EXPECT_GE(rig.clock.elapsedMillis(), 4000);
  }
}

// A piece that does not fit on the rest of the row starts the next one, as printText does.
TEST(BeepPrintPause, EachTextIsWrappedOnItsOwn) {
  testing::TestRig rig;
  locate(rig.n, 18, 70);
  beepPrintPause(rig.n, {"NOT FOUND", " ABOVE"}, MessageLayout::CursorAfter);
  EXPECT_EQ(rig.at(18, 70), "NOT FOUND");
  EXPECT_EQ(rig.at(19, 1), " ABOVE");
}

}  // namespace
}  // namespace noctaris
