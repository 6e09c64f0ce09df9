#pragma once
// The only ways numbers become text, on screen and in files, and text becomes a number.
#include <string>
#include <string_view>

namespace noctaris {

// A blank (or "-"), at most 7 (float) or 15 (double) significant digits with no trailing
// zeros and no 0 before the point, then a blank: 5 -> " 5 ", 0.5 -> " .5 ", -2.25 -> "-2.25 ".
// Values that need more digit positions than that are shown as " 1.234568E+07 ".
std::string plainForm(float value);
std::string plainForm(double value);

// plainForm without its trailing blank.
std::string numberText(float value);
std::string numberText(double value);

// numberText in fixed notation whatever the size: 1.23E-04 -> " .000123", 1E+10 ->
// " 10000000000". For fixed-width file fields, where a cut exponent form would read back
// as another value.
std::string fixedNumberText(float value);

// A picture of "#" with an optional "." and more "#" ("##", "####", "##.#", "##.##"): the
// value rounded to the decimals of the picture, right-aligned in its width; a value too wide
// is printed whole behind "%". Rounding works on the value's decimal form (7 significant
// digits for a float, 15 for a double), halves away from zero: 0.35 in "##.#" is " 0.4".
std::string pictureForm(std::string_view picture, float value);
std::string pictureForm(std::string_view picture, double value);

// The value rounded to the given number of decimals on its decimal form, as pictureForm
// rounds (halves away from zero on the 7- or 15-digit text).
double roundedDecimal(float value, int decimals);
double roundedDecimal(double value, int decimals);

// The value cut toward zero after the given number of decimals on its 7-significant-digit
// decimal form, as the user typed it: 8.4 (held as 8.3999996) stays 8.4, 3.456 -> 3.45.
double cutDecimal(float value, int decimals);

// The number at the start of a text: blanks, tabs and line feeds skipped, an optional sign,
// digits with an optional point (".5"), an optional exponent (E or D, either case, optional
// sign, digits). Reading stops at the first character that does not fit; no number gives 0.
double leadingNumber(std::string_view text);
// Whether leadingNumber finds a number at the start of the text (blanks skipped): "12abc" and
// "-.5" do, "abc", "-" and "." do not.
bool startsWithNumber(std::string_view text);

}  // namespace noctaris
