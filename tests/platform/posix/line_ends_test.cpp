#include "platform/posix/line_ends.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace noctaris {
namespace {

// The first CR or LF, byte by byte.
size_t firstLineEnd(const std::string& bytes) {
  const size_t at = bytes.find_first_of("\r\n");
  return at == std::string::npos ? bytes.size() : at;
}

TEST(LineEndOffset, FindsTheFirstCrOrLfAtEveryPlaceAboutTheSixteenByteSteps) {
  // Every length to 70 (tails shorter than a step, several steps), each end byte at every
  // offset, bytes near CR and LF (LF+1, CR-1, 0x8A, 0x8D) as decoys, and both ends together.
  for (size_t length = 0; length <= 70; ++length) {
    std::string bytes(length, 'x');
    for (size_t i = 0; i < length; ++i)
      bytes[i] =
          "\x0b\x0c\x8a\x8d"
          "A \x1a\t"[i % 8];
    ASSERT_EQ(lineEndOffset(bytes.data(), bytes.size()), length) << length;
    for (size_t at = 0; at < length; ++at) {
      for (const char* ends : {"\n", "\r", "\r\n", "\n\r"}) {
        std::string withEnd = bytes;
        withEnd.replace(at, std::min(std::strlen(ends), length - at), ends,
                        std::min(std::strlen(ends), length - at));
        ASSERT_EQ(lineEndOffset(withEnd.data(), withEnd.size()), firstLineEnd(withEnd))
            << length << " " << at;
      }
    }
  }
}

TEST(LineEndOffset, LooksNoFurtherThanTheSizeGiven) {
  const std::string bytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
  for (size_t size = 0; size + 1 < bytes.size(); ++size) {
    EXPECT_EQ(lineEndOffset(bytes.data(), size), size);
  }
}

}  // namespace
}  // namespace noctaris
