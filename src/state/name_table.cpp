/*
 * Turns the lines of an alias table into a map and finds typed names in it. Aliases on their way
 * in and typed texts on their way out both pass through nameKey, so any change to that function
 * affects the two sides alike. Text in memory and a file on disk are split into lines separately,
 * but each line is then judged by addLine. withGreekShortForm stands apart from the map: it
 * rewrites a text for display or search and keeps its blanks.
 */
#include "state/name_table.h"

#include <memory>

#include "platform/greek_letters.h"

namespace noctaris {
namespace {

constexpr size_t TARGET_WIDTH = 8;
constexpr size_t ALIAS_COLUMN = 10;  // from 1

// A letter spelt out and its short form: the alphabet, and LAMDA, the IAU's spelling.
struct Spelling {
  std::string_view spelt, shortForm;
};

// Stops at the first spelling for which visit returns true, and returns whether there was one.
template <typename Visit>
bool forEachSpelling(Visit visit) {
  for (const GreekLetter& letter : greekAlphabet()) {
    if (visit(Spelling{letter.spelt, letter.shortForm})) return true;
  }
  return visit(Spelling{"LAMDA", "LAM"});
}

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

// The letter is matched as a bare prefix, so ALPHARD becomes ALFRD; lookups still agree because
// the stored alias is changed in the same way.
std::string nameKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\'') continue;
    key += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  std::string shortened;
  // No spelling begins another, so the first that the key starts with is the letter.
  forEachSpelling([&](const Spelling& letter) {
    if (!key.starts_with(letter.spelt)) return false;
    shortened = std::string(letter.shortForm) + key.substr(letter.spelt.size());
    return true;
  });
  if (!shortened.empty()) return shortened;
  return key;
}

std::string withGreekShortForm(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string(text);
  // With no blank after the word, find gives npos, and substr cuts the oversized length to the end
  // of the text.
  const std::string_view word = text.substr(start, text.find(' ', start) - start);
  std::string result(text);
  forEachSpelling([&](const Spelling& letter) {
    if (!word.starts_with(letter.spelt)) return false;
    const std::string_view rest = word.substr(letter.spelt.size());
    // The letter alone, or with a superscript number (ALPHA1): not ALPHARD.
    if (rest.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // Only the letter is replaced: in ALPHA1 CEN the first five characters become ALF, and the
    // number and the leading blanks stay.
    result.replace(start, letter.spelt.size(), letter.shortForm);
    return true;
  });
  return result;
}

void NameTable::addLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return;
  const std::string_view target = trimmed(line.substr(0, TARGET_WIDTH));
  // The length is checked before the alias is cut out, since substr throws when it starts past the
  // end of the line.
  if (line.size() < ALIAS_COLUMN || target.empty()) return;
  const std::string_view alias = trimmed(line.substr(ALIAS_COLUMN - 1));
  if (alias.empty()) return;
  // emplace leaves an existing key alone, which is how the first line of an alias wins, even when
  // a later one spells it differently.
  targets_.emplace(nameKey(alias), std::string(target));
}

std::optional<std::string> NameTable::lookup(std::string_view typed) const {
  const auto found = targets_.find(nameKey(typed));
  if (found == targets_.end()) return std::nullopt;
  return found->second;
}

NameTable parseNameTable(std::string_view text) {
  NameTable table;
  size_t start = 0;
  while (start < text.size()) {
    // CR LF, LF or a CR alone ends a line, as the file reader splits them.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    table.addLine(text.substr(start, end - start));
    start = end + 1;
    // Steps over the LF of a CR LF pair: in "A\r\nB" end is 1, start becomes 2 and then 3, where B
    // begins.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return table;
}

bool loadNameTable(FileSystem& files, const std::string& fileName, NameTable& table) {
  table = NameTable();
  const std::unique_ptr<InputFile> file = files.openRead(fileName);
  if (!file) return false;
  std::string line;
  while (file->readLine(line)) table.addLine(line);
  // readLine also ends the loop on a read error, so a partly filled table is thrown away here.
  if (file->failed()) {
    table = NameTable();
    return false;
  }
  return true;
}

}  // namespace noctaris
