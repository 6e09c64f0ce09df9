// "A" through the real file services while the disk fills up or the close fails: the
// catalogue holds the whole new line or none of it, the current object's position is as it
// was, the message shows, and nothing is left open.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/catalog_change.h"
#include "platform/posix/posix_files.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"
#include "support/position_checks.h"

namespace noctaris::testing {
namespace {

const std::string OLD_CATALOG =
    "M42     NGC1976 ORION     5.5881       -5.391                                        "
    "      4\r\n";

// What one run of the add leaves behind: the text of FULL.CAT, and the current object copied just
// before and just after the command.
struct Added {
  std::string catalog;
  CurrentObject before, after;
};

Added addTypedObject(ScratchFolder& folder, RealFilesRig& rig) {
  Noctaris n{rig.realPlatform};  // a fresh state each time
  n.skyClock.epochOfDate = 2027;
  CurrentObject& o = n.currentObject;
  setTypedObject(o, "M31", typedPosition(0, 43.9f, " 41", 23.5f));
  Added added;
  // The copy is taken once the object is set up and before the command runs, because o refers to
  // the live state that addToCatalog works on.
  added.before = o;
  // The answers are queued first, since addToCatalog takes them from the keys while it runs.
  for (const char* line : {"Y", "NGC224", "ANDROMEDA", "3.456"}) rig.keys.typeLine(line);
  addToCatalog(n);
  added.after = o;
  added.catalog = folder.read("FULL.CAT");
  return added;
}

TEST(CatalogAppendFault, WholeLineOrNoneAndThePositionAsBefore) {
  std::string whole;
  {
    ScratchFolder folder;
    folder.write("FULL.CAT", OLD_CATALOG);
    RealFilesRig rig;
    whole = addTypedObject(folder, rig).catalog;
  }
  // The new line is 96 characters plus CR LF, 98 bytes. The rooms of 96 and 97 below cut it just
  // before the CR and just before the LF, so they must move if the line's length does.
  ASSERT_EQ(whole.size(), OLD_CATALOG.size() + 98) << whole;

  struct Fault {
    std::string what;
    size_t room;  // bytes the disk takes; ignored for the failed close
    bool failClose;
  };
  for (const Fault& f : {Fault{"disk already full", 0, false}, Fault{"room for a name", 10, false},
                         Fault{"room for all but CR LF", 96, false},
                         Fault{"room for all but LF", 97, false}, Fault{"failed close", 0, true}}) {
    ScratchFolder folder;
    folder.write("FULL.CAT", OLD_CATALOG);
    RealFilesRig rig;
    Added added;
    {
      // Set up after the old catalogue is written, so that the fault meets the command and not the
      // preparation.
      InjectedFault injected = f.failClose ? InjectedFault(Call::Close, 1, EIO)
                                           : InjectedFault(InjectedFault::DiskFullAfter{f.room});
      added = addTypedObject(folder, rig);
      EXPECT_TRUE(injected.openDescriptors().empty()) << f.what;
    }
    if (f.failClose) {
      // By the time a close fails the bytes may already be in the file, so either the old text or
      // the whole new one will do, but never a part.
      EXPECT_TRUE(added.catalog == OLD_CATALOG || added.catalog == whole) << f.what;
    } else {
      EXPECT_EQ(added.catalog, OLD_CATALOG) << f.what;
    }
    expectSamePosition(added.after, added.before, f.what);
    EXPECT_EQ(rig.at(21, 10, 35), "UNABLE TO WRITE TO CATALOG FULL.CAT") << f.what;
  }
}

TEST(CatalogAppendFault, DevFullOrAFolderAsTheCatalogShowsTheMessage) {
  for (bool folderInstead : {false, true}) {
    ScratchFolder folder;
    if (folderInstead) {
      std::filesystem::create_directory("FULL.CAT");
    } else {
      std::filesystem::create_symlink("/dev/full", "FULL.CAT");
    }
    RealFilesRig rig;
    InjectedFault tracking;
    Noctaris& n = rig.onDisk;
    CurrentObject& o = n.currentObject;
    o.kind = ObjectKind::Catalog;
    o.name1 = "M31";
    o.sourceLine = "M31";
    rig.keys.typeLine("Y");
    addToCatalog(n);
    EXPECT_EQ(rig.at(21, 10), folderInstead ? "NOT A CATALOG FILE: FULL.CAT IS A DIRECTORY"
                                            : "NOT A CATALOG FILE: FULL.CAT IS A DEVICE")
        << folderInstead;
    EXPECT_TRUE(tracking.openDescriptors().empty());
  }
}

}  // namespace
}  // namespace noctaris::testing
