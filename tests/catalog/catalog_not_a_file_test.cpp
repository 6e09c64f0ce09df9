// A catalogue is a regular file: "C" refuses a device (the telescope's own port), /dev/zero
// and a FIFO with the reason, and "A" writes nothing into one, through the real file services.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "catalog/catalog_change.h"
#include "catalog/catalog_fixtures.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"
#include "support/position_checks.h"
#include "support/pseudo_terminal.h"

namespace noctaris {
namespace {

using testing::RealFilesRig;
using testing::ScratchFolder;

// A pseudo-terminal's two sides: the program is handed the slave's name, the test reads what
// reaches the master.
struct Pty {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  std::string slave;
  Pty() {
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
};

struct NotAFile {
  const char* what;
  std::string path;
  const char* reason;
};

TEST(CatalogNotAFile, ChangeRefusesDevicesAndFifosWithTheReasonAndKeepsTheCatalogue) {
  ScratchFolder folder;
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  ASSERT_EQ(mkfifo("PIPE.CAT", 0600), 0);
  const NotAFile cases[] = {
      {"the telescope's port", pty.slave, " IS A DEVICE"},
      {"/dev/zero", "/dev/zero", " IS A DEVICE"},
      {"a FIFO", "PIPE.CAT", " IS A FIFO"},
      {"a folder", "/tmp", " IS A DIRECTORY"},
  };
  for (const NotAFile& c : cases) {
    RealFilesRig rig;
    Noctaris& n = rig.onDisk;
    n.settings.catalogName = "FULL.CAT";
    n.settings.catalogEpoch = 1950;
    rig.keys.typeLine(c.path);
    changeCatalog(n);
    EXPECT_EQ(rig.at(19, 10), "NOT A CATALOG FILE: " + c.path + c.reason) << c.what;
    EXPECT_EQ(rig.screen.beeps(), 1) << c.what;
    // No creation offered, the catalogue in use kept.
    EXPECT_EQ(rig.at(21, 1), "") << c.what;
    EXPECT_EQ(n.settings.catalogName, "FULL.CAT") << c.what;
    EXPECT_EQ(n.settings.catalogEpoch, 1950) << c.what;
    EXPECT_TRUE(rig.keys.empty()) << c.what;
  }
  EXPECT_EQ(testing::readAvailable(pty.master, 50), "");
}

// A catalogue name that names a device by the time "A" writes: refused before anything is
// written, the object as it was.
TEST(CatalogNotAFile, AddWritesNothingIntoADeviceOrAFifo) {
  ScratchFolder folder;
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  ASSERT_EQ(mkfifo("PIPE.CAT", 0600), 0);
  // Held open for reading, so that a write into the FIFO would not fail but arrive.
  const int fifo = open("PIPE.CAT", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fifo, 0);
  const NotAFile cases[] = {
      {"the telescope's port", pty.slave, " IS A DEVICE"},
      {"/dev/zero", "/dev/zero", " IS A DEVICE"},
      {"a FIFO", "PIPE.CAT", " IS A FIFO"},
  };
  for (const NotAFile& c : cases) {
    RealFilesRig rig;
    Noctaris& n = rig.onDisk;
    n.settings.catalogName = c.path;
    testing::setTypedObject(n.currentObject, "M31", testing::typedPosition(0, 42.7f, "41", 16));
    const CurrentObject before = n.currentObject;
    rig.keys.typeLine("y");
    addToCatalog(n);
    EXPECT_EQ(rig.at(21, 10), "NOT A CATALOG FILE: " + c.path + c.reason) << c.what;
    EXPECT_EQ(n.currentObject.kind, before.kind) << c.what;
    EXPECT_EQ(n.currentObject.name1, before.name1) << c.what;
    EXPECT_TRUE(rig.keys.empty()) << c.what;
  }
  EXPECT_EQ(testing::readAvailable(pty.master, 50), "");
  EXPECT_EQ(testing::readAvailable(fifo, 50), "");
  close(fifo);
  // The real services refuse the append themselves too, whatever the caller looked at.
  PosixFileSystem files;
  EXPECT_EQ(files.openAppendPath(pty.slave), nullptr);
  EXPECT_EQ(files.openAppendPath("/dev/zero"), nullptr);
  EXPECT_EQ(files.openReadPath(pty.slave), nullptr);
  EXPECT_EQ(testing::readAvailable(pty.master, 50), "");
  // A regular file, and one not there yet, are what a catalogue may be.
  EXPECT_EQ(files.entryKind("NEW.CAT"), EntryKind::Missing);
  folder.write("OLD.CAT", "");
  EXPECT_EQ(files.entryKind("OLD.CAT"), EntryKind::RegularFile);
}

}  // namespace
}  // namespace noctaris
