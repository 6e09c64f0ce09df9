// The catalogue name matcher against the case table that importer/name_match.py is tested with
// too (tests/fixtures/name_match_cases.txt: its head says how a case is written).
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "catalog/catalog_search.h"

namespace noctaris {
namespace {

constexpr int FIELD_WIDTH = 8;

struct MatchCase {
  std::string where;  // file:line
  std::string text;
  std::string line;
  bool match = false;
};

// The bytes of a quoted text: \" a quote, \\ a backslash, \xHH the byte HH. Empty with ok
// false when the token is not a quoted text or holds another escape.
std::string unquote(const std::string& token, bool& ok) {
  ok = token.size() >= 2 && token.front() == '"' && token.back() == '"';
  std::string bytes;
  for (size_t i = 1; ok && i + 1 < token.size(); ++i) {
    if (token[i] != '\\') {
      bytes += token[i];
    } else if (token[i + 1] == '"' || token[i + 1] == '\\') {
      bytes += token[++i];
    } else if (token[i + 1] == 'x' && i + 4 < token.size() &&
               std::isxdigit(static_cast<unsigned char>(token[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(token[i + 3]))) {
      bytes += static_cast<char>(std::stoi(token.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      ok = false;
    }
  }
  return bytes;
}

// Every case of the table; a row that is not a case fails the test with its place.
std::vector<MatchCase> readCases(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  const std::regex token(R"("(?:[^"\\]|\\.)*"|#.*|\S+)");
  std::vector<MatchCase> cases;
  std::string row;
  for (int number = 1; std::getline(in, row); ++number) {
    std::vector<std::string> tokens;
    for (std::sregex_iterator t(row.begin(), row.end(), token), end; t != end; ++t) {
      if (t->str().front() == '#') break;
      tokens.push_back(t->str());
    }
    if (tokens.empty()) continue;
    MatchCase c;
    c.where = "name_match_cases.txt:" + std::to_string(number);
    bool ok = tokens.size() >= 3 && tokens.size() <= 5 &&
              (tokens.back() == "match" || tokens.back() == "no");
    if (ok) c.text = unquote(tokens[0], ok);
    for (size_t i = 1; ok && i + 1 < tokens.size(); ++i) {
      const std::string name = unquote(tokens[i], ok);
      const bool last = i + 2 == tokens.size();
      if (!last && name.size() > FIELD_WIDTH) ok = false;
      c.line += last ? name : name + std::string(FIELD_WIDTH - name.size(), ' ');
    }
    EXPECT_TRUE(ok) << c.where << ": not a case: " << row;
    if (!ok) continue;
    c.match = tokens.back() == "match";
    cases.push_back(c);
  }
  return cases;
}

TEST(NameMatchCases, EveryCaseOfTheSharedTable) {
  const std::vector<MatchCase> cases =
      readCases(std::string(NOCTARIS_FIXTURES) + "/name_match_cases.txt");
  ASSERT_FALSE(cases.empty());
  for (const MatchCase& c : cases) {
    CatalogSearch search;
    search.searchText = c.text;
    search.searchLength = static_cast<int>(c.text.size());
    const bool anyField = matchNameField(search, c.line, 1) || matchNameField(search, c.line, 9) ||
                          matchNameField(search, c.line, 17);
    EXPECT_EQ(anyField, c.match) << c.where << ": '" << c.text << "' in '" << c.line << "'";
    // The search's own test of a line, with its shortcuts, says the same.
    EXPECT_EQ(LineNameTest(search).matches(c.line), c.match) << c.where << ": line test";
  }
}

}  // namespace
}  // namespace noctaris
