#include "ui/asking.h"

#include "ui/prompt.h"

namespace noctaris {

std::string askUntilAccepted(Noctaris& n, int row, int column, std::string_view prompt,
                             bool questionMark, bool lineBreakAfter,
                             const std::function<bool(const std::string&)>& accept) {
  for (;;) {
    locate(n, row, column);
    std::string line = promptLine(n, prompt, questionMark, lineBreakAfter);
    if (accept(line)) return line;
    beep(n);
  }
}

float askNumber(Noctaris& n, int row, int column, std::string_view prompt, bool questionMark,
                bool lineBreakAfter, const std::function<bool(float)>& accept) {
  float value = 0;
  // The range is tested on the single-precision value that is kept, so 23.99999999 hours
  // (24 once rounded) is refused like 24.
  askUntilAccepted(n, row, column, prompt, questionMark, lineBreakAfter,
                   [&](const std::string& line) {
                     value = static_cast<float>(answerNumber(line));
                     return accept(value);
                   });
  return value;
}

}  // namespace noctaris
