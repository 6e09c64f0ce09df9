/*
 * Turns one filter key into one question and stores the accepted answer in the model's filters.
 * askBestFilter works on a copy: askFilter picks the prompt and the range for the key, and the
 * question is repeated until the check on the answer returns an empty reason. The copy replaces
 * the model's filters only when the question was not left.
 */
#include "catalog/best_filters_dialog.h"

#include <cmath>
#include <functional>
#include <string>

#include "catalog/object_type.h"
#include "ui/asking.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

// A number answer's value, or the refusal; an empty answer takes the value given for it.
struct NumberRule {
  float low, high;
  const char* range;  // the reason for a value outside low to high
};

// An empty refusal means the answer is accepted. Blanks alone pass here, since they stand for the
// default.
Refusal refusalOf(const std::string& answer, const NumberRule& rule) {
  if (answer.find_first_not_of(' ') == std::string::npos) return "";
  if (notANumber(answer)) return A_NUMBER_PLEASE;
  const double value = answerNumber(answer);
  // Both ends of the range are allowed, and the negated form also refuses NaN.
  if (!(value >= rule.low && value <= rule.high)) return rule.range;
  return "";
}

// Asks until the answer is a number in the rule's range or empty (emptyValue then).
float askNumberOr(Noctaris& n, int row, const char* prompt, const NumberRule& rule,
                  float emptyValue) {
  const std::string answer =
      askUntilAccepted(n, row, DIALOG_COLUMN, prompt, false, false,
                       [&](const std::string& a) { return refusalOf(a, rule); });
  // Blank answers passed refusalOf, so they are caught again here before answerNumber would turn
  // them into a value.
  if (answer.find_first_not_of(' ') == std::string::npos) return emptyValue;
  return static_cast<float>(answerNumber(answer));
}

// Each letter is kept once, in the order typed: "G, C G" gives "GC", and a blank answer gives the
// empty text that means all types.
std::string typeLettersOf(const std::string& answer) {
  std::string letters;
  for (char c : upperCase(answer)) {
    if (c != ' ' && c != ',' && letters.find(c) == std::string::npos) letters += c;
  }
  return letters;
}

void askFilter(Noctaris& n, char key, int row, BestFilters& f) {
  switch (key) {
    case 'T': {
      const std::string answer = askUntilAccepted(
          n, row, DIALOG_COLUMN, "TYPES (G C N P D S), ENTER FOR ALL > ", false, false,
          [](const std::string& a) -> Refusal {
            const std::string bad = badTypeLetter(a);
            return bad.empty() ? "" : "NOT A TYPE LETTER: " + bad + " (G C N P D S)";
          });
      f.typeLetters = typeLettersOf(answer);
      return;
    }
    case 'L':
      f.limitingMagnitude = askNumberOr(n, row, "LIMITING MAGNITUDE, ENTER FOR NONE > ",
                                        {-30, 30, "FROM -30 TO 30, PLEASE"}, NO_MAGNITUDE_LIMIT);
      return;
    case 'A':
      f.minimumAltitude = askNumberOr(n, row, "MINIMUM ALTITUDE IN DEGREES, ENTER FOR 30 > ",
                                      {0, 89, "FROM 0 TO 89, PLEASE"}, BEST_DEFAULT_ALTITUDE);
      return;
    case 'D':
      f.minimumMoonDistance =
          askNumberOr(n, row, "MINIMUM DISTANCE FROM THE MOON, ENTER FOR NONE > ",
                      {0, 180, "FROM 0 TO 180 DEGREES, PLEASE"}, 0);
      return;
    default:
      return;
  }
}

}  // namespace

FilterAnswer askBestFilter(Noctaris& n, char key, int row) {
  // Tested before the row is cleared, so another key leaves the screen alone. A new filter needs
  // its key here, a case in askFilter and a line in the comparison below.
  if (key != 'T' && key != 'L' && key != 'A' && key != 'D') return FilterAnswer::NotAFilter;
  BestFilters asked = n.bestFilters;
  locate(n, row, 1);
  printText(n, std::string(80, ' '));
  if (!askLeavable(n, [&] { askFilter(n, key, row, asked); })) return FilterAnswer::Unchanged;
  const BestFilters& was = n.bestFilters;
  const bool same = asked.typeLetters == was.typeLetters &&
                    asked.limitingMagnitude == was.limitingMagnitude &&
                    asked.minimumAltitude == was.minimumAltitude &&
                    asked.minimumMoonDistance == was.minimumMoonDistance;
  // was refers to the model's own filters, so the comparison has to be made before this store.
  n.bestFilters = asked;
  return same ? FilterAnswer::Unchanged : FilterAnswer::Changed;
}

}  // namespace noctaris
