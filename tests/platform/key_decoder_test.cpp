#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace noctaris {
namespace {

// All keys the decoder makes of the bytes, as the terminal collects them.
std::string decodeAll(std::string_view bytes, Charset charset = Charset::utf8) {
  std::string keys;
  while (!bytes.empty()) {
    DecodedKey decoded = decodeKey(bytes, true, charset);
    keys += decoded.key;
    bytes.remove_prefix(decoded.consumed);
  }
  return keys;
}

std::string ext(unsigned char scan) {
  return extendedKey(scan);
}

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  struct Case {
    const char* bytes;
    std::string keys;
  };
  const Case cases[] = {
      {"\x1b[A", ext(SCAN_UP)},
      {"\x1bOB", ext(SCAN_DOWN)},
      {"\x1b[C", ext(SCAN_RIGHT)},
      {"\x1b[D", ext(SCAN_LEFT)},
      {"\x1b[H", ext(SCAN_HOME)},
      {"\x1b[1~", ext(SCAN_HOME)},
      {"\x1b[F", ext(SCAN_END)},
      {"\x1b[4~", ext(SCAN_END)},
      {"\x1b[2~", ext(SCAN_INSERT)},
      {"\x1b[3~", ext(SCAN_DELETE)},
      {"\x1b[5~", ext(SCAN_PGUP)},
      {"\x1b[6~", ext(SCAN_PGDN)},
      {"\x1bOP", ext(59)},
      {"\x1b[11~", ext(59)},
      {"\x1b[[A", ext(59)},
      {"\x1b[15~", ext(63)},
      {"\x1b[21~", ext(68)},
      {"\x1b[23~", ext(133)},
      {"\x1b[24~", ext(134)},
      {"\x1b[1;2P", ext(84)},
      {"\x1b[15;2~", ext(88)},
      {"\x1b[1;5P", ext(94)},
      {"\x1b[21;3~", ext(113)},
      {"\x1b[1;5A", ext(SCAN_UP)},
      {"\r", "\r"},
      {"\n", "\r"},
      {"\x7f", "\b"},
      {"\b", "\b"},
      {"\x1b", "\x1b"},
      {"\x1bx", "\x1bx"},
      {"\xc2\xb0", "\xf8"},
      {"\xc3\xa9", "\x82"},
      {"\xe2\x82\xac", ""},
      {"\xff", ""},
      {"\x1b[99~", ""},
      {"aZ5", "aZ5"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, CharactersAboveAsciiAreReadInTheTerminalsSet) {
  struct Case {
    Charset charset;
    const char* bytes;
    std::string keys;
  };
  const Case cases[] = {
      // Latin-1: one byte per character; C1 bytes and characters CP437 lacks make no key.
      {Charset::latin1, "\xb0", "\xf8"},
      {Charset::latin1, "\xe9", "\x82"},
      {Charset::latin1, "\xbd\xbc", "\xab\xac"},
      {Charset::latin1, "\xa0", "\xff"},
      {Charset::latin1, "\x9b\x85", ""},
      {Charset::latin1, "\xa4\xbe", ""},
      {Charset::latin1, "\xc2\xb0", "\xf8"},  // Â has no CP437 byte, ° has
      {Charset::latin1, "\x1b[A", ext(SCAN_UP)},
      // Latin-9 has the euro and OE where Latin-1 has the currency sign and 1/2.
      {Charset::latin9, "\xb0\xe9", "\xf8\x82"},
      {Charset::latin9, "\xa4\xbd\xbc", ""},
      // ASCII: nothing above 127 is a character.
      {Charset::ascii, "\xb0\xc2\xb0\xe9", ""},
      {Charset::ascii,
       "a\xff"
       "b",
       "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes, c.charset), c.keys)
        << static_cast<int>(c.charset) << " " << c.bytes;
  }
  // An 8-bit set never waits for a continuation byte.
  EXPECT_EQ(decodeKey("\xc2", false, Charset::latin1).consumed, 1u);
}

std::string utf8(char32_t code) {
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

// CP437 has few Greek letters: in a UTF-8 terminal each is typed as the three-letter form of
// star names, lower case for a small letter; final sigma is sigma, U+03A2 (unassigned) and
// the accented letters make no key.
TEST(KeyDecoder, GreekLettersBecomeTheirStarNameForm) {
  const char* const shortForms[] = {"ALF", "BET", "GAM", "DEL", "EPS", "ZET", "ETA", "THE",
                                    "IOT", "KAP", "LAM", "MU",  "NU",  "XI",  "OMI", "PI",
                                    "RHO", "SIG", "TAU", "UPS", "PHI", "CHI", "PSI", "OME"};
  for (int i = 0; i < 24; ++i) {
    const char32_t gap = i >= 17 ? 1 : 0;  // no code point between rho and sigma
    const std::string capital = shortForms[i];
    std::string small = capital;
    for (char& ch : small) ch = static_cast<char>(ch - 'A' + 'a');
    EXPECT_EQ(decodeAll(utf8(0x0391 + static_cast<char32_t>(i) + gap)), capital) << capital;
    EXPECT_EQ(decodeAll(utf8(0x03B1 + static_cast<char32_t>(i) + gap)), small) << capital;
  }
  EXPECT_EQ(decodeAll(utf8(0x03C2)), "sig");
  EXPECT_EQ(decodeAll(utf8(0x03A2)), "");
  EXPECT_EQ(decodeAll(utf8(0x03AC)), "");  // alpha with tonos
  EXPECT_EQ(decodeAll("\xce\xb1"
                      "1 Cen"),
            "alf1 Cen");
  // An 8-bit terminal has no Greek: CP437's alpha byte is what a Latin-1 byte cannot give.
  EXPECT_EQ(decodeAll("\xe0", Charset::latin1), "\x85");
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUnlessNothingMoreComes) {
  for (const char* part : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\xc2", "\xe2\x82"}) {
    EXPECT_EQ(decodeKey(part, false, Charset::utf8).consumed, 0u) << part + 1;
    EXPECT_GT(decodeKey(part, true, Charset::utf8).consumed, 0u) << part + 1;
  }
}

TEST(KeyDecoder, ZeroByteIsNoKeyAndDoesNotJoinTheNextByte) {
  // Ctrl-Space then H must not read as the Up arrow ("\0H"), nor Ctrl-Space then X as
  // Shift-F5 ("\0X").
  EXPECT_EQ(decodeAll(std::string("\0H", 2)), "H");
  EXPECT_EQ(decodeAll(std::string("\0X", 2)), "X");
  const DecodedKey alone = decodeKey(std::string_view("\0", 1), false, Charset::utf8);
  EXPECT_EQ(alone.consumed, 1u);
  EXPECT_EQ(alone.key, "");
}

}  // namespace
}  // namespace noctaris
