#pragma once
// The screen's bookkeeping: what the questions on it cover, what Esc does, the hook run
// while a question waits, the backgrounds in force, and the last mount failure's words.
#include <string>
#include <vector>

namespace noctaris {

struct Noctaris;

// The cells a question and its answer (or a message printed in their place) cover, from
// the first to the one after the last, rows and columns from 1.
struct ScreenSpan {
  int row = 0, column = 0;
  int endRow = 0, endColumn = 0;
};

// A notice the menu shows on the cells it leaves free while it waits for a key (row 12, and
// row 13 left of "SELECT OPTION:"): it holds no key up. Empty lines: no notice.
struct MenuNotice {
  std::string first, second;
  double untilUtcSeconds = 0;  // cleared from the screen once the clock's UTC passes this
};

struct ScreenSession {
  // Questions and answers on the screen since it was last cleared: a later question printed
  // where one stands blanks what it left.
  std::vector<ScreenSpan> questionsOnScreen;
  // Whether Esc on an empty answer leaves the dialog that asks (set by LeaveOnEscape).
  bool escapeLeaves = false;
  // Run about once a second while a question waits for a key, when set: keeps the panel's
  // clock running under the question.
  void (*whileQuestionWaits)(Noctaris&) = nullptr;
  // The background the screen was last cleared with (the panel's), and the one the
  // questions print on now (the options dialog asks on black).
  int screenBackground = 4;
  int questionBackground = 4;
  // What went wrong on the last link that failed to open or to do what it was told, for a
  // family whose failure text depends on it (an INDI server's many ways to fail).
  std::string mountFailure;
  // Shown by the menu until the next key or its time is up (a warning that changes nothing).
  MenuNotice menuNotice;
  // The sky chart's field-of-view circle, degrees across (0: none), typed once for the run.
  double chartFieldOfView = 0;
};

}  // namespace noctaris
