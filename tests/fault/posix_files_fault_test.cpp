// The real file services under failing system calls and awkward files: a failed save never
// touches the old file or leaves a temporary one, a failed append never leaves half a line,
// and no descriptor is left open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/posix/posix_files.h"
#include "support/fault_injection.h"

namespace noctaris::testing {
namespace {

const std::string OLD_HOME =
    " .660898      2.133665      8             4             1             1             0 \r\n";
const std::string NEW_HOME =
    " .5           1             0             0             2             3             0 \r\n";

struct ReplaceFault {
  const char* what;
  Call call;
  int nth;  // 0 with Call::Write: the disk fills up after 20 bytes
};

class ReplaceFileFault : public ::testing::TestWithParam<ReplaceFault> {};

TEST_P(ReplaceFileFault, OldFileStaysWholeAndNoTemporaryIsLeft) {
  const ReplaceFault& fault = GetParam();
  ScratchFolder folder;
  folder.write("NX.HOM", OLD_HOME);
  PosixFileSystem files;
  {
    InjectedFault injected = fault.nth > 0 ? InjectedFault(fault.call, fault.nth, ENOSPC)
                                           : InjectedFault(InjectedFault::DiskFullAfter{20});
    EXPECT_FALSE(files.replaceFile("NX.HOM", NEW_HOME));
    EXPECT_GE(injected.calls(fault.call), fault.nth) << "the fault was never reached";
    EXPECT_TRUE(injected.openDescriptors().empty());
  }
  EXPECT_EQ(folder.read("NX.HOM"), OLD_HOME);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"NX.HOM"});
  // With the calls back to normal the same save goes through.
  EXPECT_TRUE(files.replaceFile("NX.HOM", NEW_HOME));
  EXPECT_EQ(folder.read("NX.HOM"), NEW_HOME);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"NX.HOM"});
}

INSTANTIATE_TEST_SUITE_P(EachCall, ReplaceFileFault,
                         ::testing::Values(ReplaceFault{"open", Call::Open, 1},
                                           ReplaceFault{"write", Call::Write, 1},
                                           ReplaceFault{"disk_full", Call::Write, 0},
                                           ReplaceFault{"fsync", Call::Fsync, 1},
                                           ReplaceFault{"close", Call::Close, 1},
                                           ReplaceFault{"rename", Call::Rename, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ReplaceFile, ATemporaryLeftByAKillIsReplacedAndALinkInItsPlaceIsNotFollowed) {
  ScratchFolder folder;
  folder.write("NX.HOM", OLD_HOME);
  folder.write(".NX.HOM.tmp", "half a li");  // what a SIGKILL in the middle of a save leaves
  folder.write("OTHER", "keep me");
  PosixFileSystem files;
  EXPECT_TRUE(files.replaceFile("NX.HOM", NEW_HOME));
  EXPECT_EQ(folder.read("NX.HOM"), NEW_HOME);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"NX.HOM", "OTHER"}));

  std::filesystem::create_symlink("OTHER", ".NX.HOM.tmp");
  EXPECT_TRUE(files.replaceFile("NX.HOM", OLD_HOME));
  EXPECT_EQ(folder.read("NX.HOM"), OLD_HOME);
  EXPECT_EQ(folder.read("OTHER"), "keep me");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"NX.HOM", "OTHER"}));
}

TEST(ReplaceFile, ANewFileIsCreatedWhole) {
  ScratchFolder folder;
  PosixFileSystem files;
  InjectedFault tracking;
  EXPECT_TRUE(files.replaceFile("NX.HOM", NEW_HOME));
  EXPECT_TRUE(tracking.openDescriptors().empty());
  EXPECT_EQ(folder.read("NX.HOM"), NEW_HOME);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"NX.HOM"});
}

struct AppendFault {
  const char* what;
  size_t bytesOfSecondLine;  // what fits on the disk of the second line and its CR LF
};

class AppendLineFault : public ::testing::TestWithParam<AppendFault> {};

TEST_P(AppendLineFault, EarlierLinesStayAndTheFailedLineLeavesNothing) {
  const AppendFault& fault = GetParam();
  ScratchFolder folder;
  folder.write("NXLOG.TXT", "OLD NOTES\r\n");
  PosixFileSystem files;
  {
    InjectedFault injected(InjectedFault::DiskFullAfter{12 + fault.bytesOfSecondLine});
    auto log = files.openAppend("NXLOG.TXT");
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->writeLine("FIRST LINE"));
    EXPECT_FALSE(log->writeLine("SECOND LINE, WHICH FAILS"));
    EXPECT_FALSE(log->writeLine("THIRD"));  // a failed file stays failed
    EXPECT_FALSE(log->close());
    EXPECT_TRUE(injected.openDescriptors().empty());
  }
  EXPECT_EQ(folder.read("NXLOG.TXT"), "OLD NOTES\r\nFIRST LINE\r\n");
}

INSTANTIATE_TEST_SUITE_P(EachWay, AppendLineFault,
                         ::testing::Values(AppendFault{"none_of_it_fits", 0},
                                           AppendFault{"half_of_it_fits", 7},
                                           AppendFault{"all_but_the_line_end_fits", 24},
                                           AppendFault{"all_but_the_line_feed_fits", 25}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AppendLine, FailedCloseIsReported) {
  ScratchFolder folder;
  PosixFileSystem files;
  InjectedFault injected(Call::Close, 1, EIO);
  auto catalog = files.openAppend("NEW.CAT");
  ASSERT_TRUE(catalog);
  EXPECT_TRUE(catalog->writeLine("M31"));
  EXPECT_FALSE(catalog->close());
  EXPECT_TRUE(injected.openDescriptors().empty());
}

TEST(ReadLine, ReadErrorEndsTheFileAndIsTold) {
  ScratchFolder folder;
  folder.write("FULL.CAT", "M31\r\nM33\r\n");
  PosixFileSystem files;
  InjectedFault injected(Call::Read, 1, EIO);
  {
    auto catalog = files.openRead("FULL.CAT");
    ASSERT_TRUE(catalog);
    std::string line;
    EXPECT_FALSE(catalog->readLine(line));
    EXPECT_TRUE(catalog->failed());
  }
  EXPECT_TRUE(injected.openDescriptors().empty());
}

TEST(AwkwardFiles, DevFullAsLogOrCatalogFailsTheWrite) {
  ScratchFolder folder;
  std::filesystem::create_symlink("/dev/full", "NXLOG.TXT");
  std::filesystem::create_symlink("/dev/full", "FULL.CAT");
  PosixFileSystem files;
  InjectedFault tracking;
  for (const char* name : {"NXLOG.TXT", "FULL.CAT"}) {
    auto file = files.openAppend(name);
    ASSERT_TRUE(file) << name;
    EXPECT_FALSE(file->writeLine("OBSERVING NOTES")) << name;
    EXPECT_FALSE(file->close()) << name;
  }
  EXPECT_TRUE(tracking.openDescriptors().empty());
}

TEST(AwkwardFiles, FolderInPlaceOfAFile) {
  ScratchFolder folder;
  std::filesystem::create_directory("NX.HOM");
  std::filesystem::create_directory("NXLOG.TXT");
  PosixFileSystem files;
  InjectedFault tracking;
  EXPECT_FALSE(files.openRead("NX.HOM"));
  EXPECT_FALSE(files.replaceFile("NX.HOM", NEW_HOME));
  EXPECT_FALSE(files.openAppend("NXLOG.TXT"));
  EXPECT_TRUE(tracking.openDescriptors().empty());
  EXPECT_TRUE(std::filesystem::is_directory("NX.HOM"));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"NX.HOM", "NXLOG.TXT"}));
}

// A FIFO named as the log or the catalogue, with nobody reading it: opening it must neither
// hang (it would, waiting for a reader) nor take notes that go nowhere. Run in a child
// process with an alarm, so a hang fails the test instead of stopping it.
TEST(AwkwardFiles, FifoInPlaceOfAFileIsRefusedAtOnce) {
  ScratchFolder folder;
  ASSERT_EQ(mkfifo("FULL.CAT", 0644), 0);
  ASSERT_EQ(mkfifo("NXLOG.TXT", 0644), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(3);
    PosixFileSystem files;
    int failures = 0;
    failures += files.openAppend("FULL.CAT") ? 1 : 0;
    failures += files.openAppendOverEndMark("NXLOG.TXT") ? 1 : 0;
    failures += files.openRead("FULL.CAT") ? 1 : 0;
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the open hung";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Runs the checks as a user who may not write the folder: root may write anywhere, so a
// child process gives up root first. The child's exit status is the number of failed checks.
TEST(AwkwardFiles, ReadOnlyFolder) {
  ScratchFolder folder;
  folder.write("NX.HOM", OLD_HOME);
  folder.write("FULL.CAT", "M31\r\n");
  chmod("NX.HOM", 0444);
  chmod("FULL.CAT", 0444);
  chmod(folder.path().c_str(), 0555);
  const int failures = failuresAsUnprivilegedUser([] {
    PosixFileSystem files;
    int failed = 0;
    failed += files.replaceFile("NX.HOM", NEW_HOME) ? 1 : 0;
    failed += files.openAppend("FULL.CAT") ? 1 : 0;
    failed += files.openAppend("NXLOG.TXT") ? 1 : 0;
    failed += files.openRead("NX.HOM") ? 0 : 1;
    return failed;
  });
  if (failures < 0) GTEST_SKIP() << "root here may not give up root";
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(folder.read("NX.HOM"), OLD_HOME);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"FULL.CAT", "NX.HOM"}));
}

}  // namespace
}  // namespace noctaris::testing
