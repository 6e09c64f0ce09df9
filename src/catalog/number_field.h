#pragma once
// The number of a catalogue field read in one pass, as startsWithNumber and fieldNumber read
// its text, bit for bit: the reader of every line a search tests.
#include <cstddef>
#include <string_view>

namespace noctaris {

// Whether the text starts with a number (blanks, a sign, an optional point and a digit), and
// the number (0 when it does not).
struct FieldReading {
  bool number = false;
  double value = 0;
};

// The reading of the width (at most 16) characters of the line from the offset start (from
// 0), as many of them as the line holds.
FieldReading readNumberColumns(std::string_view line, size_t start, size_t width);

}  // namespace noctaris
