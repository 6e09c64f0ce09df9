#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace noctaris {
namespace {

// All keys the decoder makes of the bytes, as the terminal collects them.
std::string decodeAll(std::string_view bytes) {
  std::string keys;
  while (!bytes.empty()) {
    DecodedKey decoded = decodeKey(bytes, true);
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

TEST(KeyDecoder, WaitsForTheRestOfASequenceUnlessNothingMoreComes) {
  for (const char* part : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\xc2", "\xe2\x82"}) {
    EXPECT_EQ(decodeKey(part, false).consumed, 0u) << part + 1;
    EXPECT_GT(decodeKey(part, true).consumed, 0u) << part + 1;
  }
}

TEST(KeyDecoder, ZeroByteIsNoKeyAndDoesNotJoinTheNextByte) {
  // Ctrl-Space then H must not read as the Up arrow ("\0H"), nor Ctrl-Space then X as
  // Shift-F5 ("\0X").
  EXPECT_EQ(decodeAll(std::string("\0H", 2)), "H");
  EXPECT_EQ(decodeAll(std::string("\0X", 2)), "X");
  const DecodedKey alone = decodeKey(std::string_view("\0", 1), false);
  EXPECT_EQ(alone.consumed, 1u);
  EXPECT_EQ(alone.key, "");
}

}  // namespace
}  // namespace noctaris
