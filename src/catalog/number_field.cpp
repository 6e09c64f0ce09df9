#include "catalog/number_field.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/number_forms.h"
#include "catalog/field_masks.h"

namespace noctaris {
namespace {

constexpr uint64_t INTEGER_TENS[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
// Up to 15 digits are exactly an integer below 2^53: over a power of ten, one division rounds
// them as strtod rounds the text.
constexpr int EXACT_DIGITS = 15;

constexpr uint64_t ZERO_DIGITS = 0x3030303030303030;  // '0' in every byte

bool isDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

bool isExponent(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The text one character at a time: for a field cut short by the line's end.
FieldNumber readOneByOne(const char* text, size_t size) {
  size_t i = 0;
  while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t digits = 0;
  int count = 0, decimals = 0;
  for (; i < size && isDigit(text[i]); ++i, ++count) {
    digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  if (i < size && text[i] == '.') {
    for (++i; i < size && isDigit(text[i]); ++i, ++count, ++decimals) {
      digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
    }
  }
  if (count == 0) return {};
  if (count > EXACT_DIGITS || (i < size && isExponent(text[i]))) {
    return FieldNumber::ofValue(leadingNumber(std::string_view(text, size)));
  }
  return FieldNumber::ofDigits(digits, decimals, negative);
}

// Eight digit characters, the first in the lowest byte, as their number.
uint64_t eightDigits(uint64_t w) {
  uint64_t v = w - ZERO_DIGITS;
  v = v * 10 + (v >> 8);
  return ((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
          ((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
         32;
}

// The number of the count (at most 8) digits that end before text[end].
uint64_t digitRun(const char* text, unsigned end, unsigned count) {
  if (count == 0) return 0;
  uint64_t w;
  std::memcpy(&w, text + end - 8, 8);
  const uint64_t keep = ~uint64_t{0} << (8 * (8 - count));
  return eightDigits((w & keep) | (ZERO_DIGITS & ~keep));
}

// Where the parts of a number stand in a field's text.
struct NumberLayout {
  bool number = false;    // a digit after the blanks and the sign, or after a point there
  bool negative = false;  // a minus sign
  bool plain = false;     // at most 15 digits and no exponent
  unsigned whole = 0;     // digits before the point
  unsigned point = 0;     // where the whole digits end
  unsigned decimals = 0;  // digits after the point
  unsigned end = 0;       // where the number ends
};

// The layout of the text, from where its blanks and digits stand among the 16 bytes from
// text on (they lie in the line).
NumberLayout layoutOf(const char* text, unsigned size) {
  const FieldMasks masks = fieldMasks(text);
  const unsigned inField = (1u << size) - 1;
  const unsigned blanks = masks.blanks & inField;
  const unsigned digits = masks.digits & inField;
  auto runFrom = [digits](unsigned i) {
    return static_cast<unsigned>(std::countr_one(digits >> i));
  };

  NumberLayout n;
  unsigned i = static_cast<unsigned>(std::countr_one(blanks));
  if (i >= size) return n;
  n.negative = text[i] == '-';
  i += unsigned{n.negative || text[i] == '+'};
  n.whole = runFrom(i);
  n.point = n.end = i + n.whole;
  if (n.point < size && text[n.point] == '.') {
    n.decimals = runFrom(n.point + 1);
    n.end = n.point + 1 + n.decimals;
  }
  const unsigned count = n.whole + n.decimals;
  n.number = count > 0;
  n.plain = count <= EXACT_DIGITS && !(n.end < size && isExponent(text[n.end]));
  return n;
}

// The text read by its layout: the digits before and after the point each read as one word.
// The 16 bytes from text on and the 8 before it lie in the line.
FieldNumber readWide(const char* text, unsigned size) {
  const NumberLayout n = layoutOf(text, size);
  if (!n.number) return {};
  if (!n.plain) return FieldNumber::ofValue(leadingNumber(std::string_view(text, size)));
  if (n.whole > 8 || n.decimals > 8) return readOneByOne(text, size);
  const uint64_t number = digitRun(text, n.point, n.whole) * INTEGER_TENS[n.decimals] +
                          digitRun(text, n.end, n.decimals);
  return FieldNumber::ofDigits(number, static_cast<int>(n.decimals), n.negative);
}

bool isWide(std::string_view line, size_t start, size_t width) {
  constexpr size_t WORD = 8, WIDE = 16;
  return std::endian::native == std::endian::little && width <= WIDE && start >= WORD &&
         start < line.size() && line.size() - start >= WIDE;
}

}  // namespace

FieldNumber readFieldNumber(std::string_view line, size_t start, size_t width) {
  if (start >= line.size()) return {};
  if (isWide(line, start, width))
    return readWide(line.data() + start, static_cast<unsigned>(width));
  return readOneByOne(line.data() + start, std::min(width, line.size() - start));
}

bool plainlyBelow(std::string_view line, size_t start, size_t width, unsigned limit) {
  if (!isWide(line, start, width)) return false;
  const char* text = line.data() + start;
  const NumberLayout n = layoutOf(text, static_cast<unsigned>(width));
  return n.number && n.plain && !n.negative && n.whole <= 2 &&
         digitRun(text, n.point, n.whole) < limit;
}

}  // namespace noctaris
