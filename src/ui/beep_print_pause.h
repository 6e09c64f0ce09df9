#pragma once
// The way a command reports what stopped it: a beep, the message, and the pause that keeps
// the message on screen before the menu draws over it.
#include <initializer_list>
#include <string_view>

#include "state/noctaris.h"

namespace noctaris {

// How the message is printed at the cursor.
enum class MessageLayout {
  OwnLine,        // each text by printText, then a line break
  CursorAfter,    // each text by printText; the cursor stays after the last
  OverQuestions,  // by printOverQuestions (earlier questions' remains blanked first)
};

// Beeps, prints the texts one after another as the layout says, and waits messagePause's
// default count of seconds. Reads no keys.
void beepPrintPause(Noctaris& n, std::initializer_list<std::string_view> texts,
                    MessageLayout layout = MessageLayout::OwnLine);

}  // namespace noctaris
