/*
 * Pins the exact text of the log's two formatters, one for raw bytes and one for text, which both
 * begin every line with the UTC time, the channel name and an arrow for the direction.
 */
#include "platform/scope_log.h"

#include <gtest/gtest.h>

#include <string>

namespace noctaris {
namespace {

// 2026-12-22 12:34:56.789 UTC.
constexpr double MOMENT = 1797942896.789;

TEST(ScopeLog, BytesGoSixteenALineAsHexAndPrintableText) {
  // Sixteen hex pairs take 47 columns; two take 5, so 42 blanks and one separator make the 43
  // before the bar.
  EXPECT_EQ(scopeLogBytesLines(MOMENT, "COM1", SCOPE_LOG_SENT, "Kx"),
            "2026-12-22 12:34:56.789 COM1 -> 4B 78" + std::string(43, ' ') + "|Kx|\n");
  // Binary replies: every byte shown in hex, the unprintable ones as dots.
  EXPECT_EQ(scopeLogBytesLines(MOMENT, "COM1", SCOPE_LOG_RECEIVED, std::string("\x04\x15#", 3)),
            "2026-12-22 12:34:56.789 COM1 <- 04 15 23" + std::string(40, ' ') + "|..#|\n");
  const std::string lines =
      scopeLogBytesLines(MOMENT, "COM1", SCOPE_LOG_SENT, "r80000000,1C71C71C");
  // Eighteen bytes split as 16 and 2, and the second line repeats the whole prefix.
  EXPECT_EQ(lines,
            "2026-12-22 12:34:56.789 COM1 -> 72 38 30 30 30 30 30 30 30 2C 31 43 37 31 43 37 "
            "|r80000000,1C71C7|\n"
            "2026-12-22 12:34:56.789 COM1 -> 31 43" +
                std::string(43, ' ') + "|1C|\n");
  EXPECT_EQ(scopeLogBytesLines(MOMENT, "COM1", SCOPE_LOG_SENT, ""), "");
}

TEST(ScopeLog, TextGoesLineByLine) {
  EXPECT_EQ(scopeLogTextLines(MOMENT, "INDI", SCOPE_LOG_SENT, "<getProperties version='1.7'/>\n"),
            "2026-12-22 12:34:56.789 INDI -> <getProperties version='1.7'/>\n");
  // The carriage return is dropped, and the unterminated last line still gets a newline.
  EXPECT_EQ(scopeLogTextLines(MOMENT, "INDI", SCOPE_LOG_RECEIVED, "<a>\r\n<b/>"),
            "2026-12-22 12:34:56.789 INDI <- <a>\n2026-12-22 12:34:56.789 INDI <- <b/>\n");
}

}  // namespace
}  // namespace noctaris
