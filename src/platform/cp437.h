#pragma once
// Code page 437: the glyph of every byte, for output, and the byte of a Unicode character,
// for keyboard input.
#include <string_view>

namespace noctaris {

// UTF-8 text of the glyph of a CP437 byte (0 to 31 and 127 show their PC glyphs).
std::string_view cp437Glyph(unsigned char byte);
// The CP437 byte (128 to 255) of a Unicode code point, or -1 when it has none. ASCII
// (32 to 126) maps to itself.
int cp437Byte(char32_t codePoint);

}  // namespace noctaris
