// The installed catalogue copied into a new observing folder: once, never over a file of the
// name in any letter case, and a folder that cannot take it changes nothing.
#include "catalog/installed_catalog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/posix/posix_files.h"
#include "shell/main_menu.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"

namespace noctaris {
namespace {

namespace fs = std::filesystem;
using testing::failuresAsUnprivilegedUser;
using testing::ScratchFolder;
using testing::TestRig;

const std::string INSTALLED = "M31     NGC224  ANDROMED  0.712313      41.26875\r\n";
const std::string OWN = "M42     NGC1976 ORION     5.588139      -5.390278\r\n";
const char* const HOME = " 0  0  0  4  0  0  0 \r\n";

TEST(InstalledCatalog, StartUpCopiesItAndFSearchesIt) {
  TestRig rig;
  rig.files.installed["FULL.CAT"] = INSTALLED;
  rig.files.files["NX.HOM"] = HOME;
  startUp(rig.n);
  EXPECT_EQ(rig.files.files.at("FULL.CAT"), INSTALLED);
  rig.keys.press("f");
  rig.keys.typeLine("M31");
  rig.keys.press("x", 3);
  mainMenu(rig.n);
  EXPECT_EQ(rig.n.currentObject.name2, "NGC224  ");
}

TEST(InstalledCatalog, AFolderThatRefusesItGoesOn) {
  TestRig rig;
  rig.files.installed["FULL.CAT"] = INSTALLED;
  rig.files.files["NX.HOM"] = HOME;
  rig.files.failCreate = true;
  startUp(rig.n);
  EXPECT_EQ(rig.files.files.count("FULL.CAT"), 0u);
  EXPECT_EQ(rig.screen.beeps(), 0);
  rig.keys.press("x");
  mainMenu(rig.n);  // the menu as before
  EXPECT_EQ(rig.at(24, 16), "X   - EXIT PROGRAM");
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A folder for the installed files that any user may read.
std::string makeInstalledFolder() {
  std::string pattern = (fs::temp_directory_path() / "noctaris-installed-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  chmod(pattern.c_str(), 0755);
  return pattern;
}

// The real file services in a scratch folder made current, with an installed folder of
// their own.
class InstalledCatalogOnDisk : public ::testing::Test {
 protected:
  ~InstalledCatalogOnDisk() override { fs::remove_all(installed); }
  void install(const std::string& bytes) const { writeFile(installed + "/FULL.CAT", bytes); }
  void copy() {
    Noctaris n(platform);
    copyInstalledCatalog(n);
  }

  const std::string installed = makeInstalledFolder();
  ScratchFolder folder;
  TestRig rig;
  PosixFileSystem files{installed};
  Platform platform{rig.screen, rig.keys, rig.clock, files, rig.serial};
};

TEST_F(InstalledCatalogOnDisk, CopiedWholeOnceAndNeverAgain) {
  install(INSTALLED);
  copy();
  EXPECT_EQ(folder.read("FULL.CAT"), INSTALLED);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"FULL.CAT"});  // no temporary left
  // The observer's own changes stay, whatever is installed later.
  folder.write("FULL.CAT", OWN);
  install(INSTALLED + INSTALLED);
  copy();
  EXPECT_EQ(folder.read("FULL.CAT"), OWN);
}

TEST_F(InstalledCatalogOnDisk, NeverOverAFileOfTheNameInAnyLetterCase) {
  install(INSTALLED);
  const std::vector<std::vector<std::string>> cases = {
      {"FULL.CAT"}, {"full.cat"}, {"Full.Cat"}, {"full.cat", "FULL.cat"}};
  for (const auto& names : cases) {
    for (const std::string& name : names) folder.write(name, OWN);
    copy();
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(folder.names(), sorted) << names[0];
    for (const std::string& name : names) EXPECT_EQ(folder.read(name), OWN) << name;
    for (const std::string& name : names) fs::remove(folder.path() + "/" + name);
  }
  // Nor over a folder or a link of that name.
  fs::create_directory(folder.path() + "/full.CAT");
  EXPECT_FALSE(files.createFile("FULL.CAT", INSTALLED));
  fs::remove(folder.path() + "/full.CAT");
  fs::create_symlink("/nonexistent", folder.path() + "/FULL.CAT");
  EXPECT_FALSE(files.createFile("FULL.CAT", INSTALLED));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() + "/.FULL.CAT.tmp")));
}

TEST_F(InstalledCatalogOnDisk, NothingWithoutAnInstalledCopy) {
  copy();
  EXPECT_TRUE(folder.names().empty());
  fs::create_directory(installed + "/FULL.CAT");  // not a file
  copy();
  EXPECT_TRUE(folder.names().empty());
}

TEST_F(InstalledCatalogOnDisk, OnlyPlainNamesOfTheInstalledFolderAreRead) {
  install(INSTALLED);
  writeFile(installed + ".secret", "secret");
  std::string contents;
  EXPECT_TRUE(files.readInstalledFile("FULL.CAT", contents));
  EXPECT_EQ(contents, INSTALLED);
  const std::string outside = "../" + fs::path(installed).filename().string() + ".secret";
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", outside, "/etc/passwd", "sub/FULL.CAT"}) {
    EXPECT_FALSE(files.readInstalledFile(name, contents)) << name;
  }
  fs::remove(installed + ".secret");
}

// Root may write anywhere, so the child process gives up root first; its exit status is the
// number of failed checks.
TEST_F(InstalledCatalogOnDisk, AReadOnlyFolderGoesOn) {
  install(INSTALLED);
  folder.write("NX.HOM", HOME);
  chmod(folder.path().c_str(), 0555);
  const int failures = failuresAsUnprivilegedUser([&] {
    Noctaris n(platform);
    startUp(n);
    int failed = rig.keys.empty() ? 0 : 1;  // no dialog: the home file was read
    failed += access("FULL.CAT", F_OK) == 0 ? 1 : 0;
    return failed;
  });
  if (failures < 0) GTEST_SKIP() << "root here may not give up root";
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"NX.HOM"});
}

}  // namespace
}  // namespace noctaris
