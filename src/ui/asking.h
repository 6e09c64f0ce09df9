#pragma once
// Asking one question of a dialog until its answer is accepted, saying why an answer is not.
#include <functional>
#include <string>
#include <string_view>

#include "state/noctaris.h"

namespace noctaris {

// Why an answer is refused, shown to the user; "" when it is taken.
using Refusal = std::string;
inline constexpr const char* A_NUMBER_PLEASE = "A NUMBER, PLEASE";

// Prints the prompt at the row and column and reads a line; while refusal gives a reason,
// beeps, shows the reason on the row below the question (from the same column) and asks
// again at the same place (over the previous prompt, the row not cleared). The reason is
// blanked once the next answer is entered. Returns the accepted line.
std::string askUntilAccepted(Noctaris& n, int row, int column, std::string_view prompt,
                             bool questionMark, bool lineBreakAfter,
                             const std::function<Refusal(const std::string&)>& refusal);

// The same for a number answer: a non-empty answer that does not start with a number is
// refused with A_NUMBER_PLEASE (one that does is read up to where its number ends; an empty
// one is 0); then refusal judges the value. Returns the value accepted.
float askNumber(Noctaris& n, int row, int column, std::string_view prompt, bool questionMark,
                bool lineBreakAfter, const std::function<Refusal(float)>& refusal);

// Whether a non-empty answer lacks the number it should start with.
bool notANumber(std::string_view answer);

}  // namespace noctaris
