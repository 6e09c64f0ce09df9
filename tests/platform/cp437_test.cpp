#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace noctaris {
namespace {

TEST(Cp437, GlyphsAndBytes) {
  EXPECT_EQ(cp437Glyph(248), "\u00b0");  // the degree sign
  EXPECT_EQ(cp437Glyph('A'), "A");
  EXPECT_EQ(cp437Glyph(130), "\u00e9");
  EXPECT_EQ(cp437Glyph(255), "\u00a0");
  EXPECT_EQ(cp437Byte(U'\u00b0'), 248);
  EXPECT_EQ(cp437Byte(U'\u00e9'), 130);
  EXPECT_EQ(cp437Byte(U'A'), 'A');
  EXPECT_EQ(cp437Byte(U'\u20ac'), -1);  // the euro sign has no CP437 byte
}

TEST(Cp437, NoByteReachesTheTerminalAsAControlCharacter) {
  // Control bytes from a file show as their PC glyphs: nothing printed can start a
  // terminal escape sequence or ring, move or clear anything.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string_view glyph = cp437Glyph(static_cast<unsigned char>(byte));
    ASSERT_FALSE(glyph.empty()) << byte;
    for (unsigned char c : glyph) {
      EXPECT_FALSE(c < 32 || c == 127) << "byte " << byte;
    }
    // UTF-8 C1 controls (U+0080 to U+009F) are C2 80 to C2 9F.
    EXPECT_FALSE(glyph.size() == 2 && static_cast<unsigned char>(glyph[0]) == 0xC2 &&
                 static_cast<unsigned char>(glyph[1]) < 0xA0)
        << "byte " << byte;
  }
  EXPECT_EQ(cp437Glyph(27), "\u2190");
  EXPECT_EQ(cp437Glyph(7), "\u2022");
}

TEST(Cp437, EveryByteHasAPrintableAsciiStandIn) {
  for (int byte = 0; byte < 256; ++byte) {
    const char standIn = cp437StandIn(static_cast<unsigned char>(byte));
    EXPECT_TRUE(standIn >= 32 && standIn < 127) << "byte " << byte;
    EXPECT_EQ(cp437Text(static_cast<unsigned char>(byte), Charset::ascii), std::string(1, standIn))
        << "byte " << byte;
    // Printable ASCII stands for itself.
    if (byte >= 32 && byte < 127) {
      EXPECT_EQ(standIn, byte);
    }
  }
  EXPECT_EQ(cp437StandIn(248), '*');  // the degree sign, as the README says
  EXPECT_EQ(cp437StandIn(0), ' ');
  EXPECT_EQ(cp437StandIn(130), 'e');
  EXPECT_EQ(cp437StandIn(196), '-');
}

TEST(Cp437, LatinTerminalsGetTheirByteOrTheStandIn) {
  struct Case {
    unsigned char byte;
    std::string latin1;
    std::string latin9;
  };
  const Case cases[] = {
      {248, "\xb0", "\xb0"},  // degree sign
      {130, "\xe9", "\xe9"},  // e acute
      {171, "\xbd", "/"},     // one half: Latin-9 has OE there
      {172, "\xbc", "/"},     // one quarter
      {21, "\xa7", "\xa7"},   // section sign, a PC glyph of a control byte
      {255, "\xa0", "\xa0"},  // no-break space
      {'A', "A", "A"},        // ASCII as itself
      {196, "-", "-"},        // box line: in neither set
      {27, "<", "<"},         // left arrow
      {0, " ", " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437Text(c.byte, Charset::latin1), c.latin1) << int{c.byte};
    EXPECT_EQ(cp437Text(c.byte, Charset::latin9), c.latin9) << int{c.byte};
  }
  // Every byte sent to a Latin terminal is one printable character of the set, and typing
  // it back gives the same CP437 byte for 128 to 255 wherever the glyph is in the set (the
  // glyphs of control bytes, such as the section sign, type as no key).
  for (const Charset charset : {Charset::latin1, Charset::latin9}) {
    for (int byte = 0; byte < 256; ++byte) {
      const std::string_view text = cp437Text(static_cast<unsigned char>(byte), charset);
      ASSERT_EQ(text.size(), 1u) << byte;
      const auto sent = static_cast<unsigned char>(text[0]);
      ASSERT_NE(latinCodePoint(sent, charset), 0u) << "byte " << byte << " sends " << int{sent};
      if (sent >= 128 && byte >= 128) {
        EXPECT_EQ(cp437Byte(latinCodePoint(sent, charset)), byte) << byte;
      }
    }
  }
  EXPECT_EQ(cp437Text(248, Charset::utf8), "\u00b0");
}

TEST(Cp437, CharsetOfTheLocalesCodesetName) {
  struct Case {
    const char* codeset;
    Charset charset;
  };
  const Case cases[] = {
      {"UTF-8", Charset::utf8},         {"utf8", Charset::utf8},
      {"ISO-8859-1", Charset::latin1},  {"ISO_8859-1", Charset::latin1},
      {"ISO-8859-15", Charset::latin9}, {"ANSI_X3.4-1968", Charset::ascii},
      {"KOI8-R", Charset::ascii},       {"", Charset::ascii},
  };
  for (const Case& c : cases) EXPECT_EQ(charsetNamed(c.codeset), c.charset) << c.codeset;
}

}  // namespace
}  // namespace noctaris
