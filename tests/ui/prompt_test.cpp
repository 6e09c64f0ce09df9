/*
 * Checks how a typed line is split into text and number, how text wraps on the 80-column screen,
 * and how a question is printed, edited and later blanked. The screen tests place the cursor with
 * locate, run the call and compare cells and cursor. Keys are queued before promptLine is called,
 * because it takes them until Enter. Questions asked on one rig affect each other, since a new one
 * blanks what earlier ones left.
 */
#include "ui/prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// An unquoted item drops leading blanks, keeps trailing ones and ends at the comma; quotes keep a
// comma inside the text. The number comes from the leading digits, so "4X" gives 4 but "M 31"
// gives 0.
TEST(AnswerItems, TextAndNumberTable) {
  struct Case {
    const char* line;
    const char* text;
    double number;
  };
  const Case cases[] = {
      {"  12, 34", "12", 12},
      {"ABC", "ABC", 0},
      {"", "", 0},
      {"\"HELLO, WORLD\" rest", "HELLO, WORLD", 0},
      {"M 31  ", "M 31  ", 0},
      {"  -0", "-0", 0},
      {"4X", "4X", 4},
      {"\t5,6", "5", 5},
      {"\"unclosed", "unclosed", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answerText(c.line), c.text) << c.line;
    EXPECT_DOUBLE_EQ(answerNumber(c.line), c.number) << c.line;
  }
}

TEST(UpperCase, OnlyLettersAToZ) {
  EXPECT_EQ(upperCase("m31 éx-y"), "M31 éX-Y");
}

TEST(PrintText, WrapRule) {
  TestRig rig;
  locate(rig.n, 5, 20);
  printText(rig.n, std::string(70, 'A'));  // does not fit: starts on the next row
  // row() gives all 80 cells, blanks included, while at() leaves trailing blanks off.
  EXPECT_EQ(rig.row(5), std::string(80, ' '));
  EXPECT_EQ(rig.row(6).substr(0, 70), std::string(70, 'A'));

  locate(rig.n, 8, 20);
  // From column 20, 61 characters end at column 20 + 61 - 1 = 80.
  printText(rig.n, std::string(61, 'B'));  // exactly fits to column 80
  EXPECT_EQ(rig.row(8).substr(19), std::string(61, 'B'));
  printText(rig.n, "C");  // the cursor waits after column 80: C goes to the next row
  EXPECT_EQ(rig.row(9)[0], 'C');

  locate(rig.n, 11, 50);
  printText(rig.n, std::string(100, 'D'));  // longer than a row: printed from the cursor
  // Columns 50 to 80 take 31 characters, and the other 69 go on the next row.
  EXPECT_EQ(rig.row(11).substr(49), std::string(31, 'D'));
  EXPECT_EQ(rig.row(12).substr(0, 69), std::string(69, 'D'));
}

// The full row leaves the cursor waiting after column 80, so the line break must lead to row 4,
// without an empty row between.
TEST(PrintText, EightyColumnLineThenLineBreakAdvancesOneRow) {
  TestRig rig;
  locate(rig.n, 3, 1);
  printText(rig.n, std::string(80, 'E'));
  lineBreak(rig.n);
  EXPECT_EQ(rig.screen.cursorRow(), 4);
  EXPECT_EQ(rig.screen.cursorColumn(), 1);
}

TEST(PrintText, LineBreakOnLastRowScrolls) {
  TestRig rig;
  locate(rig.n, 1, 1);
  printText(rig.n, "TOP");
  locate(rig.n, 25, 1);
  printText(rig.n, "BOTTOM");
  lineBreak(rig.n);
  EXPECT_EQ(rig.at(24, 1), "BOTTOM");
  EXPECT_EQ(rig.at(1, 1), "");
  EXPECT_EQ(rig.screen.cursorRow(), 25);
}

TEST(PromptLine, QuestionMarkEchoAndLineBreak) {
  TestRig rig;
  locate(rig.n, 10, 10);
  rig.keys.typeLine("m31");
  EXPECT_EQ(promptLine(rig.n, "NAME > "), "m31");
  EXPECT_EQ(rig.at(10, 10), "NAME > ? m31");
  EXPECT_EQ(rig.screen.cursorRow(), 11);
  EXPECT_EQ(rig.screen.cursorColumn(), 1);

  locate(rig.n, 12, 10);
  rig.keys.typeLine("7");
  // The first flag leaves out the "? ", the second keeps the cursor on the question's row after
  // Enter.
  EXPECT_EQ(promptLine(rig.n, "HOURS ", false, false), "7");
  EXPECT_EQ(rig.at(12, 10), "HOURS 7");
  EXPECT_EQ(rig.screen.cursorRow(), 12);
}

// Backspace and Left bring the typing position back two places from the end of ABC, so X lands
// where B stood.
TEST(PromptLine, EditingKeys) {
  TestRig rig;
  locate(rig.n, 10, 1);
  rig.keys.type("ABC");
  rig.keys.press(std::string(1, KEY_BACKSPACE));
  rig.keys.press(extendedKey(SCAN_LEFT));
  rig.keys.type("XY");
  rig.keys.press(extendedKey(SCAN_UP));  // other extended keys are ignored
  rig.keys.press("\x01");                // and so are control bytes
  rig.keys.typeLine("Z");
  EXPECT_EQ(promptLine(rig.n, "", false), "AXYZ");
  EXPECT_EQ(rig.at(10, 1), "AXYZ");
}

TEST(PromptLine, EscClearsTheWholeLine) {
  TestRig rig;
  locate(rig.n, 10, 1);
  rig.keys.type("HELLO");
  rig.keys.press(std::string(1, KEY_ESCAPE));
  rig.keys.press("\r");
  EXPECT_EQ(promptLine(rig.n, "P"), "");
  EXPECT_EQ(rig.at(10, 1), "P?");
}

// The last 45 characters are dropped, and Enter still ends the full line.
TEST(PromptLine, KeepsAtMost255Characters) {
  TestRig rig;
  locate(rig.n, 5, 1);
  rig.keys.typeLine(std::string(300, 'K'));
  EXPECT_EQ(promptLine(rig.n, "", false), std::string(255, 'K'));
}

// As a signed char this byte is negative, so a plain "less than a blank" test would take it for a
// control byte.
TEST(PromptLine, HighCp437BytesAreTyped) {
  TestRig rig;
  locate(rig.n, 5, 1);
  rig.keys.typeLine("\xF8");
  EXPECT_EQ(promptLine(rig.n, "", false), "\xF8");
}

// A question printed where earlier questions and answers stand blanks what they left from
// its column on, wrapped rows included; text elsewhere is left alone.
TEST(PromptLine, AQuestionPrintedOverEarlierOnesBlanksWhatTheyLeft) {
  struct Step {
    int row, column;
    const char* prompt;
    std::string answer;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::pair<int, std::string>> rows;  // row, text from column 1
  };
  // After "NAME? " from column 10 the answer starts in column 16: 65 characters fill row 14 and 25
  // wrap onto row 15.
  const std::string longAnswer(90, 'A');
  // In the case further right, XYZXYZ stands in columns 18 to 23. The new "? Q" covers 20 to 22
  // and the Z left in 23 is blanked, while XY before column 20 stays.
  const Case cases[] = {
      {"refused answer asked again",
       {{15, 10, "DEGREES> ", "1e40"}, {15, 10, "DEGREES> ", "51"}},
       {{15, "         DEGREES> ? 51"}}},
      {"shorter question at the same place",
       {{24, 10, "USE COM1 =1, COM2 =2? >  0 ", "1"}, {24, 10, "SAVE? Y/N> ", "Y"}},
       {{24, "         SAVE? Y/N> ? Y"}}},
      {"long answer wrapped onto the next row",
       {{14, 10, "NAME", longAnswer}, {14, 10, "NAME", "B"}},
       {{14, "         NAME? B"}, {15, ""}}},
      {"question further right keeps what stands before it",
       {{12, 10, "FIRST ", "XYZXYZ"}, {12, 20, "", "Q"}},
       {{12, "         FIRST ? XY? Q"}}},
      {"question on another row leaves the earlier one",
       {{12, 10, "FIRST ", "1"}, {13, 10, "SECOND ", "2"}},
       {{12, "         FIRST ? 1"}, {13, "         SECOND ? 2"}}},
  };
  for (const Case& c : cases) {
    // One rig serves all steps of a case, so that each question meets what the earlier ones left.
    TestRig rig;
    for (const Step& step : c.steps) {
      rig.keys.typeLine(step.answer);
      locate(rig.n, step.row, step.column);
      promptLine(rig.n, step.prompt);
    }
    for (const auto& [row, text] : c.rows) EXPECT_EQ(rig.at(row, 1), text) << c.what;
  }
}

// The first answer reaches column 31, the message only column 25, and the last question column 18.
// Each must blank the tail of the one before, so the message has to be remembered like a question.
TEST(PromptLine, TextPrintedOverQuestionsIsBlankedByTheNextQuestion) {
  TestRig rig;
  rig.keys.typeLine("A LONG FILE NAME.HOM");
  locate(rig.n, 14, 10);
  promptLine(rig.n);
  locate(rig.n, 14, 10);
  printOverQuestions(rig.n, {"UNABLE TO READ ", "X"});
  EXPECT_EQ(rig.at(14, 1), "         UNABLE TO READ X");
  rig.keys.typeLine("2");
  locate(rig.n, 14, 10);
  promptLine(rig.n, "COLOUR");
  EXPECT_EQ(rig.at(14, 1), "         COLOUR? 2");
}

TEST(PromptLine, ClearedScreenHasNoEarlierQuestions) {
  TestRig rig;
  rig.keys.typeLine("12345");
  locate(rig.n, 14, 10);
  promptLine(rig.n);
  rig.screen.clear();
  // Without this, the remembered "? 12345" in columns 10 to 16 could make the next question blank
  // text of the new screen.
  forgetQuestions(rig.n);
  locate(rig.n, 14, 1);
  printText(rig.n, std::string(40, 'M'));  // the next screen's own text
  rig.keys.typeLine("");
  locate(rig.n, 14, 10);
  promptLine(rig.n);
  // Only the two cells of "? " replace Ms: 9 before them and 29 after make up the 40 columns.
  EXPECT_EQ(rig.at(14, 1), std::string(9, 'M') + "? " + std::string(29, 'M'));
}

}  // namespace
}  // namespace noctaris
