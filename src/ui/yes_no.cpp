/*
 * Both tests compare the item as given, so an empty one or a leading blank means no.
 */
#include "ui/yes_no.h"

namespace noctaris {

bool startsWithYes(std::string_view answerItem) {
  return !answerItem.empty() && (answerItem[0] == 'Y' || answerItem[0] == 'y');
}

bool isExactlyYes(std::string_view answerItem) {
  return answerItem == "Y" || answerItem == "y";
}

}  // namespace noctaris
