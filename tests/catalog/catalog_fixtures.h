#pragma once
// Catalogue lines for the tests, built by columns so that each case shows its fields.
#include <string>

namespace noctaris::testing {

// A line with the names in 1-24, the right ascension text from column 26, the declination
// text from 40 and the magnitude text from 92 (fields left blank when empty), padded to 96;
// an epoch, when given, in 97-100.
inline std::string catalogLine(const std::string& name1, const std::string& name2,
                               const std::string& name3, const std::string& ra,
                               const std::string& dec, const std::string& magnitude = "",
                               const std::string& epoch = "", const std::string& freeText = "") {
  std::string line(96, ' ');
  auto put = [&line](size_t column, const std::string& text) {
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
  };
  put(1, name1.substr(0, 8));
  put(9, name2.substr(0, 8));
  put(17, name3.substr(0, 8));
  put(26, ra);
  put(40, dec);
  put(53, freeText.substr(0, 36));
  put(92, magnitude);
  if (!epoch.empty()) put(97, epoch);
  return line;
}

}  // namespace noctaris::testing
