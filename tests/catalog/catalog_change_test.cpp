/*
 * Drives the "C" and "A" commands, changeCatalog and addToCatalog, on a fake platform whose files,
 * keys, screen and clock live in memory. Each case sets up a rig, queues the typed answers, makes
 * one call and then looks at the settings, the screen rows, the beeps and the file bytes. Answers
 * are queued before the call and in the order the questions come, so a changed question order
 * shifts every later answer. The "A" tests compare whole lines with catalogLine, and the last one
 * feeds the written line back through loadCatalogRecord.
 */
#include "catalog/catalog_change.h"

#include <gtest/gtest.h>

#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_record.h"
#include "support/fake_platform.h"
#include "support/position_checks.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::TestRig;

// ---- "C" ----

TEST(ChangeCatalog, ShortNamesSelectTheDefault) {
  // An answer of no letters or one letter counts as no name: the default comes back and its epoch
  // goes to 0, so the 1950 of the former catalogue is not carried over.
  for (const char* answer : {"", "a"}) {
    TestRig rig;
    rig.n.settings.catalogName = "OTHER.CAT";
    rig.n.settings.catalogEpoch = 1950;
    rig.keys.typeLine(answer);
    changeCatalog(rig.n);
    EXPECT_EQ(rig.n.settings.catalogName, "FULL.CAT") << answer;
    EXPECT_EQ(rig.n.settings.catalogEpoch, 0) << answer;
    EXPECT_EQ(rig.at(15, 10),
              std::string("ENTER NAME OF NEW CATALOG?") + (*answer ? " " : "") + answer);
  }
}

// A name typed in full leaves the epoch at 1950, unlike the default. The empty contents matter
// too: a file without lines is accepted as a catalogue.
TEST(ChangeCatalog, ExistingFileIsSelectedWithoutAMessage) {
  for (const char* name : {"mine.cat", "obs/tonight.cat", "/home/me/obs/tonight.cat"}) {
    TestRig rig;
    rig.files.files[name] = "";
    rig.n.settings.catalogEpoch = 1950;
    rig.keys.typeLine(name);
    changeCatalog(rig.n);
    EXPECT_EQ(rig.n.settings.catalogName, name);
    EXPECT_EQ(rig.n.settings.catalogEpoch, 1950);
    // Row 19 carries the "using", "unable to find" and "not a catalog" messages, so a blank row
    // rules out all three.
    EXPECT_EQ(rig.at(19, 1), "") << name;
    EXPECT_EQ(rig.screen.beeps(), 0);
  }
}

// No file of the exact name: the one whose name differs only in letter case, in the folder
// typed, is taken, and the screen says which.
TEST(ChangeCatalog, ANameInAnotherLetterCaseIsTakenAndShown) {
  const struct {
    const char* typed;
    const char* found;
  } cases[] = {{"mine.cat", "MINE.CAT"},
               {"obs/TONIGHT.CAT", "obs/tonight.cat"},
               {"../Obs/Tonight.Cat", "../Obs/tonight.cat"}};
  for (const auto& c : cases) {
    TestRig rig;
    rig.files.files[c.found] = "";
    // Ignoring case, this name equals that of the second and third cases, so a search that dropped
    // the typed folder could pick it.
    rig.files.files["other/TONIGHT.CAT"] = "";  // another folder's file of the name
    rig.keys.typeLine(c.typed);
    changeCatalog(rig.n);
    EXPECT_EQ(rig.n.settings.catalogName, c.found) << c.typed;
    EXPECT_EQ(rig.at(19, 10), std::string("USING FILE ") + c.found);
    EXPECT_EQ(rig.screen.beeps(), 0);
  }
}

TEST(ChangeCatalog, NewNameAsksWhetherToCreateIt) {
  // Y or YES in either case accepts; an empty answer declines just as "n" does.
  const struct {
    const char* answer;
    const char* name;
  } cases[] = {{"y", "new.cat"}, {"YES", "new.cat"}, {"n", "MINE.CAT"}, {"", "MINE.CAT"}};
  for (const auto& c : cases) {
    TestRig rig;
    rig.n.settings.catalogName = "MINE.CAT";
    rig.n.settings.catalogEpoch = 1950;
    rig.keys.typeLine("new.cat");
    rig.keys.typeLine(c.answer);
    changeCatalog(rig.n);
    EXPECT_EQ(rig.at(19, 10), "UNABLE TO FIND FILE new.cat");
    EXPECT_EQ(rig.at(21, 10), std::string("CREATE  'new.cat' AS NEW CATALOG? (Y/N)?") +
                                  (*c.answer ? " " : "") + c.answer);
    EXPECT_EQ(rig.screen.beeps(), 1);
    // Declining keeps the catalogue in use, with its epoch.
    EXPECT_EQ(rig.n.settings.catalogName, c.name) << c.answer;
    EXPECT_EQ(rig.n.settings.catalogEpoch, 1950) << c.answer;
    // Accepting a new name selects it without making the file. The check uses count because
    // indexing the map would itself insert the entry.
    EXPECT_EQ(rig.files.files.count("new.cat"), 0u);
  }
}

// A file none of whose first 20 non-blank lines has numbers in range where right ascension and
// declination stand is refused; the catalogue in use stays.
TEST(ChangeCatalog, AFileThatIsNoCatalogueIsRefused) {
  // The table row does hold numbers, but 12 and 45 do not start at columns 26 and 40, where
  // catalogLine puts the right ascension and declination.
  const std::string readme =
      "# NOCTARIS\n\nA program for amateur astronomers with a GO-TO telescope.\n"
      "| key | what it does            | 12      | 45 |\n";
  std::string notes;
  // Exactly 20 non-blank lines, which use up the whole look-ahead: a star line after them is the
  // 21st and no longer counts.
  for (int i = 0; i < 20; ++i) notes += "note " + std::to_string(i) + "\r\n";
  const std::string star = catalogLine("STAR", "", "", "5.5", "-20") + "\r\n";
  // The accepted cases with no non-blank line matter as much as the refused ones: a catalogue just
  // created is empty and must stay selectable.
  const struct {
    std::string contents;
    bool refused;
  } cases[] = {
      {readme, true},
      {notes + star, true},                                   // the 21st line comes late
      {"note\r\n\r\n   \r\n" + star, false},                  // notes above, blanks skipped
      {catalogLine("A", "", "", "25", "0") + "\r\n", true},   // hours out of range
      {catalogLine("A", "", "", "1", "-91") + "\r\n", true},  // degrees out of range
      {catalogLine("A", "", "", "x1", "1") + "\r\n", true},   // no number where it stands
      {catalogLine("A", "", "", ".5", "-.5") + "\r\n", false},
      {"", false},  // just created
      {"\r\n\r\n", false},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.n.settings.catalogName = "MINE.CAT";
    rig.n.settings.catalogEpoch = 1950;
    rig.files.files["README.md"] = c.contents;
    // Typed in lower case on purpose: the name is first matched to README.md, and both the setting
    // and the refusal show the name found, not the one typed.
    rig.keys.typeLine("readme.md");
    changeCatalog(rig.n);
    EXPECT_EQ(rig.n.settings.catalogName, c.refused ? "MINE.CAT" : "README.md") << c.contents;
    EXPECT_EQ(rig.n.settings.catalogEpoch, 1950);
    if (c.refused) {
      EXPECT_EQ(rig.at(19, 10), "NOT A CATALOG FILE: README.md");
      EXPECT_EQ(rig.screen.beeps(), 1);
    }
  }
}

// ---- "A" ----

// A rig at 01-01-2000 (epoch of date 2000) with a typed object.
struct AddRig : TestRig {
  // The position 5h 35.5m, -5 30' is 5.591666... hours and -5.5 degrees. The lines expected below
  // hold " 5.59166", cut and not rounded to 5.59167.
  AddRig() {
    CurrentObject& o = n.currentObject;
    testing::setTypedObject(o, "MYSTAR", testing::typedPosition(5, 35.5f, "-5", 30));
    o.name2 = o.name3 = "        ";
  }
  // Gives the bytes of FULL.CAT, and an empty string both for a file never made and for one with
  // nothing in it. It looks at the default catalogue whatever name the settings hold.
  std::string written() const {
    auto found = files.files.find("FULL.CAT");
    return found == files.files.end() ? "" : found->second;
  }
};

TEST(AddToCatalog, ObjectsThatCannotBeAdded) {
  const struct {
    ObjectKind kind;
    const char* message;
  } cases[] = {{ObjectKind::None, "YOU HAVE NO OBJECT NOW"},
               {ObjectKind::SolarSystem, "CANNOT ADD SOLAR SYSTEM OBJECT TO CATALOG"}};
  for (const auto& c : cases) {
    AddRig rig;
    rig.n.currentObject.kind = c.kind;
    addToCatalog(rig.n);
    EXPECT_EQ(rig.at(15, 10), c.message);
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_EQ(rig.written(), "");
    // The refusal takes at least four seconds on the rig's clock before the command returns.
    EXPECT_GE(rig.clock.elapsedMillis(), 4000);
  }
}

TEST(AddToCatalog, TypedObjectAsksForNamesAndMagnitude) {
  AddRig rig;
  rig.keys.typeLine("y");
  rig.keys.typeLine("second");
  rig.keys.typeLine("third one");
  rig.keys.typeLine("3.456");
  addToCatalog(rig.n);
  EXPECT_EQ(rig.at(15, 10), "ADD  'MYSTAR' TO FULL.CAT (Y/N) ? y");
  EXPECT_EQ(rig.at(17, 10), "ENTER SECOND NAME OF OBJECT, IF ANY ? second");
  EXPECT_EQ(rig.at(19, 10), "ENTER THIRD NAME OF OBJECT, IF ANY ? third one");
  EXPECT_EQ(rig.at(21, 10), "ENTER OBJECT'S MAGNITUDE, IF KNOWN ? 3.456");
  // Names go out in capitals and cut to eight characters. The magnitude has five columns, 92 to
  // 96, the first for the sign: " 3.456" loses its last digit and becomes " 3.45".
  const std::string line = catalogLine("MYSTAR", "SECOND", "THIRD ON", " 5.59166", "-5.5", " 3.45");
  EXPECT_EQ(rig.written(), line + "\r\n");
  const CurrentObject& o = rig.n.currentObject;
  EXPECT_EQ(o.kind, ObjectKind::Catalog);
  EXPECT_EQ(o.sourceLine, line);
  // The object takes the magnitude as written, 3.45 and not the 3.456 typed, while its third name
  // below keeps the ninth letter that the line drops.
  EXPECT_FLOAT_EQ(o.magnitude, 3.45f);
  EXPECT_EQ(o.name3, "THIRD ONE");
  EXPECT_EQ(o.position.raHours, 5);
  // The tolerance shows that the position is not reread from the line: 5.59166 hours would give
  // 35.4996 minutes, 0.0004 off.
  EXPECT_NEAR(o.position.raMinutes, 35.5f, 1e-4);
}

// This kind of object has no name yet, so the first name is asked ahead of the confirmation, and
// five answers are needed instead of four.
TEST(AddToCatalog, WhereAmIObjectAsksForAllThreeNames) {
  AddRig rig;
  rig.n.currentObject.kind = ObjectKind::WhereAmI;
  rig.keys.typeLine("zenith");
  rig.keys.typeLine("Y");
  rig.keys.typeLine("");
  rig.keys.typeLine("");
  rig.keys.typeLine("");
  addToCatalog(rig.n);
  EXPECT_EQ(rig.n.currentObject.name1, "ZENITH");
  EXPECT_EQ(rig.written().substr(0, 24), "ZENITH" + std::string(18, ' '));
  // Columns 89 to 96: three blanks, then the magnitude field from 92 with a blank for the sign, 99
  // and two blanks of padding.
  EXPECT_EQ(rig.written().substr(88, 8), "    99  ");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
}

// A magnitude answer with no number in it is no magnitude: 99, as FULL.CAT writes it, which
// no limiting magnitude passes; 0 typed is a magnitude of 0.
TEST(AddToCatalog, AnAnswerWithoutANumberWritesMagnitude99) {
  // The field keeps its first column for the sign: a plus becomes a blank, a minus stands there,
  // and a zero before the point is dropped, so "-.5" stays three characters.
  const struct {
    const char* answer;
    const char* field;
    float magnitude;
  } cases[] = {{"", " 99", 99}, {"  ", " 99", 99},     {"faint", " 99", 99},     {"-", " 99", 99},
               {"0", " 0", 0},  {"-.5", "-.5", -0.5f}, {"+12.3", " 12.3", 12.3f}};
  for (const auto& c : cases) {
    AddRig rig;
    rig.keys.typeLine("y");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    rig.keys.typeLine(c.answer);
    addToCatalog(rig.n);
    const std::string line = rig.written();
    EXPECT_EQ(line, catalogLine("MYSTAR", "", "", " 5.59166", "-5.5", c.field) + "\r\n")
        << c.answer;
    EXPECT_FLOAT_EQ(rig.n.currentObject.magnitude, c.magnitude) << c.answer;
    // Read back from the written line as well, so that the object in memory and the catalogue
    // agree on the value.
    EXPECT_FLOAT_EQ(catalogMagnitude(line), c.magnitude) << c.answer;
  }
}

// A magnitude outside what "M" takes is refused where it is typed and asked again; nothing
// is written until one is accepted.
TEST(AddToCatalog, AMagnitudeOutOfRangeIsRefusedAndAskedAgain) {
  // Both ends, -30 and 100, are accepted. The 1e999 cases are beyond the range of a double and
  // must be refused like any other number too large. The refused rows leave the field empty
  // because 4.5 is what gets written.
  const struct {
    const char* answer;
    bool refused;
    const char* field;
  } cases[] = {{"1e20", true, ""},     {"-31", true, ""},       {"100.01", true, ""},
               {"1e999", true, ""},    {"-1e999", true, ""},    {"-30", false, "-30"},
               {"100", false, " 100"}, {"9.99", false, " 9.99"}};
  for (const auto& c : cases) {
    AddRig rig;
    rig.keys.typeLine("y");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    rig.keys.typeLine(c.answer);
    if (c.refused) rig.keys.typeLine("4.5");
    addToCatalog(rig.n);
    // An empty queue proves that the question was asked again after a refusal, since the 4.5 was
    // then taken too.
    EXPECT_TRUE(rig.keys.empty()) << c.answer;
    EXPECT_EQ(rig.screen.beeps(), c.refused ? 1 : 0) << c.answer;
    const std::string line = rig.written();
    EXPECT_EQ(
        line,
        catalogLine("MYSTAR", "", "", " 5.59166", "-5.5", c.refused ? " 4.5" : c.field) + "\r\n")
        << c.answer;
  }
}

// "A" appends to the catalogue in use wherever it is.
TEST(AddToCatalog, AppendsToTheCatalogueInItsFolder) {
  AddRig rig;
  rig.files.files["obs/tonight.cat"] = "";
  rig.n.settings.catalogName = "obs/tonight.cat";
  rig.keys.typeLine("y");
  rig.keys.typeLine("");
  rig.keys.typeLine("");
  rig.keys.typeLine("6");
  addToCatalog(rig.n);
  EXPECT_EQ(rig.at(15, 10), "ADD  'MYSTAR' TO obs/tonight.cat (Y/N) ? y");
  EXPECT_EQ(rig.files.files["obs/tonight.cat"],
            catalogLine("MYSTAR", "", "", " 5.59166", "-5.5", " 6") + "\r\n");
  // The default catalogue must stay untouched when another one is in use.
  EXPECT_EQ(rig.written(), "");
}

TEST(AddToCatalog, CatalogueObjectAsksOnlyForConfirmation) {
  AddRig rig;
  const std::string source = catalogLine("M31", "NGC224", "ANDROMED", "0.712313", "41.26875",
                                         " 3.44", "2000", "SPIRAL GALAXY AND ANDROMEDA GALAXY") +
                             "EXTRA";
  // The same epoch as on the line, 2000, so that loading does not precess the position and the
  // digits can be compared.
  rig.n.skyClock.epochOfDate = 2000;
  loadCatalogRecord(rig.n, source);
  rig.n.currentObject.kind = ObjectKind::Catalog;
  rig.keys.typeLine("yes");
  addToCatalog(rig.n);
  // The single "yes" was the whole dialogue: names and magnitude come from the source line.
  EXPECT_EQ(rig.keys.left(), 0u);
  // Right ascension and declination are written anew in eight columns, sign included: 0.712313
  // loses its leading zero and 41.26875 its last digit. The free text and the "EXTRA" from column
  // 101 on are carried over.
  const std::string expected = catalogLine("M31", "NGC224", "ANDROMED", " .712313", " 41.2687",
                                           " 3.44", "2000", "SPIRAL GALAXY AND ANDROMEDA GALAXY") +
                               "EXTRA";
  EXPECT_EQ(rig.written(), expected + "\r\n");
  EXPECT_EQ(rig.n.currentObject.sourceLine, expected);
}

TEST(AddToCatalog, AnythingButYesWritesNothing) {
  for (const char* answer : {"n", "", " x"}) {
    AddRig rig;
    rig.keys.typeLine(answer);
    addToCatalog(rig.n);
    EXPECT_EQ(rig.written(), "") << answer;
    EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Typed);
  }
}

// The object is converted to the catalogue's epoch for the line, so a failed write must not leave
// it at that epoch.
TEST(AddToCatalog, FailuresLeaveThePositionAsItWas) {
  for (bool failOpen : {true, false}) {
    AddRig rig;
    rig.clock.set("01-01-2025", "12:00:00");  // epoch of date 2025: the line is precessed to 2000
    if (failOpen) {
      rig.files.failOpenAppend = true;
    } else {
      // Ten bytes fall inside the first line, so the write breaks off partway.
      rig.files.failWriteAfterBytes = 10;
    }
    rig.keys.typeLine("y");
    // A failed open is reported right after the confirmation, before the names and magnitude are
    // asked; a failed write comes after all the answers.
    if (!failOpen) {
      rig.keys.typeLine("");
      rig.keys.typeLine("");
      rig.keys.typeLine("4");
    }
    const CurrentObject before = rig.n.currentObject;
    addToCatalog(rig.n);
    const CurrentObject& o = rig.n.currentObject;
    EXPECT_EQ(rig.at(21, 10).substr(0, 35), "UNABLE TO WRITE TO CATALOG FULL.CAT") << failOpen;
    EXPECT_EQ(o.kind, ObjectKind::Typed);
    EXPECT_EQ(o.position.raHours, before.position.raHours);
    // Compared exactly, without a tolerance: precessing to 2000 and back would not return the same
    // minutes, so the former values themselves have to be restored.
    EXPECT_EQ(o.position.raMinutes, before.position.raMinutes);
    EXPECT_EQ(o.position.decDegrees, before.position.decDegrees);
    EXPECT_EQ(o.position.decMinutes, before.position.decMinutes);
    EXPECT_EQ(o.position.decSign, before.position.decSign);
    EXPECT_EQ(o.position.decDegreesText, before.position.decDegreesText);
    EXPECT_GE(rig.screen.beeps(), 1);
  }
}

// The line is written at the catalogue epoch and reads back at that epoch.
TEST(AddToCatalog, LineReadsBackAtTheEpochItWasWrittenAt) {
  // Epoch 0 writes a line of 96 characters with no epoch on it, which reads back as 2000; 1950
  // adds four digits in columns 97 to 100.
  for (float catalogEpoch : {0.0f, 1950.0f}) {
    AddRig rig;
    rig.clock.set("01-01-2025", "12:00:00");
    rig.n.settings.catalogEpoch = catalogEpoch;
    rig.keys.typeLine("y");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    rig.keys.typeLine("");
    addToCatalog(rig.n);
    std::string line = rig.written();
    // 96 columns and the line end. Stops the test here on a shorter line, as the size minus 2
    // would wrap round on an empty one.
    ASSERT_GE(line.size(), 98u);
    line.resize(line.size() - 2);
    EXPECT_EQ(line.size(), catalogEpoch == 0 ? 96u : 100u);
    // The position on the line is not the one of 2025...
    EXPECT_NE(line.substr(25, 8), " 5.59166");
    // ...but reading it back at the epoch of date gives the object again.
    TestRig reader;
    // A fresh rig at the date of writing, so nothing but the line itself can carry the position
    // and its epoch over.
    reader.n.skyClock.epochOfDate = 2025;
    loadCatalogRecord(reader.n, line);
    EXPECT_EQ(reader.n.settings.catalogEpoch, catalogEpoch == 0 ? 2000 : 1950);
    EXPECT_EQ(reader.n.currentObject.position.raHours, 5);
    EXPECT_NEAR(reader.n.currentObject.position.raMinutes, 35.5, 0.002) << catalogEpoch;
    EXPECT_EQ(reader.n.currentObject.position.decDegrees, -5);
    // The first-order formula there and back is not exact (0.4' over 75 years at this right
    // ascension); read at a wrong epoch the error would be 16' or more.
    EXPECT_NEAR(reader.n.currentObject.position.decMinutes, 30, 0.5) << catalogEpoch;
  }
}

}  // namespace
}  // namespace noctaris
