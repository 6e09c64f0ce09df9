#pragma once
// Printing on the console under the wrap rule: what the dialogs and the panel print with.
#include <string_view>

#include "platform/console.h"

namespace noctaris {

// Prints at the cursor. A text that does not fit on the rest of the row, but is not longer
// than a row, starts on the next row.
void printText(Console& console, std::string_view text);
void locate(Console& console, int row, int column);
void lineBreak(Console& console);

}  // namespace noctaris
