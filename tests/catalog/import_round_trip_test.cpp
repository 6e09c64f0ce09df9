// Lines written by importer/noctaris-import (its output for
// tests/fixtures/import/observing_list.csv, kept beside it; a tools test checks that the tool still
// writes exactly that file) read back with the program's record reader to the positions and
// magnitudes of the list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

TEST(ImportRoundTrip, ToolOutputReadsBackToTheListsValues) {
  const struct {
    const char* name;
    double raHours, decDegrees;
    float magnitude;
  } rows[] = {
      {"M 31    ", 0 + 42 / 60.0 + 44.3 / 3600, 41 + 16 / 60.0 + 9 / 3600.0, 3.44f},
      {"DOUBLE C", 2 + 19 / 60.0, 57 + 8 / 60.0, 3.7f},
      {"ALBIREO ", 19 + 30 / 60.0 + 43.3 / 3600, 27 + 57 / 60.0 + 35 / 3600.0, 3.05f},
      {"BARNARD ", 5.6833, -2.4583, 99},  // no magnitude in the list
      {"NEAR THE", 12, -0.5, 11.5f},      // -00 30 00 keeps its sign
  };
  std::ifstream file(NOCTARIS_IMPORT_FIXTURES "/observing_list.cat", std::ios::binary);
  ASSERT_TRUE(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), std::size(rows));
  testing::TestRig rig;
  rig.n.skyClock.epochOfDate = 2000;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    loadCatalogRecord(rig.n, lines[i]);
    const CurrentObject& o = rig.n.currentObject;
    EXPECT_EQ(o.name1, rows[i].name);
    EXPECT_NEAR(o.position.raHours + o.position.raMinutes / 60.0, rows[i].raHours, 1e-5);
    const double dec = (o.position.decDegrees < 0 || o.position.decSign < 0)
                           ? o.position.decDegrees - o.position.decMinutes / 60.0
                           : o.position.decDegrees + o.position.decMinutes / 60.0;
    EXPECT_NEAR(dec, rows[i].decDegrees, 1e-5);
    EXPECT_FLOAT_EQ(o.magnitude, rows[i].magnitude);
    EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);
  }
}

}  // namespace
}  // namespace noctaris
