// The options dialog's save through the real file services when the disk fills up or the
// close fails: the old home file stays as it was, no temporary file is left, and the dialog
// starts again at its first question.
#include <gtest/gtest.h>

#include "platform/posix/posix_files.h"
#include "shell/main_menu.h"
#include "site/home_file.h"
#include "site/options_dialog.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"

namespace noctaris::testing {
namespace {

const std::string OLD_LINE =
    " .5           1             0             4             0             1             0 \r\n";

TEST(HomeSaveFault, DiskFullOrFailedCloseKeepsTheOldFileAndRestarts) {
  for (int fault = 0; fault < 3; ++fault) {
    ScratchFolder folder;
    folder.write("NX.HOM", OLD_LINE);
    RealFilesRig rig;
    Noctaris& n = rig.onDisk;
    reloadHomeFile(n);
    // Black background, then save under the same name; restarted, the next pass changes
    // nothing and returns.
    for (const char* line : {"N", "2", "", "", "", "", "", "", "", "Y", "Y"})
      rig.keys.typeLine(line);
    for (const char* line : {"N", "", "", "", "", "", "", "", ""}) rig.keys.typeLine(line);
    {
      InjectedFault injected = fault == 0   ? InjectedFault(InjectedFault::DiskFullAfter{0})
                               : fault == 1 ? InjectedFault(InjectedFault::DiskFullAfter{30})
                                            : InjectedFault(Call::Close, 1, EIO);
      optionsDialog(n);
      EXPECT_TRUE(injected.openDescriptors().empty()) << fault;
    }
    EXPECT_TRUE(rig.keys.empty()) << "the dialog did not restart, fault " << fault;
    EXPECT_EQ(folder.read("NX.HOM"), OLD_LINE) << fault;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"NX.HOM"}) << fault;
    EXPECT_EQ(n.settings.backgroundColor, 0) << fault;  // the answers stay in force
  }
}

}  // namespace
}  // namespace noctaris::testing
