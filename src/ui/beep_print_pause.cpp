/*
 * Beeps, prints by the chosen layout and pauses last, because messagePause starts with the flush
 * that brings the finished message to the screen.
 */
#include "ui/beep_print_pause.h"

#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {

void beepPrintPause(Noctaris& n, std::initializer_list<std::string_view> texts,
                    MessageLayout layout) {
  beep(n);
  if (layout == MessageLayout::OverQuestions) {
    printOverQuestions(n, texts);
  } else {
    for (const std::string_view text : texts) printText(n, text);
    if (layout == MessageLayout::OwnLine) lineBreak(n);
  }
  messagePause(n);
}

}  // namespace noctaris
