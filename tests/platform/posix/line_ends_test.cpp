#include "platform/posix/line_ends.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// Every line end, byte by byte: each CR, and each LF that does not follow a CR.
std::vector<uint32_t> lineEndsOf(const std::string& bytes, size_t from, bool afterCr) {
  std::vector<uint32_t> ends;
  for (size_t i = from; i < bytes.size(); ++i) {
    const bool crBefore = i == from ? afterCr : bytes[i - 1] == '\r';
    if (bytes[i] == '\r' || (bytes[i] == '\n' && !crBefore)) ends.push_back(i);
  }
  return ends;
}

TEST(FindLineEnds, FindsEveryEndAboutTheSixtyFourByteSteps) {
  // Runs to 200 bytes from several starts, with CR LF pairs split by a step's edge, CRs and
  // LFs alone, several ends in one step (more than the four stored at once), and a CR just
  // before the start whose LF begins the run.
  std::mt19937 random(5);
  const char pieces[] = {'a', ' ', '\r', '\n', '\x1a', '\x8a', '\x8d', '\x0b'};
  for (int round = 0; round < 4000; ++round) {
    std::string bytes(random() % 200, 'x');
    const unsigned density = 1 + random() % 8;
    for (char& ch : bytes) ch = random() % density == 0 ? pieces[random() % 8] : 'x';
    const size_t from = bytes.empty() ? 0 : random() % (bytes.size() + 1);
    const bool afterCr = random() % 2 == 0;
    for (auto find : {findLineEnds, findLineEndsOneByOne}) {
      std::vector<uint32_t> ends(bytes.size() - from + LINE_ENDS_SLACK);
      ends.resize(find(bytes.data(), from, bytes.size(), afterCr, ends.data()));
      ASSERT_EQ(ends, lineEndsOf(bytes, from, afterCr)) << round;
    }
  }
}

TEST(FindLineEnds, ReadsNoByteOutsideTheStretch) {
  // The stretch at the end of a page, the next page never mapped: a read past it would fault.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  char* pages = static_cast<char*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(munmap(pages + page, page), 0);
  std::memset(pages, '\n', page);
  for (size_t length : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{130}}) {
    for (auto find : {findLineEnds, findLineEndsOneByOne}) {
      std::vector<uint32_t> ends(length + LINE_ENDS_SLACK);
      EXPECT_EQ(find(pages, page - length, page, false, ends.data()), length) << length;
      EXPECT_EQ(ends[0], page - length);
    }
  }
  munmap(pages, page);
}

}  // namespace
}  // namespace noctaris
