// The name table: the key a typed name is looked up by, the table's lines, and reading it.
#include "state/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fake_platform.h"

namespace noctaris {
namespace {

TEST(NameTable, KeyIgnoresCaseBlanksApostrophesAndTheGreekLettersForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"OMEGA CEN", "OMECEN"},
      {"OME CEN", "OMECEN"},
      {"omegacen", "OMECEN"},
      {" Omega  Centauri ", "OMECENTAURI"},
      {"ALPHA1 CEN", "ALF1CEN"},
      {"alf1cen", "ALF1CEN"},
      {"THETA ORI", "THEORI"},  // not ETA: THETA is taken before the ETA it ends in
      {"ETA CAR", "ETACAR"},
      {"ZETA PUP", "ZETPUP"},
      {"LAMBDA CEN", "LAMCEN"},
      {"LAMDA CEN", "LAMCEN"},
      {"EPSILON\tLYR", "EPSLYR"},
      {"Cat's Eye", "CATSEYE"},
      {"47 TUC", "47TUC"},
      {"HIP 104382", "HIP104382"},
      {"M 31", "M31"},
      {"NGC 5139 OMEGA", "NGC5139OMEGA"},  // only a leading letter is a Greek letter
      {"", ""},
  };
  for (const auto& [typed, key] : cases) EXPECT_EQ(nameKey(typed), key) << typed;
}

TEST(NameTable, LinesGiveTheCatalogueNameInColumnsOneToEight) {
  const NameTable table = parseNameTable(
      "# a comment: OMEGA CEN\r\n"
      "\r\n"
      "NGC5139  OMEGA CENTAURI\r\n"
      "NGC5139  OMEGA CEN\r\n"
      "RIGIL KE ALF CEN\r\n"
      "NGC188   C1\n"
      "NGC663   C1\r\n"  // a second line for a key: the first holds
      "LAWNMOWE   C10   \r\n"
      "NGC104   \r\n"      // no alias
      "         C999\r\n"  // no catalogue name
      "NGC1");             // short line, no end
  EXPECT_EQ(table.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> found = {
      {"OMEGA CEN", "NGC5139"},  {"OME CEN", "NGC5139"},
      {"omegacen", "NGC5139"},   {"omega centauri", "NGC5139"},
      {"ALPHA CEN", "RIGIL KE"}, {"alf cen", "RIGIL KE"},
      {"C1", "NGC188"},          {"c 1", "NGC188"},
      {"C10", "LAWNMOWE"},
  };
  for (const auto& [typed, target] : found) {
    ASSERT_TRUE(table.lookup(typed).has_value()) << typed;
    EXPECT_EQ(*table.lookup(typed), target) << typed;
  }
  for (const char* typed : {"C", "C106", "NGC5139", "OMEGA", "a comment: OMEGA CEN", "C999", ""}) {
    EXPECT_FALSE(table.lookup(typed).has_value()) << typed;
  }
}

TEST(NameTable, IsReadFromItsFile) {
  testing::TestRig rig;
  rig.files.files["NAMES.TXT"] = "# names\r\nNGC104   47 TUCANAE\r\nNGC104   47 TUC\r\n";
  NameTable table;
  ASSERT_TRUE(loadNameTable(rig.files, NAME_TABLE_FILE, table));
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.lookup("47 Tucanae").value_or(""), "NGC104");

  // A folder without one: an empty table, and every name is searched as typed.
  rig.files.files.erase("NAMES.TXT");
  EXPECT_FALSE(loadNameTable(rig.files, NAME_TABLE_FILE, table));
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace noctaris
