// The catalogue name matcher against any line. Besides never reading out of bounds, a search
// text without a "*" matches exactly when, blanks left out on both sides, it begins the name,
// or the name, ending in the field's last column, begins it; and a search text of "*" alone
// (blanks before it allowed) matches every name that holds a non-blank character.
//
// Input: the first byte picks the field (column 1, 9 or 17); the search text runs to the
// first line feed, upper-cased as the search upper-cases it; the rest is the line.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog_search.h"
#include "fuzz_check.h"
#include "ui/prompt.h"

namespace {

constexpr int WIDTH = 8;

// The field's characters, the line read as if padded with blanks.
std::string field(std::string_view line, int column) {
  std::string text;
  for (int j = 0; j < WIDTH; ++j) {
    const size_t at = static_cast<size_t>(column - 1 + j);
    text += at < line.size() ? line[at] : ' ';
  }
  return text;
}

std::string withoutBlanks(std::string_view text) {
  std::string kept;
  for (char ch : text) {
    if (ch != ' ') kept += ch;
  }
  return kept;
}

bool expectedWithoutStar(const std::string& pattern, const std::string& name) {
  const std::string p = withoutBlanks(pattern);
  const std::string f = withoutBlanks(name);
  if (p.empty() || f.empty()) return false;
  if (f.compare(0, p.size(), p) == 0 && f.size() >= p.size()) return true;  // p begins the name
  // The name is used up first: a match only when its last character stands in the last column.
  return p.compare(0, f.size(), f) == 0 && name.back() != ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const int COLUMNS[] = {1, 9, 17};
  const int column = COLUMNS[data[0] % 3];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = rest.find('\n');
  const std::string pattern = noctaris::upperCase(rest.substr(0, split));
  const std::string_view line =
      split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
  if (pattern.empty() || pattern.size() > 255) return 0;  // the search never runs on these

  noctaris::CatalogSearch search;
  search.searchText = pattern;
  search.searchLength = static_cast<int>(pattern.size());
  search.nameWidth = WIDTH;
  const bool matched = noctaris::matchNameField(search, line, column);

  const std::string name = field(line, column);
  if (pattern.find('*') == std::string::npos) {
    FUZZ_CHECK(matched == expectedWithoutStar(pattern, name), "\"%s\" against \"%s\": %d",
               pattern.c_str(), name.c_str(), matched);
  } else if (pattern.find_first_not_of(' ') == pattern.size() - 1) {
    // A lone "*" (blanks after it count against the field's width, so none may follow).
    FUZZ_CHECK(matched == !withoutBlanks(name).empty(), "\"%s\" against \"%s\": %d",
               pattern.c_str(), name.c_str(), matched);
  }
  return 0;
}
