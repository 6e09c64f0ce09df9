/*
 * Checks both directions between a catalogue line and the current object. loadCatalogRecord cuts
 * the line by columns, stores its epoch in the settings and precesses the position to the epoch of
 * date; formatCatalogRecord writes the object back as it stands, taking the epoch from the
 * settings. A catalogue object also keeps its source line, from which the writer carries over the
 * columns it does not rewrite, while a typed object gets a fresh line. The load leaves the kind at
 * None, so a test that goes on to write or draw must set the kind itself.
 */
#include "catalog/catalog_record.h"

#include <gtest/gtest.h>

#include "catalog/catalog_fixtures.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::TestRig;

struct ReaderRig : TestRig {
  // With the epoch of date at 2000, a line without an epoch keeps its position, so the fields can
  // be compared directly.
  ReaderRig() { n.skyClock.epochOfDate = 2000; }
  // The reference is to the rig's live object, so a later load changes what an earlier result
  // shows.
  CurrentObject& load(const std::string& line) {
    loadCatalogRecord(n, line);
    return n.currentObject;
  }
};

TEST(LoadCatalogRecord, DeclinationFieldTable) {
  const struct {
    const char* text;
    // The sign is -1 only where the degrees are 0 and cannot carry the minus themselves: -0.5
    // gives 0, -1 and 30 minutes, while -12.25 gives -12 with sign 1. Minutes are never negative.
    float degrees, sign, minutes;
    const char* degreesText;
  } cases[] = {
      {"-0.5", 0, -1, 30, "-0"},
      {"-12.25", -12, 1, 15, "-12"},
      {"41.26889", 41, 1, 16.1334f, " 41"},
      {"0", 0, 1, 0, " 0"},
      {"-.25", 0, -1, 15, "-0"},
  };
  for (const auto& c : cases) {
    ReaderRig rig;
    const CurrentObject& o = rig.load(catalogLine("X", "", "", "1", c.text));
    EXPECT_EQ(o.position.decDegrees, c.degrees) << c.text;
    EXPECT_EQ(o.position.decSign, c.sign) << c.text;
    EXPECT_NEAR(o.position.decMinutes, c.minutes, 5e-4) << c.text;
    EXPECT_EQ(o.position.decDegreesText, c.degreesText) << c.text;
  }
}

TEST(LoadCatalogRecord, NumberFieldsReadTheirLeadingNumber) {
  const struct {
    const char* raText;
    float hours, minutes;
  } cases[] = {
      {"23.99", 23, 59.4f}, {"12.5X", 12, 30}, {"1 2", 1, 0},
      {"ABC", 0, 0},        {"", 0, 0},        {"5.5E0", 5, 30},
  };
  for (const auto& c : cases) {
    ReaderRig rig;
    const CurrentObject& o = rig.load(catalogLine("X", "", "", c.raText, "10"));
    EXPECT_EQ(o.position.raHours, c.hours) << c.raText;
    EXPECT_NEAR(o.position.raMinutes, c.minutes, 5e-4) << c.raText;
  }
}

TEST(LoadCatalogRecord, NamesMagnitudeEpochAndBookkeeping) {
  ReaderRig rig;
  // Starting from another kind shows that the load itself resets it to None.
  rig.n.currentObject.kind = ObjectKind::Typed;
  const std::string line = catalogLine("m31", "NGC 224", "ANDROMED", "0.712", "41.27", " 3.4");
  const CurrentObject& o = rig.load(line);
  // Names are taken with their case and padding, unlike typed names, which addToCatalog puts in
  // capitals.
  EXPECT_EQ(o.name1, "m31     ");
  EXPECT_EQ(o.name2, "NGC 224 ");
  EXPECT_EQ(o.name3, "ANDROMED");
  EXPECT_FLOAT_EQ(o.magnitude, 3.4f);
  EXPECT_EQ(o.kind, ObjectKind::None);
  EXPECT_EQ(o.bodyNumber, 99);
  EXPECT_EQ(o.sourceLine, line);
  EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);

  // A blank magnitude reads as 0, not as the 99 that is written when a typed answer has no number.
  EXPECT_EQ(rig.load(catalogLine("A", "", "", "1", "1", "")).magnitude, 0);  // blank magnitude
  EXPECT_EQ(rig.load(catalogLine("A", "", "", "1", "1", "", "1950")).magnitude, 0);
  EXPECT_EQ(rig.n.settings.catalogEpoch, 1950);
  // Four blanks in the epoch columns count as no epoch, and must replace the 1950 left by the line
  // before.
  rig.load(catalogLine("A", "", "", "1", "1", "", "    "));
  EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);
}

TEST(LoadCatalogRecord, ShortAndOddLinesReadAsTheirColumns) {
  ReaderRig rig;
  // The columns hold: 20 characters give a whole second name and 4 characters of the third.
  const CurrentObject& o = rig.load("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(o.name1, "ABCDEFGH");
  EXPECT_EQ(o.name2, "IJKLMNOP");
  EXPECT_EQ(o.name3, "QRST");
  EXPECT_EQ(o.position.raHours, 0);
  EXPECT_EQ(o.position.decDegrees, 0);
  EXPECT_EQ(o.magnitude, 0);
  EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);

  // Names are cut from what is there and not padded, so an empty line leaves them empty.
  rig.load("");
  EXPECT_EQ(o.name1, "");
  EXPECT_EQ(o.name3, "");

  std::string control = catalogLine("N\x01\x1b[2J", "", "",
                                    "1\x00"
                                    "5",
                                    "2");
  // The NUL is set by index because the literal above ends at its own NUL when it becomes a
  // string. It lies in column 31, after the 1 in column 26.
  control[30] = '\0';
  rig.load(control);
  EXPECT_EQ(o.name1.substr(0, 2), "N\x01");
  EXPECT_EQ(o.position.raHours, 1);

  // All the columns are digits here, and the line runs far past the last one that is read.
  rig.load(std::string(1 << 20, '9'));  // a megabyte of digits: huge values, no crash
  EXPECT_EQ(o.bodyNumber, 99);

  // Numbers beyond any range, shown on the panel and written back: no crash, no hang.
  rig.load(catalogLine("BIG", "", "", "1E999", "-1E999", "1E999", "9E99"));
  rig.n.currentObject.kind = ObjectKind::Catalog;
  drawScreen(rig.n);
  EXPECT_EQ(rig.at(8, 32, 22), "OBJECT NAME = BIG");
  // Even values that overflow must leave the columns at their full width.
  EXPECT_GE(formatCatalogRecord(rig.n).size(), 96u);
}

TEST(LoadCatalogRecord, PrecessesFromTheLinesEpochToTheEpochOfDate) {
  const struct {
    const char *ra, *dec, *epoch;
    float epochOfDate, hours, minutes, degrees, decMinutes;
  } cases[] = {
      {"6.7525", "-16.716167", "", 2025, 6, 46.28f, -16, 44.60f},
      {"6.7525", "-16.716167", "2000", 2025, 6, 46.28f, -16, 44.60f},
      {".005", "10", "2025", 2000, 23, 59.01f, 9, 51.69f},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.n.skyClock.epochOfDate = c.epochOfDate;
    loadCatalogRecord(rig.n, catalogLine("X", "", "", c.ra, c.dec, "", c.epoch));
    const CurrentObject& o = rig.n.currentObject;
    EXPECT_EQ(o.position.raHours, c.hours) << c.epoch;
    EXPECT_NEAR(o.position.raMinutes, c.minutes, 0.006) << c.epoch;
    EXPECT_EQ(o.position.decDegrees, c.degrees) << c.epoch;
    EXPECT_NEAR(o.position.decMinutes, c.decMinutes, 0.006) << c.epoch;
  }
}

// A catalogue object whose source line is the given line, already at the catalogue epoch.
struct WriterRig : ReaderRig {
  std::string write(const std::string& source) {
    loadCatalogRecord(n, source);
    n.currentObject.kind = ObjectKind::Catalog;
    return formatCatalogRecord(n);
  }
  // The sign counts only when the degrees are 0; otherwise the degrees bring their own minus, as
  // in -5 with sign 1.
  std::string writeTyped(float raHours, float raMinutes, float decDegrees, float decMinutes,
                         float decSign, float magnitude) {
    CurrentObject& o = n.currentObject;
    o.kind = ObjectKind::Typed;
    o.name1 = "NEW ONE";
    o.name2 = "SECOND";
    o.name3 = "THIRD";
    o.position.raHours = raHours;
    o.position.raMinutes = raMinutes;
    o.position.decDegrees = decDegrees;
    o.position.decMinutes = decMinutes;
    o.position.decSign = decSign;
    o.magnitude = magnitude;
    return formatCatalogRecord(n);
  }
};

TEST(FormatCatalogRecord, NewObjectLineOf96Characters) {
  WriterRig rig;
  const std::string line = rig.writeTyped(5, 35.5f, -5, 30, 1, 3.456f);
  EXPECT_EQ(line.size(), 96u);
  EXPECT_EQ(line, catalogLine("NEW ONE", "SECOND", "THIRD", " 5.59166", "-5.5", " 3.45"));
  // Writing also changes the object: its magnitude becomes the cut value, so that memory and file
  // agree.
  EXPECT_FLOAT_EQ(rig.n.currentObject.magnitude, 3.45f);
}

TEST(FormatCatalogRecord, MagnitudeIsCutOnItsTypedDecimals) {
  const struct {
    float typed;
    const char* text;
    float kept;
  } cases[] = {
      {3.456f, " 3.45", 3.45f},   {-1.466f, "-1.46", -1.46f}, {8.4f, " 8.4", 8.4f}, {0, " 0", 0},
      {12.345f, " 12.3", 12.34f}, {1e12f, " 9999", 9999},
  };
  for (const auto& c : cases) {
    WriterRig rig;
    const std::string line = rig.writeTyped(1, 0, 1, 0, 1, c.typed);
    EXPECT_EQ(line.substr(88, 8),
              "   " + std::string(c.text) + std::string(5 - std::string(c.text).size(), ' '))
        << c.typed;
    EXPECT_FLOAT_EQ(rig.n.currentObject.magnitude, c.kept) << c.typed;
  }
}

TEST(FormatCatalogRecord, DeclinationSignsAndTinyValues) {
  const struct {
    float degrees, minutes, sign;
    const char* text;
  } cases[] = {
      {0, 30, 1, " .5"},           {0, 30, -1, "-.5"},
      {-12, 15, 1, "-12.25"},      {0, 0.00738f, -1, "-.000123"},
      {89, 59.99f, 1, " 89.9998"},
  };
  for (const auto& c : cases) {
    WriterRig rig;
    const std::string line = rig.writeTyped(0, 0, c.degrees, c.minutes, c.sign, 0);
    // Columns 39 to 52 are compared, the blank before the number included, so that leftovers on
    // either side of it would show.
    EXPECT_EQ(line.substr(38, 14), " " + (std::string(c.text) + std::string(13, ' ')).substr(0, 13))
        << c.degrees << " " << c.minutes;
  }
}

TEST(FormatCatalogRecord, CatalogueObjectKeepsItsOtherColumns) {
  WriterRig rig;
  std::string source = catalogLine("m31", "NGC224", "ANDROMED", "0.712313", "41.26875", " 3.44",
                                   "2000", "SPIRAL GALAXY AND ANDROMEDA GALAXY");
  source[37] = '|';    // column 38, the gap
  source += "  TAIL";  // past column 100
  const std::string line = rig.write(source);
  EXPECT_EQ(line.size(), source.size());
  std::string expected = source;
  // The writer clears the whole field, columns 25 to 37, before the number goes in at column 26.
  // The declination likewise owns columns 39 to 52, which leaves the mark in column 38 alone.
  expected.replace(24, 13, "  .712313    ");
  expected.replace(38, 14, "  41.2687     ");  // the number text cut to 8 characters
  EXPECT_EQ(line, expected);
  EXPECT_EQ(line.substr(0, 8), "m31     ");  // names as they stand
}

TEST(FormatCatalogRecord, NumbersAreWrittenWholeAndReadBackTheSame) {
  WriterRig rig;
  // A longer old number must not merge into the new one.
  std::string source = catalogLine("A", "", "", "5.499999", "-12.345678", "12.34");
  const CurrentObject& o = rig.n.currentObject;
  loadCatalogRecord(rig.n, source);
  rig.n.currentObject.kind = ObjectKind::Catalog;
  // Only the minutes and the magnitude change; the hours and degrees stay as loaded, giving 5.5
  // and -12.5.
  rig.n.currentObject.position.raMinutes = 30;
  rig.n.currentObject.position.decMinutes = 30;
  rig.n.currentObject.magnitude = 1;
  const std::string line = formatCatalogRecord(rig.n);
  loadCatalogRecord(rig.n, line);
  EXPECT_EQ(o.position.raHours, 5);
  EXPECT_FLOAT_EQ(o.position.raMinutes, 30);
  EXPECT_EQ(o.position.decDegrees, -12);
  EXPECT_FLOAT_EQ(o.position.decMinutes, 30);
  EXPECT_EQ(o.magnitude, 1);

  // A hand-made line with its number at column 25.
  std::string handMade = "HAND" + std::string(20, ' ') + "12.5";
  loadCatalogRecord(rig.n, handMade);
  rig.n.currentObject.kind = ObjectKind::Catalog;
  const std::string padded = formatCatalogRecord(rig.n);
  // The source has only 28 characters, so the writer must pad it before it can fill the later
  // columns.
  EXPECT_EQ(padded.size(), 96u);
  loadCatalogRecord(rig.n, padded);
  EXPECT_EQ(o.position.raHours, 12);
  EXPECT_FLOAT_EQ(o.position.raMinutes, 30);
}

TEST(FormatCatalogRecord, LineCarriesTheCatalogueEpochWhenItIsNot2000) {
  WriterRig rig;
  rig.n.settings.catalogEpoch = 1950;
  std::string line = rig.writeTyped(1, 0, 1, 0, 1, 0);
  EXPECT_EQ(line.size(), 100u);
  EXPECT_EQ(line.substr(96), "1950");

  // A catalogue object whose line says 1950, written to a catalogue of epoch 2000.
  std::string source = catalogLine("OLD", "", "", "1", "1", "", "1950") + "XY";
  loadCatalogRecord(rig.n, source);
  rig.n.currentObject.kind = ObjectKind::Catalog;
  // This must follow the load, which has just set the epoch to 1950 from the line.
  rig.n.settings.catalogEpoch = 0;
  line = formatCatalogRecord(rig.n);
  // A line that already has an epoch gets the new one in its place, even for 2000, since the old
  // 1950 would make the position read wrongly. The text after column 100 stays.
  EXPECT_EQ(line.substr(96), "2000XY");

  // Epoch 2000 and no epoch on the line: nothing is added.
  rig.n.settings.catalogEpoch = 2000;
  // The object still holds the source line with its epoch and XY, but a typed object does not use
  // it.
  EXPECT_EQ(rig.writeTyped(1, 0, 1, 0, 1, 0).size(), 96u);
}

}  // namespace
}  // namespace noctaris
