// The home file through the real file services, in a folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/posix/posix_files.h"
#include "platform/posix/system_calls.h"
#include "shell/main_menu.h"
#include "site/home_file.h"
#include "site/options_dialog.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"

namespace noctaris {
namespace {

namespace fs = std::filesystem;
using testing::RealFilesRig;
using testing::ScratchFolder;
using testing::TestRig;

const char* const OLD_LINE =
    " .5           1             0             4             0             1"
    "             0 \r\n";

// Runs each test in a fresh temporary folder made current, with the real file services.
class HomeFileOnDisk : public ::testing::Test {
 protected:
  void TearDown() override { systemCalls() = realSystemCalls(); }
  void write(const std::string& name, const std::string& bytes) const { folder.write(name, bytes); }
  std::string read(const std::string& name) const { return folder.read(name); }
  size_t entries() const { return folder.names().size(); }

  ScratchFolder folder;  // made the current folder before anything else is built
  RealFilesRig rig;
  Noctaris& n = rig.onDisk;
};

TEST_F(HomeFileOnDisk, NameDifferingOnlyInCaseIsUsed) {
  write("nx.hom", OLD_LINE);
  reloadHomeFile(n);
  EXPECT_EQ(n.observerSite.latitudeRadians, 0.5f);
  EXPECT_EQ(n.settings.comPort, 1);
  EXPECT_TRUE(rig.keys.empty());  // no dialog
}

TEST_F(HomeFileOnDisk, SavingReplacesTheFileWhole) {
  write("NX.HOM", OLD_LINE);
  reloadHomeFile(n);
  for (const char* line : {"N", "2", "", "", "", "", "8", "", "", "Y", "Y"})
    rig.keys.typeLine(line);
  optionsDialog(n);
  const std::string saved = read("NX.HOM");
  EXPECT_EQ(saved.substr(28, 15), " 8             ");
  EXPECT_EQ(saved.substr(42, 3), " 0 ");
  EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

// A save that fails at the flush or the rename (a full disk, a read-only folder) leaves
// the old file as it was and restarts the dialog.
TEST_F(HomeFileOnDisk, FailedSaveLeavesTheOldFileIntact) {
  struct Failure {
    const char* what;
    void (*inject)(SystemCalls&);
  };
  const Failure failures[] = {
      {"fsync", [](SystemCalls& c) { c.fsync = [](int) { return errno = ENOSPC, -1; }; }},
      {"write",
       [](SystemCalls& c) {
         c.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
       }},
      {"rename",
       [](SystemCalls& c) {
         c.rename = [](const char*, const char*) { return errno = EROFS, -1; };
       }},
      {"open",
       [](SystemCalls& c) {
         c.open = [](const char* path, int flags, mode_t mode) -> int {
           return (flags & O_CREAT) ? (errno = EROFS, -1)
                                    : realSystemCalls().open(path, flags, mode);
         };
       }},
  };
  for (const Failure& f : failures) {
    write("NX.HOM", OLD_LINE);
    RealFilesRig fresh;
    Noctaris& state = fresh.onDisk;
    reloadHomeFile(state);
    f.inject(systemCalls());
    for (const char* line : {"N", "2", "", "", "", "", "", "", "", "Y", "Y"}) {
      fresh.keys.typeLine(line);
    }
    // Restarted: the next pass changes nothing and returns.
    for (const char* line : {"N", "", "", "", "", "", "", "", ""}) fresh.keys.typeLine(line);
    optionsDialog(state);
    systemCalls() = realSystemCalls();
    EXPECT_EQ(read("NX.HOM"), OLD_LINE) << f.what;
    EXPECT_EQ(entries(), 1u) << f.what;
    EXPECT_TRUE(fresh.keys.empty()) << f.what;
  }
}

TEST_F(HomeFileOnDisk, AFolderNamedAsTheHomeFileToOpenIsReported) {
  fs::create_directory("SITES");
  rig.keys.typeLine("Y");
  rig.keys.typeLine("SITES");
  std::string shown;  // row 14 during the message pause
  rig.clock.whileSleeping = [&] { shown = rig.at(14, 10); };
  EXPECT_THROW(optionsDialog(n), testing::ScriptExhausted);
  EXPECT_EQ(shown, "UNABLE TO READ HOME FILE SITES");
  EXPECT_EQ(rig.screen.beeps(), 1);
}

}  // namespace
}  // namespace noctaris
