/*
 * Repeats one question at a fixed place until the caller's refusal function returns an empty
 * reason. askNumber runs the same loop through askUntilAccepted, with its own test put before the
 * caller's, so text and number questions beep and show reasons alike. A QuestionLeft thrown by
 * promptLine passes through both to the dialog.
 */
#include "ui/asking.h"

#include "base/number_forms.h"
#include "ui/prompt.h"

namespace noctaris {

std::string askUntilAccepted(Noctaris& n, int row, int column, std::string_view prompt,
                             bool questionMark, bool lineBreakAfter,
                             const std::function<Refusal(const std::string&)>& refusal) {
  Console& console = n.platform.console;
  size_t reasonShown = 0;  // the length of the reason standing on the row below
  for (;;) {
    locate(n, row, column);
    std::string line = promptLine(n, prompt, questionMark, lineBreakAfter);
    if (reasonShown > 0) {
      // The cursor goes back to where promptLine left it, so the caller finds it in the same place
      // whether or not a reason was shown.
      const int afterRow = console.cursorRow(), afterColumn = console.cursorColumn();
      locate(n, row + 1, column);
      console.printBytes(std::string(reasonShown, ' '));
      locate(n, afterRow, afterColumn);
      reasonShown = 0;
    }
    const Refusal reason = refusal(line);
    if (reason.empty()) return line;
    beep(n);
    locate(n, row + 1, column);
    console.printBytes(reason);
    reasonShown = reason.size();
  }
}

bool notANumber(std::string_view answer) {
  for (char ch : answer) {
    // The first character that is not blank settles it; an answer of blanks alone counts as empty.
    if (ch != ' ' && ch != '\t' && ch != '\n') return !startsWithNumber(answer);
  }
  return false;
}

float askNumber(Noctaris& n, int row, int column, std::string_view prompt, bool questionMark,
                bool lineBreakAfter, const std::function<Refusal(float)>& refusal) {
  float value = 0;
  // The range is tested on the single-precision value that is kept, so 23.99999999 hours
  // (24 once rounded) is refused like 24.
  askUntilAccepted(n, row, column, prompt, questionMark, lineBreakAfter,
                   [&](const std::string& line) -> Refusal {
                     if (notANumber(line)) return A_NUMBER_PLEASE;
                     value = static_cast<float>(answerNumber(line));
                     return refusal(value);
                   });
  return value;
}

}  // namespace noctaris
