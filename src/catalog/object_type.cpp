/*
 * Classifies an object by the first two words of its free text, and checks the letters of a type
 * choice. The classifier compares whole words, case-sensitively, and the first test that holds
 * decides.
 */
#include "catalog/object_type.h"

#include <array>

namespace noctaris {
namespace {

constexpr size_t kTypeWidth = 16;
// The ObjectClass values except '?', so Other cannot be chosen.
constexpr std::string_view kClassLetters = "GCNPDS";

// The first two words, with what follows the first.
struct LeadingWords {
  std::string_view first, second;
};

LeadingWords leadingWords(std::string_view text) {
  LeadingWords w;
  std::string_view* slot[2] = {&w.first, &w.second};
  size_t at = 0;
  for (std::string_view* word : slot) {
    while (at < text.size() && text[at] == ' ') ++at;
    // With no word left, start equals the text's size, where substr still gives an empty view.
    const size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    *word = text.substr(start, at - start);
  }
  return w;
}

}  // namespace

ObjectType objectTypeOf(std::string_view freeText) {
  const LeadingWords w = leadingWords(freeText);
  auto has = [&](std::string_view word) { return w.first == word || w.second == word; };
  // Must come before NEBULA: "PLANETARY NEBULA" holds both words. DOUBLE precedes STAR likewise.
  if (has("PLANETARY")) return {ObjectClass::Planetary, "PLANETARY NEBULA"};
  if (has("GALAXY")) return {ObjectClass::Galaxy, "GALAXY"};
  if (has("GLOBULAR")) return {ObjectClass::Cluster, "GLOBULAR"};
  if (w.first == "OPEN" && w.second == "CLUSTER") return {ObjectClass::Cluster, "OPEN CLUSTER"};
  if (has("DOUBLE")) return {ObjectClass::Double, "DOUBLE STAR"};
  if (has("NEBULA")) return {ObjectClass::Nebula, "NEBULA"};
  if (has("STAR")) return {ObjectClass::Star, "STAR"};
  const std::string first(w.first.substr(0, kTypeWidth));
  if (w.first == "SUPERNOVA") return {ObjectClass::Nebula, first};
  return {ObjectClass::Other, first};
}

std::string badTypeLetter(std::string_view letters) {
  for (char c : letters) {
    if (c == ' ' || c == ',') continue;
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    // Compared in upper case but returned as typed: "g, x" gives "x".
    if (kClassLetters.find(upper) == std::string_view::npos) return std::string(1, c);
  }
  return "";
}

}  // namespace noctaris
