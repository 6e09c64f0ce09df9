// The observing log and the GO-TO command through the real file and serial services while
// the system calls fail: a log holds every line written before a full disk and no part of
// the line that met it, the message shows, and nothing is left open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "goto/goto.h"
#include "obslog/observing_log.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_serial.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"
#include "support/position_checks.h"
#include "support/pseudo_terminal.h"

namespace noctaris::testing {
namespace {

void selectObject(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  setTypedObject(o, "M31", typedPosition(0, 42.7f, " 41", 16));
  o.altitude = 45.26f;
}

// One "O" with two notes on the real files; returns the log afterwards.
std::string writeNotes(ScratchFolder& folder, RealFilesRig& rig) {
  Noctaris n{rig.realPlatform};  // a fresh state each time
  n.settings.scopeType = 3;
  selectObject(n);
  for (const char* line : {"faint, \"diffuse\" core", "M32 seen", ""}) rig.keys.typeLine(line);
  enterObservingNotes(n);
  // /dev/full reads as endless zeros: only a plain file is read back.
  return std::filesystem::is_regular_file("NXLOG.TXT") ? folder.read("NXLOG.TXT") : "";
}

TEST(LogFault, FullDiskKeepsEveryWholeLineAndNoPartOfTheNext) {
  std::string full;
  {
    ScratchFolder folder;
    folder.write("NXLOG.TXT", "earlier\r\n");
    RealFilesRig rig;
    full = writeNotes(folder, rig);
  }
  ASSERT_GT(full.size(), 100u);
  for (size_t room : {size_t{0}, size_t{5}, size_t{40}, size_t{100}, size_t{150}, full.size() - 20,
                      full.size() - 10}) {
    ScratchFolder folder;
    folder.write("NXLOG.TXT", "earlier\r\n");
    RealFilesRig rig;
    std::string log;
    {
      InjectedFault injected(InjectedFault::DiskFullAfter{room});
      log = writeNotes(folder, rig);
      EXPECT_TRUE(injected.openDescriptors().empty()) << room;
    }
    EXPECT_EQ(full.compare(0, log.size(), log), 0) << "room " << room << ": " << log;
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n") << "half a line, room " << room;
    EXPECT_LE(log.size(), 9 + room);
    // On a row of its own: row 21, or below the last line shown.
    int row = 21;
    while (row < 25 && rig.at(row, 10) != "CAN'T WRITE TO OBSERVING LOG NXLOG.TXT") ++row;
    EXPECT_EQ(rig.at(row, 1), "         CAN'T WRITE TO OBSERVING LOG NXLOG.TXT") << room;
  }
}

TEST(LogFault, DevFullAsTheLogShowsTheMessage) {
  ScratchFolder folder;
  std::filesystem::create_symlink("/dev/full", "NXLOG.TXT");
  RealFilesRig rig;
  InjectedFault tracking;
  writeNotes(folder, rig);
  EXPECT_EQ(rig.at(21, 10), "CAN'T WRITE TO OBSERVING LOG NXLOG.TXT");
  EXPECT_TRUE(tracking.openDescriptors().empty());
}

TEST(LogFault, FolderInPlaceOfTheLogShowsTheMessage) {
  ScratchFolder folder;
  std::filesystem::create_directory("NXLOG.TXT");
  RealFilesRig rig;
  writeNotes(folder, rig);
  EXPECT_EQ(rig.at(21, 10), "CAN'T WRITE TO OBSERVING LOG NXLOG.TXT");
  EXPECT_TRUE(std::filesystem::is_directory("NXLOG.TXT"));
}

TEST(GotoFault, FailedOpenOrSendShowsTheMessageAndClosesThePort) {
  struct Case {
    const char* what;
    Call call;
    int nth;
  };
  for (const Case& c : {Case{"open", Call::Open, 1}, Case{"the ? byte", Call::Write, 1},
                        Case{"the R command", Call::Write, 2}}) {
    PseudoTerminalPort com1;
    TestRig rig;
    PosixSerialPort serial;
    Platform platform{rig.screen, rig.keys, rig.clock, rig.files, serial};
    Noctaris n{platform};
    n.settings.scopeType = 2;
    n.settings.comPort = 1;
    selectObject(n);
    {
      InjectedFault injected(c.call, c.nth, EIO);
      gotoCurrentObject(n);
      EXPECT_GE(injected.calls(c.call), c.nth) << c.what;
      EXPECT_TRUE(injected.openDescriptors().empty()) << c.what << ": the port stayed open";
    }
    EXPECT_EQ(rig.at(15, 10, 20), "UNABLE TO OPEN COM 1") << c.what;
    EXPECT_GE(rig.screen.beeps(), 1) << c.what;
  }
}

}  // namespace
}  // namespace noctaris::testing
