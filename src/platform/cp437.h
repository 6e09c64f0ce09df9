#pragma once
// Code page 437: the glyph of every byte, for output, and the byte of a Unicode character,
// for keyboard input, in the character sets a terminal may use.
#include <string>
#include <string_view>

namespace noctaris {

// The terminal's character set, from the locale. Any set but these three gets printable
// ASCII only.
enum class Charset { utf8, latin1, latin9, ascii };

// The set of a locale's codeset name (nl_langinfo(CODESET)): "UTF-8", "ISO-8859-1",
// "ISO-8859-15"; any other name is ascii.
Charset charsetNamed(std::string_view codeset);

// UTF-8 text of the glyph of a CP437 byte (0 to 31 and 127 show their PC glyphs).
std::string_view cp437Glyph(unsigned char byte);
// What the terminal is sent for a CP437 byte: the UTF-8 glyph, the Latin-1 or Latin-9 byte
// of the glyph, or its ASCII stand-in where the set has no such glyph. Never a control byte.
std::string_view cp437Text(unsigned char byte, Charset charset);
// UTF-8 text of a braille cell: U+2800 plus its dot mask (bit 0 dot 1 to bit 7 dot 8).
std::string brailleGlyph(unsigned char dots);
// The printable ASCII character that stands in for a CP437 byte (the degree sign: '*').
char cp437StandIn(unsigned char byte);
// The code point of a byte typed on a Latin-1 or Latin-9 terminal; 0 for control bytes
// and for every byte above 126 in the other sets.
char32_t latinCodePoint(unsigned char byte, Charset charset);
// The CP437 byte (128 to 255) of a Unicode code point, or -1 when it has none. ASCII
// (32 to 126) maps to itself.
int cp437Byte(char32_t codePoint);

}  // namespace noctaris
