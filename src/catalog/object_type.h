#pragma once
// The short type of a catalogue object, from the type words at the start of its free text
// (columns 53-88: "SPIRAL GALAXY AND ANDROMEDA GALAXY", "GLOBULAR CLUSTER HER ..."), and the
// letters that choose types in the best-tonight list.
#include <string>
#include <string_view>

namespace noctaris {

enum class ObjectClass : char {
  Galaxy = 'G',
  Cluster = 'C',    // open and globular
  Nebula = 'N',     // bright, dark, emission, reflection nebulae and supernova remnants
  Planetary = 'P',  // planetary nebulae
  Double = 'D',     // double stars
  Star = 'S',
  Other = '?',  // none of these: shown with the text's first word
};

struct ObjectType {
  ObjectClass objectClass = ObjectClass::Other;
  std::string text;  // GALAXY, GLOBULAR, OPEN CLUSTER, NEBULA, PLANETARY NEBULA, DOUBLE STAR,
                     // STAR, or the first word (at most 16 characters; empty for none)
};

// The type named by the first two words of the text (the rest of it is a constellation and
// a common name, where words such as STAR or NEBULA are only names): PLANETARY, GALAXY,
// GLOBULAR, OPEN CLUSTER, DOUBLE, NEBULA, STAR in that order; "SUPERNOVA REMNANT" shows as
// SUPERNOVA and counts as a nebula. Upper case as the catalogue writes it.
ObjectType objectTypeOf(std::string_view freeText);

// The letters of a type choice: any of G C N P D S, in any case, blanks and commas between
// allowed. Empty when every character is one of those; otherwise the first one that is not.
std::string badTypeLetter(std::string_view letters);

}  // namespace noctaris
