#include "catalog/catalog_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_record.h"
#include "panel/status_panel.h"
#include "platform/keyboard.h"
#include "screen/screen_refresh.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/result_commands.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::TestRig;

// ---- the search ----

// The site of 40 degrees north whose local sidereal time is 12 h at 2000-01-01 12:00 UTC.
struct SearchRig : TestRig {
  explicit SearchRig(const std::string& catalogue = "") {
    n.observerSite.latitudeRadians = 0.6981317f;
    n.observerSite.longitudeRadians = 1.753404f;
    n.observerSite.longitude = angleOf({100, 27.79f});
    files.files["FULL.CAT"] = catalogue;
  }
  void find(const std::string& text) {
    findSingle = true;
    keys.typeLine(text);
    search();
  }
  // The search as "F" (findSingle) or "M" runs it; the key it gives is kept in menuKey.
  void search() { menuKey = searchCatalog(n, findSingle, testing::RESULT_COMMANDS); }
  // "M" with the answers given; an empty filter answer is "N".
  void startMultiple(const std::string& text, const std::string& altitude = "",
                     const std::string& magnitude = "") {
    findSingle = false;
    keys.typeLine(text);
    keys.typeLine(altitude.empty() ? "N" : "Y");
    if (!altitude.empty()) keys.typeLine(altitude);
    keys.typeLine(magnitude.empty() ? "N" : "Y");
    if (!magnitude.empty()) keys.typeLine(magnitude);
  }
  // A key for the result prompt: it waits out the polls of the search before it.
  void atPrompt(const std::string& key) { keys.press(key, 100); }

  bool findSingle = false;
  // Stays empty when the search ends by itself, and otherwise holds the key that ended it.
  std::string menuKey;
};

std::string lines(std::initializer_list<std::string> list) {
  std::string text;
  for (const auto& line : list) text += line + "\r\n";
  return text;
}

// These three are told apart by their order and names: NGC224 carries M31A as its second name and
// is listed before M31, so a search for M31 meets it first.
const std::string M33 = catalogLine("M33", "NGC598", "TRIANGUL", "1.564", "30.66", " 5.7");
const std::string N224 = catalogLine("NGC224", "M31A", "", "0.712", "41.27", " 3.4");
const std::string M31 = catalogLine("M31", "NGC224", "ANDROMED", "0.712313", "41.26875", " 3.44");

TEST(SearchCatalog, FindTakesTheFirstLineWhoseNameMatches) {
  // For "m31", the names of M33 don't fit, and M31A in the second line does, as a name need only
  // begin with the text; so NGC224 is taken and not M31. "andromeda" is longer than the field and
  // matches the stored ANDROMED, case and blanks are ignored, and "*598" reaches NGC598.
  const struct {
    const char* answer;
    const char* name1;
  } cases[] = {{"m31", "NGC224  "},
               {"m3", "M33     "},
               {"andromeda", "M31     "},
               {"ngc 224", "NGC224  "},
               {"*598", "M33     "}};
  for (const auto& c : cases) {
    SearchRig rig(lines({M33, N224, M31}));
    rig.find(c.answer);
    EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog) << c.answer;
    EXPECT_EQ(rig.n.currentObject.name1, c.name1) << c.answer;
    // The screen keeps the answer as typed, in lower case, although it is matched without regard
    // to case.
    EXPECT_EQ(rig.at(15, 10), std::string("ENTER NAME OF SINGLE OBJECT > ? ") + c.answer);
    EXPECT_EQ(rig.at(23, 10), "SEARCHING  -  PRESS ANY KEY TO TERMINATE SEARCH");
    EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);
    EXPECT_EQ(rig.menuKey, "");
    EXPECT_EQ(rig.keys.left(), 0u);
  }
}

TEST(SearchCatalog, FindHasNoFilters) {
  // Far below the horizon of 40 N at sidereal time 12 h, and faint, whatever the magnitude
  // field holds.
  for (const char* magnitude : {"99.5", "100", "1e30", "1e999", "abc"}) {
    SearchRig rig(lines({catalogLine("DEEP", "", "", "0", "-80", magnitude)}));
    rig.find("DEEP");
    EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog) << magnitude;
    updateAltAz(rig.n);
    EXPECT_LT(rig.n.currentObject.altitude, 0) << magnitude;
  }
}

TEST(SearchCatalog, EmptyAnswerChangesNothing) {
  SearchRig rig(lines({M31}));
  // A search that got under way would replace both the kind and the epoch, so values it wouldn't
  // choose itself show that it never began.
  rig.n.currentObject.kind = ObjectKind::Typed;
  rig.n.settings.catalogEpoch = 1950;
  rig.find("");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Typed);
  EXPECT_EQ(rig.n.settings.catalogEpoch, 1950);
}

TEST(SearchCatalog, CatalogueThatCannotBeOpened) {
  SearchRig rig;
  // The constructor always adds FULL.CAT, so it is taken out again here. No name is queued either:
  // the search has to give up without one.
  rig.files.files.clear();
  rig.n.currentObject.kind = ObjectKind::Typed;
  rig.n.currentObject.name1 = "KEEP";
  rig.findSingle = true;
  rig.search();
  EXPECT_EQ(rig.at(17, 10), "UNABLE TO OPEN CATALOG FULL.CAT");
  EXPECT_EQ(rig.screen.beeps(), 1);
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Typed);
  EXPECT_EQ(rig.n.currentObject.name1, "KEEP");
  EXPECT_GE(rig.clock.elapsedMillis(), 4000);  // the message pause
}

TEST(SearchCatalog, NotFoundMessageNamesTheFilters) {
  SearchRig rig(lines({M31, M33}));
  rig.startMultiple("xyz", "20", "6");
  rig.search();
  // The wrap rule moves the last item to the next row.
  EXPECT_EQ(rig.at(18, 10), "OBJECT XYZ NOT FOUND IN CATALOG ABOVE ALTITUDE 20 DEGREES");
  // The message text takes 21 columns and the 59 blanks fill the row to 80, which also shows that
  // nothing else was left there.
  EXPECT_EQ(rig.row(19), " BRIGHTER THAN MAG  6" + std::string(59, ' '));
  EXPECT_EQ(rig.n.currentObject.name1, "        ");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::None);
  EXPECT_EQ(rig.screen.beeps(), 1);

  SearchRig plain(lines({M31}));
  // The text is longer than the stored M31, and a name must contain all of it to match.
  plain.find("M31X");
  EXPECT_EQ(plain.at(18, 10), "OBJECT M31X NOT FOUND IN CATALOG");

  // A limit of 100 or more is not shown; a minimum altitude of 0 is.
  SearchRig zero(lines({M31}));
  zero.startMultiple("Q", "0", "100");
  zero.search();
  EXPECT_EQ(zero.at(18, 10), "OBJECT Q NOT FOUND IN CATALOG ABOVE ALTITUDE 0 DEGREES");
}

TEST(SearchCatalog, MinimumAltitudeOutOfRangeIsAskedAgain) {
  SearchRig rig(lines({M31}));
  rig.findSingle = false;
  rig.keys.typeLine("Q");
  rig.keys.typeLine("y");
  // The range is 0 up to but not including 90, so 90 and -1 are both refused and asked again.
  rig.keys.typeLine("90");
  rig.keys.typeLine("-1");
  rig.keys.typeLine("abc");   // not a number: refused too
  rig.keys.typeLine("0abc");  // starts with one: 0
  // This answers the magnitude question; the altitude was settled by "0abc".
  rig.keys.typeLine("N");
  rig.search();
  EXPECT_EQ(rig.screen.beeps(), 4);  // three refusals and the not-found message
  EXPECT_EQ(rig.at(18, 10), "OBJECT Q NOT FOUND IN CATALOG ABOVE ALTITUDE 0 DEGREES");
}

TEST(SearchCatalog, LimitingMagnitudeOutOfRangeIsAskedAgain) {
  SearchRig rig(lines({M31}));
  rig.findSingle = false;
  rig.keys.typeLine("Q");
  rig.keys.typeLine("N");
  rig.keys.typeLine("y");
  for (const char* refused : {"-1e308", "1e30", "-31", "101"}) rig.keys.typeLine(refused);
  rig.keys.typeLine("12.5");
  rig.search();
  EXPECT_EQ(rig.screen.beeps(), 5);  // four refusals and the not-found message
  EXPECT_EQ(rig.at(18, 10), "OBJECT Q NOT FOUND IN CATALOG BRIGHTER THAN MAG  12.5");
}

// The altitude the search will compute for the line, on a rig in the same state.
float altitudeOf(const std::string& line) {
  SearchRig rig;
  // The sidereal time has to be set before the altitude is computed, just as it is when a search
  // starts.
  drawScreen(rig.n);
  loadCatalogRecord(rig.n, line);
  updateAltAz(rig.n);
  return rig.n.currentObject.altitude;
}

std::string exactText(float value) {
  char text[32];
  // Nine significant digits are enough for a float to be read back unchanged, so the altitude
  // typed at the question equals the computed one to the last bit.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

TEST(SearchCatalog, FiltersAcceptTheirBoundaries) {
  const std::string high = catalogLine("STAR", "", "", "12", "30", " 6");
  const float altitude = altitudeOf(high);
  // At sidereal time 12 h this star stands near the meridian, about 90 - (40 - 30) = 80 degrees
  // high. The bounds keep the altitude, and the next float above it, inside the range that the
  // question accepts.
  ASSERT_GT(altitude, 70);
  ASSERT_LT(altitude, 89);
  // The smallest float above the altitude: as a minimum it must already turn the star away.
  const float above = std::nextafter(altitude, 100.0f);
  const struct {
    std::string altitude, magnitude;
    bool accepted;
  } cases[] = {
      {exactText(altitude), "6", true},
      {exactText(above), "6", false},
      {"", "5.99", false},
      {"", "6", true},
      {exactText(altitude), "", true},
  };
  for (const auto& c : cases) {
    SearchRig rig(lines({high}));
    rig.startMultiple("STAR", c.altitude, c.magnitude);
    // Queued for the rejected cases too, where no prompt appears and the key isn't needed.
    rig.atPrompt("R");
    rig.search();
    EXPECT_EQ(rig.n.currentObject.kind, c.accepted ? ObjectKind::Catalog : ObjectKind::None)
        << c.altitude << " " << c.magnitude;
    // rfind from position 0 is a test for how the row begins, so the filter text that follows
    // doesn't matter.
    EXPECT_EQ(rig.at(18, 10).rfind("OBJECT STAR NOT FOUND", 0) == 0, !c.accepted);
  }

  // A blank magnitude reads as 0 and passes a limit of 0.
  SearchRig blank(lines({catalogLine("FAINT", "", "", "1", "1", "")}));
  blank.startMultiple("FAINT", "", "0");
  blank.atPrompt("r");
  blank.search();
  EXPECT_EQ(blank.n.currentObject.kind, ObjectKind::Catalog);
  EXPECT_EQ(blank.menuKey, "r");
}

// "M" with a minimum altitude takes the observer's horizon where it stands higher at the
// object's azimuth: an object 60 degrees up in the south passes a minimum of 20 until a
// horizon of 65 degrees stands there; one in the north does not hide it.
TEST(SearchCatalog, MinimumAltitudeOverTheHorizonFile) {
  const std::string south = catalogLine("M31", "", "", "12", "10", " 3");  // 60 up, south
  const struct {
    std::vector<HorizonPoint> horizon;
    bool accepted;
  } cases[] = {{{}, true},
               {{{90, 0}, {180, 65}, {270, 0}}, false},
               {{{0, 65}}, false},
               {{{350, 65}, {10, 65}, {20, 0}, {340, 0}}, true}};
  for (const auto& c : cases) {
    SearchRig rig(lines({south}));
    rig.n.horizon = HorizonProfile(c.horizon);
    rig.startMultiple("M31", "20");
    rig.atPrompt("R");
    rig.search();
    EXPECT_EQ(rig.n.currentObject.kind, c.accepted ? ObjectKind::Catalog : ObjectKind::None)
        << c.horizon.size();
  }
}

TEST(SearchCatalog, ResultPromptRowsAndKeys) {
  SearchRig rig(lines({catalogLine("M31", "", "", "12", "30", " 3")}));  // high in the south
  rig.startMultiple("M3", "10", "6");
  rig.atPrompt("Z");                            // not a prompt key: a beep and the prompt again
  rig.keys.press(extendedKey(SCAN_INSERT), 3);  // Insert acts as R
  rig.search();
  EXPECT_EQ(rig.at(20, 10), "SEARCH PARAMETER 'M3' ,");
  EXPECT_EQ(rig.at(21, 10), "MINIMUM ALTITUDE 10 DEGREES");
  EXPECT_EQ(rig.at(22, 10), "LIMITING MAG =  6");
  EXPECT_EQ(rig.at(23, 10), "TYPE 'R' TO RETURN TO MAIN MENU, 'G' TO GOTO CURRENT OBJECT");
  EXPECT_EQ(rig.at(24, 10), "TYPE 'O' TO ENTER NOTES, 'N' TO FIND NEXT MATCHING OBJECT >");
  // The one beep is for "Z"; Insert is accepted silently and comes back as "R".
  EXPECT_EQ(rig.screen.beeps(), 1);
  EXPECT_EQ(rig.menuKey, "R");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
  EXPECT_EQ(rig.n.currentObject.name1, "M31     ");
  // The panel ran while the prompt waited.
  EXPECT_EQ(rig.at(8, 32, 22), "OBJECT NAME = M31");
}

TEST(SearchCatalog, ResultPromptRunsGoToAndNotesAndComesBack) {
  for (bool extended : {false, true}) {
    SearchRig rig(lines({catalogLine("M31", "", "", "12", "30", " 3")}));
    // With these settings the go-to writes to the serial port, which the check of the sent bytes
    // relies on.
    rig.n.settings.scopeType = 2;
    rig.n.settings.comPort = 1;
    rig.startMultiple("M31");
    // Home acts as G and End as O.
    rig.atPrompt(extended ? extendedKey(SCAN_HOME) : "g");
    rig.atPrompt(extended ? extendedKey(SCAN_END) : "O");
    rig.keys.typeLine("a fine view");
    // An empty line ends the notes, after which the result prompt comes back and takes the "R".
    rig.keys.typeLine("");
    rig.atPrompt("R");
    rig.search();
    EXPECT_EQ(rig.serial.sent.substr(0, 2), "?R") << extended;
    EXPECT_NE(rig.files.files["NXLOG.TXT"].find("a fine view"), std::string::npos) << extended;
    EXPECT_EQ(rig.at(23, 10), "TYPE 'R' TO RETURN TO MAIN MENU, 'G' TO GOTO CURRENT OBJECT");
    EXPECT_EQ(rig.menuKey, "R");
    EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
    EXPECT_EQ(rig.keys.left(), 0u);
  }
}

TEST(SearchCatalog, ResultPromptWithoutFiltersBlanksTheirRows) {
  SearchRig rig(lines({M31}));
  rig.startMultiple("M31");
  rig.atPrompt("R");
  rig.search();
  EXPECT_EQ(rig.at(20, 10), "SEARCH PARAMETER 'M31' ,");
  EXPECT_EQ(rig.at(21, 1), "");
  EXPECT_EQ(rig.at(22, 1), "");
}

TEST(SearchCatalog, NextWalksTheMatchesToTheEnd) {
  // VEGA stands between the two matches, so the first "N" has to step over a line that doesn't
  // match.
  SearchRig rig(lines({M33, catalogLine("VEGA", "", "", "18.6", "38.8"), M31}));
  rig.startMultiple("M3*");
  rig.atPrompt("n");
  rig.atPrompt("N");
  rig.search();
  EXPECT_EQ(rig.at(18, 10), "NO MORE MATCHES FOUND IN CATALOG");
  // The last line examined was accepted, so M31 remains the current object after the catalogue
  // runs out.
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
  EXPECT_EQ(rig.n.currentObject.name1, "M31     ");
  EXPECT_EQ(rig.menuKey, "");
  EXPECT_EQ(rig.screen.beeps(), 0);

  // A later line that matches by name but fails a filter leaves no object.
  SearchRig filtered(lines({M31, catalogLine("M3FAINT", "", "", "1", "1", " 9")}));
  filtered.startMultiple("M3", "", "6");
  filtered.atPrompt("N");
  filtered.search();
  EXPECT_EQ(filtered.at(18, 10), "NO MORE MATCHES FOUND IN CATALOG");
  // The rejected line has already been read into the object, so its name is there while the kind
  // says None. The kind, not the name, tells whether there is an object.
  EXPECT_EQ(filtered.n.currentObject.kind, ObjectKind::None);
  EXPECT_EQ(filtered.n.currentObject.name1, "M3FAINT ");
}

TEST(SearchCatalog, StartResetsTheObjectAndTheEpoch) {
  SearchRig rig(lines({catalogLine("OLD", "", "", "1", "1", "", "1950"), M31}));
  // The epoch ends at 2000, neither this 1900 nor the 1950 of the line passed over. In the second
  // search nothing matches, and the 0 and the blank fields set at the start remain.
  rig.n.settings.catalogEpoch = 1900;
  rig.find("M31");
  EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);  // only matching lines are taken
  SearchRig none(lines({M31}));
  none.n.settings.catalogEpoch = 1900;
  none.find("NONE");
  EXPECT_EQ(none.n.settings.catalogEpoch, 0);
  EXPECT_EQ(none.n.currentObject.name2, "        ");
  EXPECT_EQ(none.n.currentObject.position.decDegreesText, "   ");
}

// ---- bad catalogues ----

TEST(SearchCatalog, BadLinesMatchNothingOrReadAsTheirColumns) {
  std::string binary;
  // 37 is odd, so the low byte runs through all 256 values, 16 times in 4096 bytes; NULs and line
  // feeds are among them.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xff);
  // The control bytes are given with an explicit length of 10, because a plain literal would end
  // at its first NUL.
  const struct {
    const char* what;
    std::string contents;
  } cases[] = {
      {"empty", ""},
      {"control bytes", std::string("\0\0\0\x1b[2J\x07\r\n", 10) + "\t\t\t\r\n"},
      {"a megabyte line", std::string(1 << 20, 'Q') + "\r\n"},
      {"binary", binary},
      {"no line end", "M31"},
  };
  for (const auto& c : cases) {
    // The added line feed closes whatever the contents leave open, so M31 starts a line of its
    // own. It has no line end itself and must still be found as the last line.
    SearchRig rig(c.contents + "\n" + M31);
    rig.find("M31");
    EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog) << c.what;
    SearchRig missing(c.contents);
    missing.find("VEGA");
    EXPECT_EQ(missing.at(18, 10), "OBJECT VEGA NOT FOUND IN CATALOG") << c.what;
  }
}

}  // namespace
}  // namespace noctaris
