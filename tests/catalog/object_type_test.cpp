/*
 * Checks that a catalogue entry's descriptive text gives the right object class and short type
 * text, and that a typed list of type letters is vetted; both functions take plain strings, so the
 * tests share no state.
 */
#include "catalog/object_type.h"

#include <gtest/gtest.h>

namespace noctaris {
namespace {

// The type from the text's first two words; the words after them (constellation, common
// name) never decide it.
TEST(ObjectType, FromTheFirstTwoWordsOfTheText) {
  struct Case {
    const char* text;
    ObjectClass c;
    // At most 16 characters in these rows: PLANETARY NEBULA just fits, while
    // ASTERISMWITHAVERYLONGNAME is cut to ASTERISMWITHAVER. It can be finer than the class, as
    // SUPERNOVA is for a Nebula.
    const char* shown;
  } cases[] = {
      {"SPIRAL GALAXY AND ANDROMEDA GALAXY", ObjectClass::Galaxy, "GALAXY"},
      {"GALAXY PER PGC 12345", ObjectClass::Galaxy, "GALAXY"},
      {"GLOBULAR CLUSTER HER GREAT STAR CLUS", ObjectClass::Cluster, "GLOBULAR"},
      {"OPEN CLUSTER LAC STAR LIZARD CLUSTER", ObjectClass::Cluster, "OPEN CLUSTER"},
      {"PLANETARY NEBULA VUL DUMBBELL NEBULA", ObjectClass::Planetary, "PLANETARY NEBULA"},
      {"DARK NEBULA PER", ObjectClass::Nebula, "NEBULA"},
      {"EMISSION NEBULA AUR FLAMING STAR NEB", ObjectClass::Nebula, "NEBULA"},
      {"SUPERNOVA REMNANT TAU CRAB NEBULA", ObjectClass::Nebula, "SUPERNOVA"},
      {"DOUBLE STAR LYR EPSILON", ObjectClass::Double, "DOUBLE STAR"},
      {"STAR LYR DOUBLE DOUBLE", ObjectClass::Star, "STAR"},
      {"SPIRAL GALAXY CET DARTH VADER'S STAR", ObjectClass::Galaxy, "GALAXY"},
      {"  QUASAR VIR 3C 273", ObjectClass::Other, "QUASAR"},
      {"ASTERISMWITHAVERYLONGNAME", ObjectClass::Other, "ASTERISMWITHAVER"},
      {"", ObjectClass::Other, ""},
  };
  for (const Case& c : cases) {
    const ObjectType t = objectTypeOf(c.text);
    EXPECT_EQ(t.objectClass, c.c) << c.text;
    EXPECT_EQ(t.text, c.shown) << c.text;
  }
}

TEST(ObjectType, TypeLettersAreGCNPDSInAnyCase) {
  // An empty result means nothing was refused, and blanks and commas between letters pass too;
  // otherwise the refused character comes back, X for GX.
  EXPECT_EQ(badTypeLetter("G C n, p d S"), "");
  EXPECT_EQ(badTypeLetter(""), "");
  EXPECT_EQ(badTypeLetter("GX"), "X");
  EXPECT_EQ(badTypeLetter("G1"), "1");
}

}  // namespace
}  // namespace noctaris
