#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace noctaris {
namespace {

TEST(CommandTable, KeysAreUniqueUpperCaseAndOnlyXEndsTheMenu) {
  std::set<char> keys;
  for (const MenuCommand& c : menuCommands()) {
    EXPECT_TRUE(keys.insert(c.key).second) << c.key;
    EXPECT_TRUE(c.key >= 'A' && c.key <= 'Z') << c.key;
    EXPECT_EQ(c.run == nullptr, c.key == 'X') << c.key;
    EXPECT_EQ(menuCommandOf(c.key), &c) << c.key;
  }
  EXPECT_EQ(menuCommandOf('Z'), nullptr);
  EXPECT_EQ(menuCommandOf('f'), nullptr);  // the menu upper-cases a key before it looks
}

// One tab-separated line per command, in the table's order, for tools that drive the menu.
TEST(CommandTable, ListTextHasALinePerCommand) {
  std::istringstream lines(commandListText());
  std::string line;
  for (const MenuCommand& c : menuCommands()) {
    ASSERT_TRUE(std::getline(lines, line));
    const std::string drawn = c.menuLine ? std::string(MENU_INDENT, ' ') + c.menuLine : "";
    const std::string expected = std::string(1, c.key) + "\t" + drawn;
    EXPECT_EQ(line.substr(0, expected.size()), expected);
    EXPECT_EQ(line[expected.size()], '\t');
  }
  EXPECT_FALSE(std::getline(lines, line));
}

}  // namespace
}  // namespace noctaris
