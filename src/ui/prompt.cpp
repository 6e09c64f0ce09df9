/*
 * Prints questions, reads typed answers and keeps in questionsOnScreen the span of cells each
 * question used, so that a later one can blank it. promptLine blanks old spans at the cursor,
 * prints, takes its keys from readKeyWaiting and records its own span whether Enter or Esc ends
 * it. A span runs from its start cell up to, but not including, its end cell. forgetQuestions has
 * to follow a cleared screen, or later blanking would wipe cells that now hold something else.
 */
#include "ui/prompt.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/number_forms.h"

namespace noctaris {

void printText(const Noctaris& n, std::string_view text) {
  printText(n.platform.console, text);
}

void locate(const Noctaris& n, int row, int column) {
  locate(n.platform.console, row, column);
}
void lineBreak(const Noctaris& n) {
  lineBreak(n.platform.console);
}
void beep(const Noctaris& n) {
  n.platform.console.beep();
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return upper;
}

std::string readKeyNow(Noctaris& n) {
  return n.platform.keyboard.pollKey();
}

std::string readKeyWaiting(Noctaris& n) {
  Clock& clock = n.platform.clock;
  for (;;) {
    std::string key = n.platform.keyboard.pollKey();
    if (!key.empty()) return key;
    // Reached only when no key is pending, so keys typed ahead are taken without a flush for each.
    n.platform.console.flush();
    if (n.whileQuestionWaits == nullptr) {
      n.platform.keyboard.waitUntilKeyReady(1000);
      continue;
    }
    // Woken a millisecond after the second changes, so the refresh reads the new second.
    const std::string noted = clock.timeText();
    if (n.platform.keyboard.waitUntilKeyReady(std::max(1, clock.millisToNextSecond() + 1))) {
      continue;
    }
    // A wait that ends with neither a key nor a new second runs no refresh; the loop just polls
    // again.
    if (clock.timeText() != noted) n.whileQuestionWaits(n);
  }
}

namespace {

// Bytes from 128 up count as characters; control codes and 127 do not.
bool isLineByte(unsigned char ch) {
  return ch >= 32 && ch != 127;
}

bool isBefore(int row, int column, int otherRow, int otherColumn) {
  return row < otherRow || (row == otherRow && column < otherColumn);
}

// Blanks, from the cursor on, every earlier question standing on the cursor's row, up to
// where it ended (rows its answer wrapped onto included); the cursor stays where it was.
void blankEarlierQuestions(Noctaris& n) {
  Console& console = n.platform.console;
  const int row = console.cursorRow();
  const int column = std::min(console.cursorColumn(), SCREEN_COLUMNS);
  std::vector<ScreenSpan>& spans = n.questionsOnScreen;
  for (auto it = spans.begin(); it != spans.end();) {
    ScreenSpan& s = *it;
    // Left alone when it does not cover this row or ended at or before the cursor: with the cursor
    // at row 20, column 25, a question that ended there has nothing to blank.
    if (row < s.row || row > s.endRow || !isBefore(row, column, s.endRow, s.endColumn)) {
      ++it;
      continue;
    }
    int fromRow = row, fromColumn = column;
    // A question that starts to the right of the cursor is blanked from its own start, so the
    // cells between are not touched.
    if (isBefore(row, column, s.row, s.column)) fromRow = s.row, fromColumn = s.column;
    // A question from row 20, column 10 that ended at row 21, column 6, with the cursor on its
    // start, loses columns 10 to SCREEN_COLUMNS on row 20 and 1 to 5 on row 21.
    for (int r = fromRow; r <= s.endRow; ++r) {
      const int first = r == fromRow ? fromColumn : 1;
      const int last = r == s.endRow ? s.endColumn - 1 : SCREEN_COLUMNS;
      if (last < first) continue;
      console.moveCursor(r, first);
      console.printBytes(std::string(static_cast<size_t>(last - first + 1), ' '));
    }
    // What stood before the cursor is kept; the rest is gone.
    if (isBefore(s.row, s.column, row, column)) {
      s.endRow = row, s.endColumn = column;
      ++it;
    } else {
      it = spans.erase(it);
    }
  }
  console.moveCursor(row, column);
}

}  // namespace

void printOverQuestions(Noctaris& n, std::initializer_list<std::string_view> texts) {
  Console& console = n.platform.console;
  blankEarlierQuestions(n);
  ScreenSpan span{console.cursorRow(), console.cursorColumn(), 0, 0};
  for (std::string_view text : texts) printText(n, text);
  span.endRow = console.cursorRow(), span.endColumn = console.cursorColumn();
  n.questionsOnScreen.push_back(span);
}

void forgetQuestions(Noctaris& n) {
  n.questionsOnScreen.clear();
}

void clearQuestions(Noctaris& n) {
  Console& console = n.platform.console;
  const int row = console.cursorRow(), column = console.cursorColumn();
  for (const ScreenSpan& s : n.questionsOnScreen) {
    // Unlike blankEarlierQuestions, this takes the whole span, wherever the cursor stands.
    for (int r = s.row; r <= s.endRow; ++r) {
      const int first = r == s.row ? s.column : 1;
      const int last = r == s.endRow ? std::min(s.endColumn - 1, SCREEN_COLUMNS) : SCREEN_COLUMNS;
      if (last < first) continue;
      console.moveCursor(r, first);
      console.printBytes(std::string(static_cast<size_t>(last - first + 1), ' '));
    }
  }
  n.questionsOnScreen.clear();
  console.moveCursor(row, column);
}

std::string promptLine(Noctaris& n, std::string_view prompt, bool questionMark, bool lineBreakAfter,
                       bool withinRow) {
  Console& console = n.platform.console;
  blankEarlierQuestions(n);
  // The end starts at 0, 0, before any cell counted from 1, so the first noteEnd sets it.
  ScreenSpan span{console.cursorRow(), console.cursorColumn(), 0, 0};
  // The furthest cell the question and its answer reached, Backspace or not.
  auto noteEnd = [&] {
    if (isBefore(span.endRow, span.endColumn, console.cursorRow(), console.cursorColumn())) {
      span.endRow = console.cursorRow(), span.endColumn = console.cursorColumn();
    }
  };
  if (!prompt.empty()) printText(n, prompt);
  if (questionMark) printText(n, "? ");
  noteEnd();
  std::string line;
  // Where each typed character stands on the screen, so that it can be rubbed out.
  std::vector<std::pair<int, int>> places;
  // Goes back to the noted cell instead of one column left, so a character typed before a wrap is
  // rubbed out on the row above. places and line grow and shrink together; callers check first
  // that line is not empty, as back and pop_back need an element.
  auto eraseLast = [&] {
    auto [row, column] = places.back();
    places.pop_back();
    line.pop_back();
    console.moveCursor(row, column);
    console.printBytes(" ");
    console.moveCursor(row, column);
  };
  for (;;) {
    const std::string key = readKeyWaiting(n);
    // Two bytes with a leading zero are an extended key. Left-arrow alone acts here; the others
    // are skipped before their zero byte could be taken for a character.
    if (key.size() == 2 && key[0] == '\0') {
      if (static_cast<unsigned char>(key[1]) == SCAN_LEFT && !line.empty()) eraseLast();
      continue;
    }
    const auto ch = static_cast<unsigned char>(key[0]);
    if (ch == KEY_ENTER) break;
    if (ch == KEY_BACKSPACE) {
      if (!line.empty()) eraseLast();
    } else if (ch == KEY_ESCAPE) {
      if (line.empty() && n.escapeLeaves) {
        // The span is recorded before the throw, so the question left on the screen can still be
        // blanked later. Without escapeLeaves, Esc on an empty line does nothing.
        n.questionsOnScreen.push_back(span);
        throw QuestionLeft{};
      }
      while (!line.empty()) eraseLast();
    } else if (isLineByte(ch) && line.size() < ANSWER_LINE_LIMIT) {
      // A full row shows as a cursor past SCREEN_COLUMNS. The key is refused before it joins the
      // line, so the answer matches what is on the screen.
      if (withinRow && console.cursorColumn() > SCREEN_COLUMNS) {
        beep(n);
        continue;
      }
      // The break comes before the place is noted, so that places holds the cell where the
      // character is really printed.
      if (console.cursorColumn() > SCREEN_COLUMNS) console.lineBreak();
      places.emplace_back(console.cursorRow(), console.cursorColumn());
      line.push_back(static_cast<char>(ch));
      console.printBytes(key.substr(0, 1));
      noteEnd();
    }
  }
  n.questionsOnScreen.push_back(span);
  if (lineBreakAfter) console.lineBreak();
  return line;
}

namespace {

size_t skipBlanks(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
  return i;
}

}  // namespace

// Without a comma or a closing quote, find gives npos and substr takes the rest. So MARS, 3 gives
// MARS, while "A, B", 3 gives A, B; a blank line gives an empty text.
std::string answerText(std::string_view line) {
  line.remove_prefix(skipBlanks(line));
  if (!line.empty() && line[0] == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

double answerNumber(std::string_view line) {
  return leadingNumber(line);
}

}  // namespace noctaris
