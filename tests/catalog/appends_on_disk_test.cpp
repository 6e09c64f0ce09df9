// Lines appended to files that end in a line end, in none, or in a DOS end mark: through the
// real file services, each new line starts on a line of its own and is read back.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog_change.h"
#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_search.h"
#include "obslog/observing_log.h"
#include "support/fake_platform.h"
#include "support/fault_injection.h"
#include "support/position_checks.h"
#include "support/result_commands.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::RealFilesRig;
using testing::ScratchFolder;

// The string carries no line end, so each case below adds its own.
const std::string VEGA = catalogLine("VEGA", "ALPHALYR", "", "18.61565", "38.78369", " 0.03");

// The two strings differ where the ending needs repair: a missing CR LF is added and a trailing ^Z
// is dropped. VEGA plus ^Z is 97 bytes as found and 98 bytes as kept.
struct Ending {
  const char* what;
  std::string bytes;  // the file as found
  std::string kept;   // what stays before the new line
};

const Ending ENDINGS[] = {
    {"CR LF", VEGA + "\r\n", VEGA + "\r\n"},
    {"no line end", VEGA, VEGA + "\r\n"},
    {"CR LF then ^Z", VEGA + "\r\n\x1a", VEGA + "\r\n"},
    {"no line end then ^Z", VEGA + "\x1a", VEGA + "\r\n"},
    // Two files joined with copy /b: the mark between them is data, the lines after it stay.
    {"^Z then a line", VEGA + "\r\n\x1a" + VEGA + "\r\n", VEGA + "\r\n\x1a" + VEGA + "\r\n"},
    {"empty", "", ""},
};

TEST(AppendsOnDisk, ANewCatalogueLineIsOnItsOwnLineAndFoundAndEscapeWritesNothing) {
  for (const Ending& e : ENDINGS) {
    ScratchFolder folder;
    folder.write("FULL.CAT", e.bytes);
    RealFilesRig rig;
    Noctaris& n = rig.onDisk;
    testing::setTypedObject(n.currentObject, "MYSTAR", testing::typedPosition(5, 35.5f, "-5", 30));
    // Esc before the record is written leaves the file byte for byte, its end marks too.
    rig.keys.typeLine("y");
    rig.keys.press(std::string(1, KEY_ESCAPE));
    addToCatalog(n);
    ASSERT_EQ(folder.read("FULL.CAT"), e.bytes) << e.what;

    n.currentObject.name2 = n.currentObject.name3 = "        ";
    for (const char* answer : {"y", "", "", "4"}) rig.keys.typeLine(answer);
    addToCatalog(n);
    const std::string after = folder.read("FULL.CAT");
    ASSERT_EQ(after.substr(0, e.kept.size()), e.kept) << e.what;
    const std::string added = after.substr(e.kept.size());
    EXPECT_EQ(added.substr(0, 6), "MYSTAR") << e.what;
    EXPECT_EQ(added.substr(added.size() - 2), "\r\n") << e.what;

    // "F" finds the new line, and the old one still.
    for (const char* name : {"MYSTAR", "VEGA"}) {
      if (e.bytes.empty() && std::string(name) == "VEGA") continue;
      Noctaris& reader = rig.onDisk;
      reader.currentObject = CurrentObject();
      rig.keys.typeLine(name);
      searchCatalog(reader, true, testing::RESULT_COMMANDS);
      EXPECT_EQ(reader.currentObject.kind, ObjectKind::Catalog) << e.what << " " << name;
      EXPECT_EQ(reader.currentObject.name1.substr(0, 4), std::string(name).substr(0, 4)) << e.what;
    }
  }
}

TEST(AppendsOnDisk, TheLogHeaderIsOnItsOwnLine) {
  const std::string OLD = "OLD LOG WITHOUT NEWLINE";
  const Ending endings[] = {
      {"CR LF", OLD + "\r\n", OLD + "\r\n"},
      {"no line end", OLD, OLD + "\r\n"},
      {"CR LF then ^Z", OLD + "\r\n\x1a", OLD + "\r\n"},
      {"empty", "", ""},
  };
  for (const Ending& e : endings) {
    ScratchFolder folder;
    folder.write("NXLOG.TXT", e.bytes);
    RealFilesRig rig;
    Noctaris& n = rig.onDisk;
    testing::setTypedObject(n.currentObject, "MYSTAR", testing::typedPosition(5, 35.5f, "-5", 30));
    rig.keys.typeLine("a fine view");
    rig.keys.typeLine("");
    enterObservingNotes(n);
    const std::string after = folder.read("NXLOG.TXT");
    ASSERT_EQ(after.substr(0, e.kept.size()), e.kept) << e.what;
    const std::string added = after.substr(e.kept.size());
    EXPECT_NE(added.find("OBSERVING NOTES"), std::string::npos) << e.what;
    // The first character that is neither CR nor LF must begin the header. Blank lines may stand
    // before it, but no remains of the old text.
    EXPECT_EQ(added.find("OBSERVING NOTES"), added.find_first_not_of("\r\n")) << e.what;
    EXPECT_NE(added.find("a fine view\r\n"), std::string::npos) << e.what;
  }
}

}  // namespace
}  // namespace noctaris
