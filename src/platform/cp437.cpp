#include "platform/cp437.h"

#include <array>
#include <string>

namespace noctaris {
namespace {

// The PC's glyphs, byte 0 to 255; byte 0 shows as a blank.
constexpr std::array<std::string_view, 256> GLYPHS = {
    " ", "☺", "☻",  "♥", "♦",  "♣", "♠", "•",  // 0
    "◘", "○", "◙",  "♂", "♀",  "♪", "♫", "☼",  // 8
    "►", "◄", "↕",  "‼", "¶",  "§", "▬", "↨",  // 16
    "↑", "↓", "→",  "←", "∟",  "↔", "▲", "▼",  // 24
    " ", "!", "\"", "#", "$",  "%", "&", "'",  // 32
    "(", ")", "*",  "+", ",",  "-", ".", "/",  // 40
    "0", "1", "2",  "3", "4",  "5", "6", "7",  // 48
    "8", "9", ":",  ";", "<",  "=", ">", "?",  // 56
    "@", "A", "B",  "C", "D",  "E", "F", "G",  // 64
    "H", "I", "J",  "K", "L",  "M", "N", "O",  // 72
    "P", "Q", "R",  "S", "T",  "U", "V", "W",  // 80
    "X", "Y", "Z",  "[", "\\", "]", "^", "_",  // 88
    "`", "a", "b",  "c", "d",  "e", "f", "g",  // 96
    "h", "i", "j",  "k", "l",  "m", "n", "o",  // 104
    "p", "q", "r",  "s", "t",  "u", "v", "w",  // 112
    "x", "y", "z",  "{", "|",  "}", "~", "⌂",  // 120
    "Ç", "ü", "é",  "â", "ä",  "à", "å", "ç",  // 128
    "ê", "ë", "è",  "ï", "î",  "ì", "Ä", "Å",  // 136
    "É", "æ", "Æ",  "ô", "ö",  "ò", "û", "ù",  // 144
    "ÿ", "Ö", "Ü",  "¢", "£",  "¥", "₧", "ƒ",  // 152
    "á", "í", "ó",  "ú", "ñ",  "Ñ", "ª", "º",  // 160
    "¿", "⌐", "¬",  "½", "¼",  "¡", "«", "»",  // 168
    "░", "▒", "▓",  "│", "┤",  "╡", "╢", "╖",  // 176
    "╕", "╣", "║",  "╗", "╝",  "╜", "╛", "┐",  // 184
    "└", "┴", "┬",  "├", "─",  "┼", "╞", "╟",  // 192
    "╚", "╔", "╩",  "╦", "╠",  "═", "╬", "╧",  // 200
    "╨", "╤", "╥",  "╙", "╘",  "╒", "╓", "╫",  // 208
    "╪", "┘", "┌",  "█", "▄",  "▌", "▐", "▀",  // 216
    "α", "ß", "Γ",  "π", "Σ",  "σ", "µ", "τ",  // 224
    "Φ", "Θ", "Ω",  "δ", "∞",  "φ", "ε", "∩",  // 232
    "≡", "±", "≥",  "≤", "⌠",  "⌡", "÷", "≈",  // 240
    "°", "∙", "·",  "√", "ⁿ",  "²", "■", " ",  // 248
};

// Code points of bytes 128 to 255.
constexpr char32_t HIGH_CODE_POINTS[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// A printable ASCII stand-in for each byte, for a terminal whose character set has no
// byte for the glyph: letters lose their accents, box lines become + - | =, shades and
// blocks #, arrows ^ v < >, and the degree sign (248) is *.
constexpr std::string_view STAND_INS =
    " oo*****"           // 0
    "#o#mfdd*"           // 8
    "><|!PS-|"           // 16
    "^v><L-^v"           // 24
    " !\"#$%&'"          // 32
    "()*+,-./"           // 40
    "01234567"           // 48
    "89:;<=>?"           // 56
    "@ABCDEFG"           // 64
    "HIJKLMNO"           // 72
    "PQRSTUVW"           // 80
    "XYZ[\\]^_"          // 88
    "`abcdefg"           // 96
    "hijklmno"           // 104
    "pqrstuvw"           // 112
    "xyz{|}~^"           // 120
    "CueaaaaceeeiiiAA"   // 128
    "EaAooouuyOUcLYPf"   // 144
    "aiounNao?--//!<>"   // 160
    "###|++++++|+++++"   // 176
    "++++-++++++++=++"   // 192
    "+++++++++++#####"   // 208
    "aBGpSsutFOOd8fen"   // 224
    "=+><()/~*..vn2# ";  // 240
static_assert(STAND_INS.size() == 256);

// The letters ISO-8859-15 puts in place of eight ISO-8859-1 signs (none of them is in CP437).
constexpr struct {
  unsigned char byte;
  char32_t codePoint;
} LATIN9_CHANGES[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                      {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

// The code point of a UTF-8 glyph of the table.
char32_t codePointOf(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (utf8.size() == 1) return lead;
  // The lead byte holds the top 5 bits of a two-byte sequence or the top 4 of a three-byte one,
  // and each later byte adds 6. For byte 176, E2 96 91 gives 2, then 0x96, then 0x2591. A
  // four-byte glyph would be decoded wrongly, so the table must stay within U+FFFF.
  char32_t code = lead & (utf8.size() == 2 ? 0x1F : 0x0F);
  for (size_t i = 1; i < utf8.size(); ++i) code = (code << 6) | (utf8[i] & 0x3F);
  return code;
}

using ByteTable = std::array<char, 256>;

// What goes to a Latin terminal for each CP437 byte: the set's byte for the glyph, or the
// stand-in.
ByteTable latinTable(Charset charset) {
  ByteTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t wanted = codePointOf(GLYPHS[byte]);
    table[byte] = STAND_INS[byte];
    // Starting at 32 keeps control bytes out; 127 to 159 yield code point 0, which no glyph has.
    for (int latin = 32; latin < 256; ++latin) {
      if (latinCodePoint(static_cast<unsigned char>(latin), charset) == wanted) {
        table[byte] = static_cast<char>(latin);
        break;
      }
    }
  }
  return table;
}

}  // namespace

std::string_view cp437Glyph(unsigned char byte) {
  return GLYPHS[byte];
}

std::string_view cp437Text(unsigned char byte, Charset charset) {
  // Both tables are built on the first call, whatever the charset, and last as long as the
  // program, so the one-byte views returned into them stay valid.
  static const ByteTable latin1 = latinTable(Charset::latin1);
  static const ByteTable latin9 = latinTable(Charset::latin9);
  switch (charset) {
    case Charset::utf8:
      return GLYPHS[byte];
    case Charset::latin1:
      return {&latin1[byte], 1};
    case Charset::latin9:
      return {&latin9[byte], 1};
    case Charset::ascii:
      break;
  }
  return STAND_INS.substr(byte, 1);
}

std::string brailleGlyph(unsigned char dots) {
  // The code stays within U+2800 to U+28FF, so it always takes three UTF-8 bytes: all eight dots,
  // 0x28FF, give E2 A3 BF.
  const unsigned code = 0x2800u + dots;
  return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
          static_cast<char>(0x80 | (code & 0x3F))};
}

char cp437StandIn(unsigned char byte) {
  return STAND_INS[byte];
}

char32_t latinCodePoint(unsigned char byte, Charset charset) {
  if (byte >= 32 && byte < 127) return byte;
  // 0 means no character; it covers 127 to 159 in the Latin sets and everything above 126 in the
  // others.
  if (byte < 0xA0 || (charset != Charset::latin1 && charset != Charset::latin9)) return 0;
  if (charset == Charset::latin9) {
    for (const auto& change : LATIN9_CHANGES) {
      if (change.byte == byte) return change.codePoint;
    }
  }
  // Latin-1 bytes equal their code points, as do the Latin-9 bytes not replaced above.
  return byte;
}

Charset charsetNamed(std::string_view codeset) {
  // "UTF-8", "utf8", "ISO-8859-15", "ISO_8859-1" ...: compare without case, '-' and '_'.
  std::string name;
  // Letters are raised by arithmetic, so the current locale has no say: "iso_8859-15" becomes
  // "ISO885915".
  for (char c : codeset) {
    if (c == '-' || c == '_') continue;
    name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  if (name == "UTF8") return Charset::utf8;
  if (name == "ISO88591" || name == "LATIN1") return Charset::latin1;
  if (name == "ISO885915" || name == "LATIN9") return Charset::latin9;
  return Charset::ascii;
}

int cp437Byte(char32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<int>(codePoint);
  // The index plus 128 is the byte: 0x00E9 stands at index 2 and gives 130. The glyphs of bytes 0
  // to 31 and 127 are not searched, so a heart typed as U+2665 gives -1, not control byte 3.
  for (int i = 0; i < 128; ++i) {
    if (HIGH_CODE_POINTS[i] == codePoint) return 128 + i;
  }
  return -1;
}

}  // namespace noctaris
