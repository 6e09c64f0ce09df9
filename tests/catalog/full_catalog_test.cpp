// The committed default catalogue, read with the program's own record reader and name matcher.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/catalog_search.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

// Lines whose first name "F" finds on an earlier line (a prefix of a name there), as
// data/build/build_full_cat.py reports them when it writes data/FULL.CAT.
constexpr int REPORTED_PREFIX_CASES = 228;
constexpr int KEY_LENGTH = 4;

std::vector<std::string> fullCatalogLines() {
  std::ifstream file(NOCTARIS_FULL_CAT, std::ios::binary);
  EXPECT_TRUE(file) << NOCTARIS_FULL_CAT;
  std::stringstream data;
  data << file.rdbuf();
  const std::string text = data.str();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "the last line has no CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch != ' ') out += ch;
  }
  return out;
}

std::string firstName(const std::string& line) {
  std::string name = line.substr(0, 8);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

TEST(FullCatalog, EveryLineReadsBackInRange) {
  const std::vector<std::string> lines = fullCatalogLines();
  ASSERT_GT(lines.size(), 20000u);
  testing::TestRig rig;
  rig.n.skyClock.epochOfDate = 2000;
  std::map<std::string, size_t> firsts;
  int unknownMagnitudes = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    ASSERT_EQ(line.size(), 100u);
    EXPECT_EQ(line.find_first_of("\r\n\t*"), std::string::npos);
    loadCatalogRecord(rig.n, line);
    const CurrentObject& o = rig.n.currentObject;
    const double ra = o.position.raHours + o.position.raMinutes / 60.0;
    EXPECT_GE(ra, 0);
    EXPECT_LT(ra, 24);
    const double dec = (o.position.decDegrees < 0 || o.position.decSign < 0)
                           ? o.position.decDegrees - o.position.decMinutes / 60.0
                           : o.position.decDegrees + o.position.decMinutes / 60.0;
    EXPECT_GE(dec, -90);
    EXPECT_LE(dec, 90);
    EXPECT_GE(o.magnitude, -30);
    EXPECT_LE(o.magnitude, 99);
    if (o.magnitude == 99) ++unknownMagnitudes;
    EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);
    const std::string name = firstName(line);
    EXPECT_FALSE(name.empty());
    const auto [at, fresh] = firsts.emplace(name, i + 1);
    EXPECT_TRUE(fresh) << name << " is also the first name of line " << at->second;
  }
  // A blank magnitude reads as 0: every unknown one is written as 99.
  EXPECT_GT(unknownMagnitudes, 1000);
}

// "F" with each line's first name stops at that line, or, for the reported few, at an earlier
// line with a name that the first name is a prefix of. A field can match only when the
// blank-free forms of the search text and the field agree in their first KEY_LENGTH
// characters (or all of the shorter), so only those lines are put to the matcher, in order.
TEST(FullCatalog, FindsEveryLineByItsFirstName) {
  const std::vector<std::string> lines = fullCatalogLines();
  std::map<std::string, std::vector<size_t>> byKey;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (int column : {1, 9, 17}) {
      const std::string key =
          withoutBlanks(catalogColumns(lines[i], column, column + 7)).substr(0, KEY_LENGTH);
      if (!key.empty()) byKey[key].push_back(i);
    }
  }
  int prefixCases = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    CatalogSearch search;
    search.searchText = firstName(lines[i]);
    search.searchLength = static_cast<int>(search.searchText.size());
    const std::string key = withoutBlanks(search.searchText);
    std::set<size_t> candidates;
    if (key.size() < static_cast<size_t>(KEY_LENGTH)) {
      for (size_t j = 0; j <= i; ++j) candidates.insert(j);
    } else {
      for (size_t length = 1; length <= static_cast<size_t>(KEY_LENGTH); ++length) {
        const auto found = byKey.find(key.substr(0, length));
        if (found != byKey.end()) candidates.insert(found->second.begin(), found->second.end());
      }
    }
    size_t stop = lines.size();
    for (size_t j : candidates) {
      if (matchNameField(search, lines[j], 1) || matchNameField(search, lines[j], 9) ||
          matchNameField(search, lines[j], 17)) {
        stop = j;
        break;
      }
    }
    ASSERT_LE(stop, i) << "\"F\" " << search.searchText << " does not find line " << i + 1;
    if (stop < i) ++prefixCases;
  }
  EXPECT_EQ(prefixCases, REPORTED_PREFIX_CASES);
}

}  // namespace
}  // namespace noctaris
