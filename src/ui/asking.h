#pragma once
// Asking one question of a dialog until its answer is accepted.
#include <functional>
#include <string>
#include <string_view>

#include "state/noctaris.h"

namespace noctaris {

// Prints the prompt at the row and column and reads a line; while accept refuses the line,
// beeps and asks again at the same place (over the previous prompt, the row not cleared).
// Returns the accepted line.
std::string askUntilAccepted(Noctaris& n, int row, int column, std::string_view prompt,
                             bool questionMark, bool lineBreakAfter,
                             const std::function<bool(const std::string&)>& accept);

// The same for a number answer: returns it as a float once 'accept' takes it.
float askNumber(Noctaris& n, int row, int column, std::string_view prompt, bool questionMark,
                bool lineBreakAfter, const std::function<bool(float)>& accept);

}  // namespace noctaris
