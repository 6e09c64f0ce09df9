#include "platform/cp437.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace noctaris
