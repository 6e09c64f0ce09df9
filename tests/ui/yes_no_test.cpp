/*
 * Runs one table of answers through startsWithYes and isExactlyYes to pin where the two differ.
 */
#include "ui/yes_no.h"

#include <gtest/gtest.h>

namespace noctaris {
namespace {

TEST(YesNo, TheTwoReadingsOfAnAnswer) {
  const struct {
    const char* item;
    bool starts;
    // Only a lone "Y" or "y" qualifies; the trailing space in "Y " is enough to fail.
    bool exactly;
  } cases[] = {
      {"Y", true, true},   {"y", true, true},      {"YES", true, false}, {"yes", true, false},
      {"Y ", true, false}, {"N", false, false},    {"NO", false, false}, {"", false, false},
      {"1", false, false}, {"\xff", false, false},
  };
  for (const auto& c : cases) {
    // Quotes keep the empty and space-ended items visible in failure messages.
    EXPECT_EQ(startsWithYes(c.item), c.starts) << "'" << c.item << "'";
    EXPECT_EQ(isExactlyYes(c.item), c.exactly) << "'" << c.item << "'";
  }
}

}  // namespace
}  // namespace noctaris
