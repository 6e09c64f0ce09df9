#pragma once
// The two readings of an answer to a Y/N question.
#include <string_view>

namespace noctaris {

// The first character of the answer's text item, upper-cased, is "Y": "YES" and "y" count.
bool startsWithYes(std::string_view answerItem);

// The whole text item, upper-cased, is "Y": "YES" does not count.
bool isExactlyYes(std::string_view answerItem);

}  // namespace noctaris
