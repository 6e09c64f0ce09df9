// "F" with the name table: a typed alias is searched as the catalogue name it stands for.
#include "catalog/name_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_search.h"
#include "support/fake_platform.h"
#include "support/result_commands.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::TestRig;

// A star whose name begins with C1 comes before NGC 188, which is C1; OMEGA... begins a name
// of another line before omega Centauri's.
const std::string CATALOGUE = catalogLine("C1 CEN", "HIP99", "", "13.5", "-50") + "\r\n" +
                              catalogLine("OMEGANEB", "M17", "", "18.3", "-16.2", " 6") + "\r\n" +
                              catalogLine("NGC188", "C1", "", "0.8", "85.3", " 8.1") + "\r\n" +
                              catalogLine("NGC5139", "C80", "OMEGACEN", "13.4", "-47.5", " 3.7") +
                              "\r\n";
const std::string TABLE =
    "# comment\r\nNGC188   C1\r\nNGC5139  OMEGA CENTAURI\r\nNGC5139  OME CEN\r\n"
    "NGC3372  ETA CAR NEBULA\r\n";

std::string found(TestRig& rig, const std::string& typed) {
  rig.n.currentObject.kind = ObjectKind::None;
  rig.keys.typeLine(typed);
  searchCatalog(rig.n, true, testing::RESULT_COMMANDS);
  if (rig.n.currentObject.kind != ObjectKind::Catalog) return "not found";
  return rig.n.currentObject.name1;
}

TEST(FindWithNames, AnAliasIsSearchedAsTheNameItStandsFor) {
  const struct {
    const char* typed;
    const char* name1;
  } cases[] = {
      {"C1", "NGC188  "},         // not the star C1 CEN, which comes first
      {"c 1", "NGC188  "},        // letter case and blanks do not matter
      {"C10", "not found"},       // no alias: as typed, and no name begins with C10
      {"OMEGA CEN", "NGC5139 "},  // not OMEGANEB
      {"ome cen", "NGC5139 "},    // the short form of the Greek letter
      {"omegacen", "NGC5139 "},   // the table holds OME CEN
      {"Omega Centauri", "NGC5139 "},
      {"OMEGA", "OMEGANEB"},            // no alias: the first name that begins with it
      {"HIP9", "C1 CEN  "},             // no alias
      {"ETA CAR NEBULA", "not found"},  // its name is in no line: searched as typed
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.files.files["FULL.CAT"] = CATALOGUE;
    rig.files.files["NAMES.TXT"] = TABLE;
    const std::string name1 = found(rig, c.typed);
    EXPECT_EQ(name1, c.name1) << c.typed;
    // The message names the text as typed.
    if (name1 == "not found") {
      EXPECT_EQ(rig.at(18, 10), "OBJECT " + upperCase(c.typed) + " NOT FOUND IN CATALOG");
    }
  }
}

// The table of the folder, in any letter case; otherwise the installed copy; with neither,
// every text is searched as typed.
TEST(FindWithNames, TheTableOfTheFolderOrTheInstalledOne) {
  const std::string other = "NGC5139  C1\r\n";  // a table that sends C1 elsewhere
  const struct {
    const char* folderName;
    std::string folderTable;
    std::string installedTable;
    const char* name1;
  } cases[] = {{"NAMES.TXT", TABLE, other, "NGC188  "},
               {"names.txt", TABLE, "", "NGC188  "},
               {nullptr, "", TABLE, "NGC188  "},
               {nullptr, "", "", "C1 CEN  "},
               {"NAMES.TXT", other, TABLE, "NGC5139 "}};
  for (const auto& c : cases) {
    TestRig rig;
    rig.files.files["FULL.CAT"] = CATALOGUE;
    if (c.folderName) rig.files.files[c.folderName] = c.folderTable;
    if (!c.installedTable.empty()) rig.files.installed["NAMES.TXT"] = c.installedTable;
    EXPECT_EQ(found(rig, "C1"), c.name1) << (c.folderName ? c.folderName : "installed");
  }
}

// With a catalogue of one's own, an alias whose name no line of it holds is searched as typed;
// one whose name it holds finds that line.
TEST(FindWithNames, AnotherCatalogueInUse) {
  TestRig rig;
  rig.files.files["FULL.CAT"] = CATALOGUE;
  rig.files.files["NAMES.TXT"] = TABLE;
  rig.files.files["obs/tonight.cat"] = catalogLine("C1 CEN", "", "", "13.5", "-50") + "\r\n" +
                                       catalogLine("OMEGA", "", "", "1", "1") + "\r\n" +
                                       catalogLine("CEN X", "NGC5139", "", "13.4", "-47.5") +
                                       "\r\n";
  rig.n.settings.catalogName = "obs/tonight.cat";
  EXPECT_EQ(found(rig, "C1"), "C1 CEN  ");
  EXPECT_EQ(found(rig, "OMEGA CEN"), "CEN X   ");
  EXPECT_EQ(found(rig, "OMEGA"), "OMEGA   ");
}

// A key typed while the catalogue is looked through for the alias's name stops the search,
// as a key typed during any search does.
TEST(FindWithNames, AKeyTypedMeanwhileStopsTheSearch) {
  TestRig rig;
  rig.files.files["FULL.CAT"] = CATALOGUE;
  rig.files.files["NAMES.TXT"] = TABLE;
  rig.n.currentObject.kind = ObjectKind::Typed;
  rig.keys.typeLine("C1");
  rig.keys.type("q");
  EXPECT_EQ(searchCatalog(rig.n, true, testing::RESULT_COMMANDS), "q");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::None);
}

// The table is read at the first "F" of the run and again only when its file changes: the
// folder's rewritten or gone, the installed one replaced.
TEST(FindWithNames, TheTableIsReadOnceAndAgainWhenItsFileChanges) {
  const std::string other = "NGC5139  C1\r\n";
  TestRig rig;
  rig.files.files["FULL.CAT"] = CATALOGUE;
  const struct {
    const char* change;
    std::function<void()> make;
    const char* name1;
    int folderOpens;  // the folder's table opened so far
    int installedReads;
  } steps[] = {
      {"first", [&] { rig.files.files["NAMES.TXT"] = TABLE; }, "NGC188  ", 1, 0},
      {"none", [] {}, "NGC188  ", 1, 0},
      {"rewritten", [&] { rig.files.files["NAMES.TXT"] = other; }, "NGC5139 ", 2, 0},
      {"none again", [] {}, "NGC5139 ", 2, 0},
      {"gone, installed",
       [&] {
         rig.files.files.erase("NAMES.TXT");
         rig.files.installed["NAMES.TXT"] = TABLE;
       },
       "NGC188  ", 3, 1},
      {"none, installed", [] {}, "NGC188  ", 3, 1},
      {"installed replaced", [&] { rig.files.installed["NAMES.TXT"] = other; }, "NGC5139 ", 4, 2},
      {"back in the folder", [&] { rig.files.files["names.txt"] = TABLE; }, "NGC188  ", 5, 2},
  };
  for (const auto& step : steps) {
    step.make();
    EXPECT_EQ(found(rig, "C1"), step.name1) << step.change;
    EXPECT_EQ(rig.files.readOpens["NAMES.TXT"], step.folderOpens) << step.change;
    EXPECT_EQ(rig.files.installedReads["NAMES.TXT"], step.installedReads) << step.change;
  }
}

// Which text "F" searches for when the typed one, its Greek short form and the name its
// alias stands for are all in the catalogue, in the order the lines come: the name wins,
// then the short form, then the text as typed, each once some line holds it, even when that
// line has no usable place. The catalogue is read once for all three.
TEST(FindWithNames, TheNameThenTheShortFormThenTheTextInOnePass) {
  const std::string typed = catalogLine("ALPHAORI", "", "", "1", "1") + "\r\n";
  const std::string shortForm = catalogLine("ALF ORI", "", "", "2", "2") + "\r\n";
  const std::string name = catalogLine("BETELGEU", "", "", "5.9", "7.4") + "\r\n";
  const std::string nameUnusable = catalogLine("BETELGEU", "", "", "x", "7.4") + "\r\n";
  const std::string table = "BETELGEU ALPHA ORI\r\n";
  const struct {
    const char* what;
    std::string catalogue;
    std::string table;
    const char* name1;
    const char* row18;  // the message, when none is found
    const char* row20;
  } cases[] = {
      {"all three", typed + shortForm + name, table, "BETELGEU", "", ""},
      {"no table", typed + shortForm + name, "", "ALF ORI ", "", ""},
      {"no name's line", typed + shortForm, table, "ALF ORI ", "", ""},
      {"as typed", typed, table, "ALPHAORI", "", ""},
      {"the name's line unusable", typed + shortForm + nameUnusable + nameUnusable, table,
       "not found", "OBJECT BETELGEU NOT FOUND IN CATALOG",
       "2 LINES SKIPPED: POSITION NOT A NUMBER IN RANGE"},
      {"an unusable line before", typed + nameUnusable + shortForm + name, table, "BETELGEU", "",
       ""},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.files.files["FULL.CAT"] = c.catalogue;
    if (!c.table.empty()) rig.files.files["NAMES.TXT"] = c.table;
    EXPECT_EQ(found(rig, "ALPHA ORI"), c.name1) << c.what;
    if (*c.row18) {
      EXPECT_EQ(rig.at(18, 10), c.row18) << c.what;
      EXPECT_EQ(rig.at(20, 10), c.row20) << c.what;
    }
    EXPECT_EQ(rig.files.readOpens["FULL.CAT"], 1) << c.what;
  }
}

// ---- with the default catalogue and its name table ----

std::string dataFile(const std::string& name) {
  std::ifstream file(std::string(NOCTARIS_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Observers' names typed into "F" itself, over FULL.CAT and NAMES.TXT as installed: the
// object found is checked by where it stands (J2000, from SIMBAD), not by its line.
TEST(FindWithNames, ObserversNamesInTheDefaultCatalogue) {
  const std::string catalogue = dataFile("FULL.CAT");
  const std::string table = dataFile("NAMES.TXT");
  ASSERT_GT(catalogue.size(), 1000000u);
  const struct {
    const char* typed;
    double raHours;
    double decDegrees;
  } cases[] = {
      {"OMEGA CEN", 13.4467, -47.479}, {"OME CEN", 13.4467, -47.479},
      {"47 TUC", 0.4014, -72.081},     {"ETA CAR", 10.7510, -59.685},
      {"ALF CEN", 14.6601, -60.834},   {"ALPHA CEN", 14.6601, -60.834},
      {"JEWEL BOX", 12.8942, -60.362}, {"LMC", 5.3929, -69.756},
      {"SMC", 0.8772, -72.800},        {"ALBIREO", 19.5120, 27.960},
      {"C1", 0.8072, 85.255},          {"C10", 1.7667, 61.229},
      {"C80", 13.4467, -47.479},       {"C106", 0.4014, -72.081},
      {"M31", 0.7123, 41.269},         {"M42", 5.5881, -5.391},
      {"HIP10438", 2.2414, 66.524},    {"carina nebula", 10.7372, -59.867},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.clock.set("01-01-2000", "12:00:00");  // epoch of date 2000: no precession
    rig.files.files["FULL.CAT"] = catalogue;
    rig.files.installed["NAMES.TXT"] = table;
    ASSERT_NE(found(rig, c.typed), "not found") << c.typed;
    const SkyPosition& p = rig.n.currentObject.position;
    const double ra = p.raHours + p.raMinutes / 60.0;
    const double dec = (p.decDegrees < 0 || p.decSign < 0) ? p.decDegrees - p.decMinutes / 60.0
                                                           : p.decDegrees + p.decMinutes / 60.0;
    const double dRa = std::remainder(ra - c.raHours, 24.0) * 15 * std::cos(dec * M_PI / 180);
    EXPECT_LT(std::hypot(dRa, dec - c.decDegrees), 0.25)
        << c.typed << ": " << rig.n.currentObject.sourceLine;
  }
}

}  // namespace
}  // namespace noctaris
