#pragma once
// How every dialog talks to the user: printing under the wrap rule, asking for a line,
// and taking the first item of an answer as text or as a number.
#include <initializer_list>
#include <string>
#include <string_view>

#include "state/noctaris.h"
#include "ui/console_text.h"

namespace noctaris {

inline constexpr size_t ANSWER_LINE_LIMIT = 255;
// The column the dialogs below the panel print their questions and messages from.
inline constexpr int DIALOG_COLUMN = 10;

// printText, locate and lineBreak on the state's console.
void printText(const Noctaris& n, std::string_view text);
void locate(const Noctaris& n, int row, int column);
void lineBreak(const Noctaris& n);
void beep(const Noctaris& n);

// Prints texts (each by printText) at the cursor in the place of earlier questions: what
// they left from the cursor on is blanked first, and a question printed there later blanks
// these texts.
void printOverQuestions(Noctaris& n, std::initializer_list<std::string_view> texts);
// The screen was cleared: no earlier question stands on it.
void forgetQuestions(Noctaris& n);
// Blanks every question, answer and message printed in their place since the screen was
// cleared, and forgets them; the cursor stays where it was.
void clearQuestions(Noctaris& n);

// Thrown by promptLine for Esc on an empty answer while a LeaveOnEscape is in force: the
// dialog that asks is left, changing nothing.
struct QuestionLeft {};

// While one lives, Esc on an empty answer leaves (or, with false, no longer leaves) the
// dialog; the setting before it comes back when it ends.
class LeaveOnEscape {
 public:
  explicit LeaveOnEscape(Noctaris& n, bool leaves = true) : n_(n), before_(n.escapeLeaves) {
    n.escapeLeaves = leaves;
  }
  ~LeaveOnEscape() { n_.escapeLeaves = before_; }
  LeaveOnEscape(const LeaveOnEscape&) = delete;
  LeaveOnEscape& operator=(const LeaveOnEscape&) = delete;

 private:
  Noctaris& n_;
  bool before_;
};

// Runs the questions of a dialog with Esc leaving it: false when the user left.
template <class Questions>
bool askLeavable(Noctaris& n, Questions&& questions) {
  LeaveOnEscape leaves(n);
  try {
    questions();
    return true;
  } catch (const QuestionLeft&) {
    return false;
  }
}

// Blanks what earlier questions and answers left from the cursor on, then prints the
// prompt and, with the question-mark flag, "? "; reads a line (printable keys
// echoed, Backspace and Left-arrow remove the last character, Esc the whole line, Enter
// ends it, at most 255 characters); with the line-break flag, a line break follows.
// Esc on an empty line throws QuestionLeft while a LeaveOnEscape is in force. With
// withinRow, the answer stays on the question's row: a key past its end beeps.
std::string promptLine(Noctaris& n, std::string_view prompt = {}, bool questionMark = true,
                       bool lineBreakAfter = true, bool withinRow = false);

// The first item of an answer line: a text up to the next comma (trailing blanks kept) or
// a "quoted" text; a number by leadingNumber. Leading blanks, tabs and line feeds skipped.
std::string answerText(std::string_view line);
double answerNumber(std::string_view line);

// Upper-cases a to z and nothing else.
std::string upperCase(std::string_view text);

// The next key without waiting ("" when none), and the next key, waiting for it (running
// whileQuestionWaits each time the clock's second changes meanwhile).
std::string readKeyNow(Noctaris& n);
std::string readKeyWaiting(Noctaris& n);

}  // namespace noctaris
