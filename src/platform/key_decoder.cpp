#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/greek_letters.h"
#include "platform/keyboard.h"

namespace noctaris {
namespace {

constexpr char ESC = 27;

DecodedKey key(size_t consumed, std::string k) {
  return {consumed, std::move(k)};
}
DecodedKey extended(size_t consumed, unsigned char scan) {
  return {consumed, extendedKey(scan)};
}

// Function key n (1 to 12) with an xterm modifier parameter (1 none, 2 Shift, 3 Alt, 5 Ctrl).
unsigned char functionScan(int number, int modifier) {
  if (number >= 11) {
    const int base = number - 11;  // PC: F11 133, F12 134, Shift 135/136, Ctrl 137/138, Alt 139/140
    if (modifier == 2) return static_cast<unsigned char>(135 + base);
    if (modifier == 5) return static_cast<unsigned char>(137 + base);
    if (modifier == 3) return static_cast<unsigned char>(139 + base);
    return static_cast<unsigned char>(133 + base);
  }
  const int offset = number - 1;
  if (modifier == 2) return static_cast<unsigned char>(SCAN_SHIFT_F1 + offset);
  if (modifier == 5) return static_cast<unsigned char>(SCAN_CTRL_F1 + offset);
  if (modifier == 3) return static_cast<unsigned char>(SCAN_ALT_F1 + offset);
  return static_cast<unsigned char>(SCAN_F1 + offset);
}

// Scan code of a cursor key letter (ESC [ A, ESC O H ...), 0 when none.
unsigned char letterScan(char letter, int modifier) {
  switch (letter) {
    case 'A':
      return SCAN_UP;
    case 'B':
      return SCAN_DOWN;
    case 'C':
      return SCAN_RIGHT;
    case 'D':
      return SCAN_LEFT;
    case 'H':
      return SCAN_HOME;
    case 'F':
      return SCAN_END;
    case 'P':
      return functionScan(1, modifier);
    case 'Q':
      return functionScan(2, modifier);
    case 'R':
      return functionScan(3, modifier);
    case 'S':
      return functionScan(4, modifier);
    default:
      return 0;
  }
}

// Scan code of ESC [ n ~, 0 when none.
unsigned char tildeScan(int number, int modifier) {
  switch (number) {
    case 1:
    case 7:
      return SCAN_HOME;
    case 2:
      return SCAN_INSERT;
    case 3:
      return SCAN_DELETE;
    case 4:
    case 8:
      return SCAN_END;
    case 5:
      return SCAN_PGUP;
    case 6:
      return SCAN_PGDN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return functionScan(number - 10, modifier);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return functionScan(number - 11, modifier);
    case 23:
    case 24:
      return functionScan(number - 12, modifier);
    // Shift-F1 to Shift-F8 of terminals that number them on (rxvt, the Linux console).
    case 25:
    case 26:
      return functionScan(number - 22, 2);
    case 28:
    case 29:
      return functionScan(number - 23, 2);
    case 31:
    case 32:
    case 33:
    case 34:
      return functionScan(number - 24, 2);
    default:
      return 0;
  }
}

DecodedKey decodeEscape(std::string_view b, bool final) {
  // b[0] is ESC.
  auto lone = [&] { return key(1, std::string(1, ESC)); };
  if (b.size() < 2) return final ? lone() : DecodedKey{};
  const char kind = b[1];
  if (kind == 'O') {
    if (b.size() < 3) return final ? lone() : DecodedKey{};
    const unsigned char scan = letterScan(b[2], 1);
    return scan ? extended(3, scan) : key(3, "");
  }
  if (kind != '[') return lone();  // Alt+key: Esc, then the key on its own
  // Linux console F1 to F5: ESC [ [ A .. E
  if (b.size() >= 3 && b[2] == '[') {
    if (b.size() < 4) return final ? lone() : DecodedKey{};
    if (b[3] >= 'A' && b[3] <= 'E') return extended(4, functionScan(b[3] - 'A' + 1, 1));
    return key(4, "");
  }
  // CSI: parameters (digits and ';'), then one final byte from 0x40 to 0x7E.
  int params[2] = {0, 0};
  int count = 0;
  size_t i = 2;
  for (; i < b.size(); ++i) {
    const char c = b[i];
    if (c >= '0' && c <= '9') {
      if (params[count] < 1000) params[count] = params[count] * 10 + (c - '0');
    } else if (c == ';') {
      if (count < 1) ++count;
    } else if (c >= 0x20 && c <= 0x3F) {
      // other parameter or intermediate bytes: part of a sequence we do not know
    } else {
      break;
    }
    if (i > 32) return key(i + 1, "");  // runaway sequence: drop what was seen
  }
  if (i >= b.size()) return final ? key(b.size(), "") : DecodedKey{};
  const char finalByte = b[i];
  const size_t used = i + 1;
  if (static_cast<unsigned char>(finalByte) < 0x40 ||
      static_cast<unsigned char>(finalByte) > 0x7E) {
    return key(i, "");  // not a sequence after all; the byte is decoded on its own
  }
  const int modifier = count >= 1 ? params[1] : 1;
  unsigned char scan = 0;
  if (finalByte == '~') {
    scan = tildeScan(params[0], modifier);
  } else {
    scan = letterScan(finalByte, modifier);
  }
  return scan ? extended(used, scan) : key(used, "");
}

constexpr char32_t SMALL_GREEK = 0x03B1;

DecodedKey decodeUtf8(std::string_view b, bool final) {
  const auto lead = static_cast<unsigned char>(b[0]);
  size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return key(1, "");  // not a UTF-8 lead byte
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= b.size()) return final ? key(b.size(), "") : DecodedKey{};
    const auto next = static_cast<unsigned char>(b[i]);
    if ((next & 0xC0) != 0x80) return key(i, "");
    code = (code << 6) | (next & 0x3F);
  }
  // A Greek letter is typed as its three-letter form (CP437 has few of them): the short
  // form of star names, lower case for a small letter.
  if (const GreekLetter* letter = greekLetterOf(code)) {
    std::string text(letter->shortForm);
    if (code >= SMALL_GREEK) {
      for (char& ch : text) ch = static_cast<char>(ch - 'A' + 'a');
    }
    return key(length, text);
  }
  const int byte = cp437Byte(code);
  return byte < 0 ? key(length, "") : key(length, std::string(1, static_cast<char>(byte)));
}

// A byte above 127 on an 8-bit terminal: its character's CP437 byte, or no key.
DecodedKey decodeLatin(unsigned char byte, Charset charset) {
  const char32_t code = latinCodePoint(byte, charset);
  const int cp437 = code == 0 ? -1 : cp437Byte(code);
  return cp437 < 0 ? key(1, "") : key(1, std::string(1, static_cast<char>(cp437)));
}

}  // namespace

DecodedKey decodeKey(std::string_view bytes, bool final, Charset charset) {
  if (bytes.empty()) return {};
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == ESC) return decodeEscape(bytes, final);
  // A zero byte (Ctrl-Space) is no key: alone it would read as the start of an extended key
  // and join the next byte into a false one.
  if (first == 0) return key(1, "");
  if (first == '\r' || first == '\n') return key(1, std::string(1, KEY_ENTER));
  if (first == 127 || first == 8) return key(1, std::string(1, KEY_BACKSPACE));
  if (first >= 0x80) {
    if (charset == Charset::utf8) return decodeUtf8(bytes, final);
    return decodeLatin(first, charset);
  }
  return key(1, std::string(1, static_cast<char>(first)));
}

}  // namespace noctaris
