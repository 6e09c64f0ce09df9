/*
 * Checks appending to a text file that may end in 0x1A end marks, by comparing the raw bytes on
 * disk before and after. Each test runs in its own temporary folder, opens the file through
 * `files`, writes a line, closes, and reads the result back with plain streams. Failures are
 * forced either by the kind of path opened or by replacing an entry in the shared systemCalls()
 * table, which TearDown puts back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix/posix_files.h"
#include "platform/posix/system_calls.h"

namespace noctaris {
namespace {

// Runs each test in a fresh folder, as the program runs in its working folder.
class AppendOverEndMark : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/noctaris-append-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    // With a null buffer getcwd allocates the result, so it is copied into previous_ before being
    // freed.
    char* previous = getcwd(nullptr, 0);
    previous_ = previous;
    free(previous);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
  }
  void TearDown() override {
    // Comes first because a failed ASSERT returns at once, which would leave a replaced call in
    // place for the next test.
    systemCalls() = realSystemCalls();
    ASSERT_EQ(chdir(previous_.c_str()), 0);
    std::string command = "rm -rf '" + folder_ + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  static void put(const std::string& name, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the bytes are on
    // disk before the test goes on.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  PosixFileSystem files;
  std::string folder_, previous_;
};

TEST_F(AppendOverEndMark, WritesOverOnlyTheMarksThatEndTheFile) {
  const struct {
    std::string before, kept;
  } cases[] = {
      {"", ""},
      {"old\r\n", "old\r\n"},
      {"old\r\n\x1a", "old\r\n"},
      {"old\r\n" + std::string(300, '\x1a'), "old\r\n"},
      // A mark with lines after it is data: two files joined with copy /b keep both.
      {"M1\r\n\x1aZZTOP 5.00\r\n", "M1\r\n\x1aZZTOP 5.00\r\n"},
      {"OLD\r\n\x1alater notes\r\n", "OLD\r\n\x1alater notes\r\n"},
      {"old\r\n\x1a\x1a tail", "old\r\n\x1a\x1a tail\r\n"},
      // A last line left without its end gets one before the new line, never the mark.
      {"M31 3.44 5.00\x1a", "M31 3.44 5.00\r\n"},
      {"\x1a" + std::string(256, 'a'), "\x1a" + std::string(256, 'a') + "\r\n"},
      {std::string(5000, 'a') + "\x1a", std::string(5000, 'a') + "\r\n"},
      {"old\r", "old\r"},
  };
  for (const auto& c : cases) {
    put("nxlog.txt", c.before);
    // The upper-case name must find the lower-case file. With 5000 letters and one mark, the 5001
    // bytes become 5000, then CR LF, then "new" and CR LF: 5007.
    auto log = files.openAppendOverEndMark("NXLOG.TXT");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->writeLine("new"));
    EXPECT_TRUE(log->close());
    EXPECT_EQ(get("nxlog.txt"), c.kept + "new\r\n") << c.before.size();
  }
}

TEST_F(AppendOverEndMark, NothingChangesUntilTheFirstWrite) {
  put("nxlog.txt", "old\r\n\x1a");
  auto log = files.openAppendOverEndMark("NXLOG.TXT");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(get("nxlog.txt"), "old\r\n\x1a");
  EXPECT_TRUE(log->close());
  EXPECT_EQ(get("nxlog.txt"), "old\r\n\x1a");
}

TEST_F(AppendOverEndMark, CreatesAMissingFile) {
  auto log = files.openAppendOverEndMark("NXLOG.TXT");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->writeLine("first"));
  EXPECT_TRUE(log->close());
  EXPECT_EQ(get("NXLOG.TXT"), "first\r\n");
}

TEST_F(AppendOverEndMark, AFullDiskFailsTheWrite) {
  // Opening /dev/full succeeds but writing to it fails with ENOSPC, so the error can only show
  // after the open.
  ASSERT_EQ(symlink("/dev/full", "NXLOG.TXT"), 0);
  auto log = files.openAppendOverEndMark("NXLOG.TXT");
  ASSERT_NE(log, nullptr);
  EXPECT_FALSE(log->writeLine("lost"));
  EXPECT_FALSE(log->close());
}

TEST_F(AppendOverEndMark, AFolderOrAFailingTailReadIsRefused) {
  ASSERT_EQ(mkdir("NXLOG.TXT", 0755), 0);
  EXPECT_EQ(files.openAppendOverEndMark("NXLOG.TXT"), nullptr);
  EXPECT_EQ(files.openAppendOverEndMark("../x"), nullptr);

  put("other.txt", "keep\x1a");
  // Replaced before the open, which is where the tail is read.
  systemCalls().pread = [](int, void*, size_t, off_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  EXPECT_EQ(files.openAppendOverEndMark("other.txt"), nullptr);
  EXPECT_EQ(get("other.txt"), "keep\x1a");
}

TEST_F(AppendOverEndMark, AMarkThatCannotBeCutFailsTheWriteAndStays) {
  put("other.txt", "keep\r\n\x1a");
  auto log = files.openAppendOverEndMark("other.txt");
  ASSERT_NE(log, nullptr);
  // Replaced only after the open, since the mark is cut at the first write.
  systemCalls().ftruncate = [](int, off_t) {
    errno = EIO;
    return -1;
  };
  EXPECT_FALSE(log->writeLine("lost"));
  // With the real calls back, a false from close() reports the earlier failed write.
  systemCalls() = realSystemCalls();
  EXPECT_FALSE(log->close());
  EXPECT_EQ(get("other.txt"), "keep\r\n\x1a");
}

}  // namespace
}  // namespace noctaris
