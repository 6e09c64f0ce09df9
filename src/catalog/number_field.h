#pragma once
// The number of a catalogue field read in one pass, as startsWithNumber and fieldNumber read
// its text, bit for bit: the reader of every line a search tests.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace noctaris {

// Whether the text starts with a number (blanks, a sign, an optional point and a digit), and
// the number (0 when it does not).
struct FieldReading {
  bool number = false;
  double value = 0;
};

// A number field read up to its last step. value() makes the number as FieldReading holds it,
// with a division; estimate() the same within a few units in the last place, with a
// multiplication that takes a fifth of the time, for a comparison that has a margin.
class FieldNumber {
 public:
  FieldNumber() = default;
  // Up to 15 digits, the last decimals of them after the point.
  static FieldNumber ofDigits(uint64_t digits, int decimals, bool negative) {
    FieldNumber f;
    f.number_ = f.digitsOnly_ = true;
    f.negative_ = negative;
    f.digits_ = digits;
    f.decimals_ = decimals;
    return f;
  }
  // A number read whole (leadingNumber).
  static FieldNumber ofValue(double value) {
    FieldNumber f;
    f.number_ = true;
    f.value_ = value;
    return f;
  }
  bool number() const { return number_; }
  double value() const {
    if (!digitsOnly_) return value_;
    return withSign(static_cast<double>(digits_) / POWERS_OF_TEN[decimals_], negative_);
  }
  double estimate() const {
    if (!digitsOnly_) return value_;
    return withSign(static_cast<double>(digits_) * TENTHS_POWERS[decimals_], negative_);
  }

 private:
  static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  static constexpr double TENTHS_POWERS[] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                             1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
  // -x when negative, with no branch: catalogues hold as many southern declinations as
  // northern ones, in no order a branch could foresee.
  static double withSign(double x, bool negative) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(x) ^ (uint64_t{negative} << 63));
  }
  bool number_ = false;
  bool digitsOnly_ = false;  // the value is digits_ over 10 to the decimals_
  bool negative_ = false;
  uint64_t digits_ = 0;
  int decimals_ = 0;
  double value_ = 0;
};

// The reading of the width (at most 16) characters of the line from the offset start (from
// 0), as many of them as the line holds.
FieldNumber readFieldNumber(std::string_view line, size_t start, size_t width);
inline FieldReading readNumberColumns(std::string_view line, size_t start, size_t width) {
  const FieldNumber f = readFieldNumber(line, start, width);
  return {f.number(), f.value()};
}

// A quick test of a field that usually holds a number plainly in range: true when its number
// has no sign, no exponent, at most two digits before the point and those below the limit
// (at most 99), so that readNumberColumns gives a value from 0 to under the limit. False
// says nothing: readNumberColumns then decides.
bool plainlyBelow(std::string_view line, size_t start, size_t width, unsigned limit);

}  // namespace noctaris
