#pragma once
// The Greek alphabet as star names write it: each letter spelt out and in the three-letter
// form of the Bayer names of catalogues (ALF ORI), and the letters typed as Unicode.
#include <span>
#include <string_view>

namespace noctaris {

struct GreekLetter {
  std::string_view spelt;      // "ALPHA"
  std::string_view shortForm;  // "ALF"; MU, NU, XI and PI are their own short forms
};

// The 24 letters, alpha to omega, in upper case.
std::span<const GreekLetter> greekAlphabet();

// The letter of a Greek code point (U+0391 to U+03A9, U+03B1 to U+03C9, final sigma
// included), or nullptr for any other.
const GreekLetter* greekLetterOf(char32_t codePoint);

}  // namespace noctaris
