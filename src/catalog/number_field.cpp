#include "catalog/number_field.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/number_forms.h"

namespace noctaris {
namespace {

constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr uint64_t INTEGER_TENS[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
// Up to 15 digits are exactly an integer below 2^53: over a power of ten, one division rounds
// them as strtod rounds the text.
constexpr int EXACT_DIGITS = 15;

constexpr uint64_t EACH_BYTE = 0x0101010101010101;
constexpr uint64_t HIGH_BITS = 0x8080808080808080;
constexpr uint64_t ZERO_DIGITS = EACH_BYTE * '0';

bool isDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

bool isExponent(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The text one character at a time: for a field cut short by the line's end.
FieldReading readOneByOne(const char* text, size_t size) {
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
    return {true, leadingNumber(std::string_view(text, size))};
  }
  const double value = static_cast<double>(digits) / POWERS_OF_TEN[decimals];
  return {true, negative ? -value : value};
}

// The high bit of each byte of w that equals c (no carry runs from one byte to the next).
uint64_t bytesEqual(uint64_t w, char c) {
  const uint64_t x = w ^ (EACH_BYTE * static_cast<unsigned char>(c));
  return ~(((x & ~HIGH_BITS) + ~HIGH_BITS) | x) & HIGH_BITS;
}

// The high bit of each byte of w that is a digit: (x & 0x7f) + 0x76 reaches the high bit
// from 10 on.
uint64_t digitBytes(uint64_t w) {
  const uint64_t x = w ^ ZERO_DIGITS;
  return ~(((x & ~HIGH_BITS) + EACH_BYTE * 0x76) | x) & HIGH_BITS;
}

// The high bits of the bytes as 8 bits, the first byte's the lowest.
unsigned byteBits(uint64_t highBits) {
  return static_cast<unsigned>(((highBits >> 7) * 0x0102040810204080) >> 56);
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

// The text eight bytes at a time, on a little-endian machine: where its blanks and digits
// stand is worked out for all 16 bytes at once, and the digits before and after the point
// are each read as one word. The 16 bytes from text on and the 8 before it lie in the line.
FieldReading readWide(const char* text, unsigned size) {
  uint64_t low, high;
  std::memcpy(&low, text, 8);
  std::memcpy(&high, text + 8, 8);
  auto blanksOf = [](uint64_t w) {
    return byteBits(bytesEqual(w, ' ') | bytesEqual(w, '\t') | bytesEqual(w, '\n'));
  };
  const unsigned inField = (1u << size) - 1;
  const unsigned blanks = (blanksOf(low) | blanksOf(high) << 8) & inField;
  const unsigned digits = (byteBits(digitBytes(low)) | byteBits(digitBytes(high)) << 8) & inField;
  auto runFrom = [digits](unsigned i) {
    return static_cast<unsigned>(std::countr_one(digits >> i));
  };

  unsigned i = static_cast<unsigned>(std::countr_one(blanks));
  if (i >= size) return {};
  const bool negative = text[i] == '-';
  if (negative || text[i] == '+') ++i;
  const unsigned whole = runFrom(i);
  const unsigned point = i + whole;
  unsigned decimals = 0, end = point;
  if (point < size && text[point] == '.') {
    decimals = runFrom(point + 1);
    end = point + 1 + decimals;
  }
  const unsigned count = whole + decimals;
  if (count == 0) return {};
  if (count > EXACT_DIGITS || (end < size && isExponent(text[end]))) {
    return {true, leadingNumber(std::string_view(text, size))};
  }
  if (whole > 8 || decimals > 8) return readOneByOne(text, size);
  const uint64_t number =
      digitRun(text, point, whole) * INTEGER_TENS[decimals] + digitRun(text, end, decimals);
  const double value = static_cast<double>(number) / POWERS_OF_TEN[decimals];
  return {true, negative ? -value : value};
}

}  // namespace

FieldReading readNumberColumns(std::string_view line, size_t start, size_t width) {
  if (start >= line.size()) return {};
  constexpr size_t WORD = 8, WIDE = 16;
  const bool wide = std::endian::native == std::endian::little && width <= WIDE && start >= WORD &&
                    line.size() - start >= WIDE;
  if (wide) return readWide(line.data() + start, static_cast<unsigned>(width));
  return readOneByOne(line.data() + start, std::min(width, line.size() - start));
}

}  // namespace noctaris
