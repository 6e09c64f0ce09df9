// Answer items and number forms. The input is a typed answer line (what answerText,
// answerNumber and leadingNumber see); its first bytes are also taken as a float and a
// double, whose plainForm must read back as the same number within its printed digits.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/number_forms.h"
#include "fuzz_check.h"
#include "ui/prompt.h"

namespace {

using noctaris::leadingNumber;
using noctaris::plainForm;

void checkAnswerItems(std::string_view line) {
  const std::string text = noctaris::answerText(line);
  FUZZ_CHECK(text.size() <= line.size(), "text item longer than its line");
  FUZZ_CHECK(line.find(text) != std::string_view::npos, "text item not taken from the line");
  size_t start = 0;
  while (start < line.size() &&
         (line[start] == ' ' || line[start] == '\t' || line[start] == '\n')) {
    ++start;
  }
  if (start < line.size() && line[start] == '"') {
    FUZZ_CHECK(text.find('"') == std::string::npos, "quoted item holds a quote");
  } else {
    FUZZ_CHECK(text.find(',') == std::string::npos, "text item runs past a comma");
  }
  const double number = noctaris::answerNumber(line);
  FUZZ_CHECK(!std::isnan(number), "a number item gave NaN");
  FUZZ_CHECK(number == leadingNumber(line), "answerNumber differs from leadingNumber");
}

void checkLeadingNumber(std::string_view text) {
  const double value = leadingNumber(text);
  FUZZ_CHECK(!std::isnan(value), "leadingNumber gave NaN");
  // Whatever follows the number never changes it.
  const std::string longer = std::string(text) + "X";
  const double again = leadingNumber(longer);
  FUZZ_CHECK(value == again || (std::isnan(value) && std::isnan(again)),
             "a trailing letter changed the number");
}

// The text written for a float reads back as a float that writes the same text, and lies
// within half a unit of the 7th significant digit of the original.
void checkFloatForms(float value) {
  if (!std::isfinite(value)) {
    (void)plainForm(value);
    return;
  }
  const std::string text = plainForm(value);
  FUZZ_CHECK(text.size() >= 3 && (text[0] == ' ' || text[0] == '-') && text.back() == ' ',
             "plainForm(%.9g) = \"%s\"", value, text.c_str());
  // Seven digits pin a float down, except in the few decades where floats lie further apart
  // than a unit of the seventh digit (just above 2^93, near 1E+28): there the text may read
  // back as the neighbouring float once, whose own text then reads back as itself.
  const float back = static_cast<float>(leadingNumber(text));
  const std::string again = plainForm(back);
  FUZZ_CHECK(plainForm(static_cast<float>(leadingNumber(again))) == again,
             "plainForm(%.9g) = \"%s\" never settles", value, text.c_str());
  if (value != 0) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 6);
    const double spacing = std::fabs(std::nextafter(value, 2 * value) - value);
    FUZZ_CHECK(std::fabs(static_cast<double>(back) - value) <= unit + spacing,
               "%.9g came back as %.9g", value, back);
  }
  for (const char* picture : {"##", "###", "####", "##.#", "##.##"}) {
    const std::string shown = noctaris::pictureForm(picture, value);
    if (shown[0] == '%') continue;
    FUZZ_CHECK(shown.size() == std::strlen(picture), "pictureForm(%s, %.9g) = \"%s\"", picture,
               value, shown.c_str());
    const char* point = std::strchr(picture, '.');
    const int decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
    const double read = leadingNumber(shown);
    // Rounded on its 7-digit decimal form: off by at most half the last place shown, plus
    // the 7-digit rounding itself.
    const double slack = 0.5 * std::pow(10.0, -decimals) + std::fabs(value) * 1e-6;
    FUZZ_CHECK(std::fabs(read - value) <= slack, "pictureForm(%s, %.9g) = \"%s\"", picture, value,
               shown.c_str());
  }
}

// Fifteen significant digits always survive a trip through a double, short of the very top
// of its range, where the rounded text lies above the largest double.
void checkDoubleForm(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e307) {
    (void)plainForm(value);
    return;
  }
  const std::string text = plainForm(value);
  const double back = leadingNumber(text);
  FUZZ_CHECK(plainForm(back) == text, "plainForm(%.17g) = \"%s\" reads back as %.17g", value,
             text.c_str(), back);
  (void)noctaris::pictureForm("##.#", value);
  (void)noctaris::roundedDecimal(value, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  checkAnswerItems(line);
  checkLeadingNumber(line);
  if (size >= sizeof(float)) {
    float value;
    std::memcpy(&value, data, sizeof value);
    checkFloatForms(value);
    checkFloatForms(static_cast<float>(leadingNumber(line)));
  }
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    checkDoubleForm(value);
    checkDoubleForm(leadingNumber(line));
  }
  return 0;
}
