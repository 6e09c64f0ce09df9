/*
 * Turns numbers into text and back by working on decimal digits instead of binary arithmetic. A
 * value is first printed to 7 or 15 significant digits and split into digits and exponent; the
 * free form, the picture form, rounding and cutting then only move, drop or carry characters.
 * Rounding and cutting to a number finish by reading the edited digits back with strtod. Zero and
 * non-finite values are answered before the split, which has no form for them. Reading text goes
 * the other way, copying just the accepted characters for strtod.
 */
#include "base/number_forms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace noctaris {
namespace {

// A non-zero finite value as significant digits d1 d2 ... (no trailing zeros) and the
// decimal exponent of d1: value = d1.d2... x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The "e" format puts one digit before the point, hence significant - 1 decimals. With 7 digits,
// 1234.5 prints as 1.234500e+03 and becomes digits "12345", exponent 3. A float such as 0.35, held
// slightly low, comes back as exactly "35" here.
Decimal decimalOf(double value, int significant) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
  Decimal d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string nonFiniteText(double value) {
  if (std::isnan(value)) return " NAN";
  return value < 0 ? "-INF" : " INF";
}

std::string numberTextOf(double value, int significant, bool exponentAllowed = true) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (value == 0) return " 0";
  Decimal d = decimalOf(value, significant);
  const int count = static_cast<int>(d.digits.size());
  std::string text = d.negative ? "-" : " ";
  // Fixed notation is kept while its digit positions, including zeros right after the point, fit
  // in the significant digits. For a float, .0000123 needs 4 + 3 = 7 and stays fixed; .00000123
  // needs 8 and takes the exponent form.
  const bool fixed =
      !exponentAllowed ||
      (d.exponent >= 0 ? d.exponent + 1 <= significant : (-d.exponent - 1) + count <= significant);
  if (!fixed) {
    text += d.digits[0];
    if (count > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
  }
  if (d.exponent >= 0) {
    const int whole = d.exponent + 1;
    std::string digits = d.digits;
    // Trailing zeros were stripped by the split, so 5000 arrives as "5" with exponent 3 and gets
    // its three zeros back.
    if (count < whole) digits.append(whole - count, '0');
    text += digits.substr(0, whole);
    if (count > whole) text += "." + digits.substr(whole);
  } else {
    text += "." + std::string(-d.exponent - 1, '0') + d.digits;
  }
  return text;
}

// |value| x 10^decimals rounded half away from zero on the decimal text, as a digit string
// (no leading zeros, "0" for zero).
std::string scaledDigits(double value, int significant, int decimals, bool& negative) {
  negative = false;
  if (value == 0) return "0";
  Decimal d = decimalOf(value, significant);
  negative = d.negative;
  const int keep = d.exponent + 1 + decimals;  // digits that stand before the cut
  std::string digits = d.digits;
  // Below zero, even the first digit lies beyond the rounding position, so the result is 0.
  // Exactly zero must go on: 0.06 at one decimal keeps no digit but still rounds up to "1".
  if (keep < 0) return "0";
  if (keep >= static_cast<int>(digits.size())) {
    digits.append(keep - digits.size(), '0');
    return digits;
  }
  const bool roundUp = digits[keep] >= '5';
  digits.resize(keep);
  if (roundUp) {
    int i = keep - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    // The carry ran off the front, or no digit was kept: 9.96 at one decimal goes from "99" to
    // "00" to "100".
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  size_t first = digits.find_first_not_of('0');
  // The text is empty when no digit was kept and nothing rounded up, as for 0.04 at one decimal.
  return first == std::string::npos ? "0" : digits.substr(first);
}

std::string pictureOf(std::string_view picture, double value, int significant) {
  const size_t point = picture.find('.');
  const int before = static_cast<int>(point == std::string_view::npos ? picture.size() : point);
  const int after =
      point == std::string_view::npos ? 0 : static_cast<int>(picture.size() - point - 1);
  const int width = static_cast<int>(picture.size());
  std::string text;
  if (!std::isfinite(value)) {
    // The leading blank of NAN and INF is dropped, since the padding below does the alignment; the
    // minus of -INF stays.
    text = nonFiniteText(value).substr(value < 0 ? 0 : 1);
  } else {
    bool negative = false;
    std::string digits = scaledDigits(value, significant, after, negative);
    if (static_cast<int>(digits.size()) <= after) {
      // Pads so that one digit stands before the point: 0.05 in "##.##" arrives as "5" and becomes
      // "005", split into "0" and "05".
      digits.insert(0, after + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - after);
    // A picture that starts with the point has no column for a leading zero.
    if (whole == "0" && before == 0) whole.clear();
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    // The sign is tested after rounding, so -0.04 in "##.#" shows 0.0 without a minus.
    if (negative && !zero) text = "-";
    text += whole;
    if (after > 0) text += "." + digits.substr(digits.size() - after);
  }
  if (static_cast<int>(text.size()) > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

// |value| x 10^decimals cut toward zero on the decimal text, as a digit string.
std::string cutDigits(double value, int significant, int decimals, bool& negative) {
  negative = false;
  if (value == 0) return "0";
  Decimal d = decimalOf(value, significant);
  negative = d.negative;
  const int keep = d.exponent + 1 + decimals;
  // Unlike rounding, a cut with no digit kept is 0 whatever follows.
  if (keep <= 0) return "0";
  std::string digits = d.digits;
  if (keep >= static_cast<int>(digits.size())) return digits.append(keep - digits.size(), '0');
  digits.resize(keep);
  return digits;
}

double roundedOf(double value, int significant, int decimals) {
  if (!std::isfinite(value)) return value;
  bool negative = false;
  std::string digits = scaledDigits(value, significant, decimals, negative);
  // Scaling is left to strtod: "345e-2" gives the double nearest to 3.45, with no added error from
  // a division. decimals must not be negative, or the exponent text would be malformed.
  std::string text = (negative ? "-" : "") + digits + "e-" + std::to_string(decimals);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::string numberText(float value) {
  // Seven digits hide the noise of widening: 0.1f shown to 15 would read .100000001490116.
  return numberTextOf(value, 7);
}
std::string numberText(double value) {
  return numberTextOf(value, 15);
}
std::string plainForm(float value) {
  return numberText(value) + " ";
}
std::string plainForm(double value) {
  return numberText(value) + " ";
}

std::string pictureForm(std::string_view picture, float value) {
  return pictureOf(picture, value, 7);
}
std::string pictureForm(std::string_view picture, double value) {
  return pictureOf(picture, value, 15);
}

std::string fixedNumberText(float value) {
  return numberTextOf(value, 7, false);
}

double cutDecimal(float value, int decimals) {
  if (!std::isfinite(value)) return value;
  bool negative = false;
  // 8.4f prints as 8.400000 at 7 digits, so cutting to one decimal keeps "84" and not "83".
  std::string digits = cutDigits(value, 7, decimals, negative);
  std::string text = (negative ? "-" : "") + digits + "e-" + std::to_string(decimals);
  return std::strtod(text.c_str(), nullptr);
}

double roundedDecimal(float value, int decimals) {
  return roundedOf(value, 7, decimals);
}
double roundedDecimal(double value, int decimals) {
  return roundedOf(value, 15, decimals);
}

double leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool anyDigit = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number += text[i++];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // A separate index reads ahead, and the exponent joins the number only once a digit is found:
    // "5E" and "12D+" give 5 and 12. D is written as "e" because strtod does not take it as an
    // exponent letter.
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    bool exponentDigit = false;
    int exponent = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      // Any exponent past 9999 already overflows or underflows: stop counting there.
      if (exponent < 9999) exponent = exponent * 10 + (text[j] - '0');
      ++j;
      exponentDigit = true;
    }
    if (exponentDigit) number += (negativeExponent ? "e-" : "e") + std::to_string(exponent);
  }
  // strtod in the "C" locale (the program never changes LC_NUMERIC); out-of-range values
  // come back as infinity or 0.
  return std::strtod(number.c_str(), nullptr);
}

bool startsWithNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // One digit right after the optional sign and point is enough to decide, so this matches the
  // digit test in leadingNumber without building the number. Keep the skipped blanks the same in
  // both.
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace noctaris
