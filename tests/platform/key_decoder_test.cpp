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
