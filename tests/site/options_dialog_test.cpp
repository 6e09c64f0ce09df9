#include "site/options_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/constants.h"
#include "mount/telescope_family.h"
#include "screen/screen_refresh.h"
#include "shell/main_menu.h"
#include "site/home_file.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

const char* const EXAMPLE_LINE =
    " .660898       2.133665      8             4             1             1             0 "
    "\r\n";

void answer(TestRig& rig, std::initializer_list<const char*> lines) {
  for (const char* line : lines) rig.keys.typeLine(line);
}

TEST(OptionsDialog, FirstRunAsksEveryQuestionAtItsRowAndSavesNxHom) {
  TestRig rig;
  answer(rig, {"N", "", "37", "52", "122", "15", "8", "1", "1", "YES", "Y"});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.at(12, 1), "         LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ? N");
  EXPECT_EQ(rig.at(13, 1), "");
  EXPECT_EQ(rig.at(14, 1), "         ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED?");
  EXPECT_EQ(rig.at(15, 1), "         ENTER DEGREES OF OBSERVER'S LATITUDE>  0 ? 37");
  EXPECT_EQ(rig.at(16, 1), "         ENTER MINUTES OF LATITUDE>  0 ? 52");
  EXPECT_EQ(rig.at(17, 1),
            "         ENTER DEGREES OF OBSERVER'S LONGITUDE (EAST IS NEG)>  0 ? 122");
  EXPECT_EQ(rig.at(18, 1), "         ENTER MINUTES OF LONGITUDE>  0 ? 15");
  EXPECT_EQ(rig.at(19, 1), "         HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>  0 ? 8");
  // The families added later stand after the first row with room, so no row moves.
  EXPECT_EQ(rig.at(20, 1),
            "         SCOPE TYPE? 0 = NO 'GOTO' TELESCOPE   4 = NEXSTAR+ HC   5 = INDI");
  EXPECT_EQ(rig.at(21, 1),
            "         1 = ORIGINAL CELESTRON NEXSTAR 60/80/114 OR NEXSTAR 4   6 = LX200");
  EXPECT_EQ(rig.at(22, 1), "         2 = CELESTRON NEXSTAR 5 or 8:");
  EXPECT_EQ(rig.at(23, 1),
            "         3 = CELESTRON GPS-8, GPS-11, NEW N60/80/114/N4, OR ULTIMA-2K >  0 ? 1");
  // The save questions are printed on the row below the port question, over each other.
  EXPECT_EQ(rig.at(24, 1), "         USE COM1 =1, COM2 =2, COM3 =3, COM4 =4? >  1 ? 1");
  EXPECT_EQ(rig.at(25, 1), "         SAVE AS NX.HOM:Y/N > ? Y");
  EXPECT_EQ(rig.files.files.at("NX.HOM"), EXAMPLE_LINE);
  EXPECT_EQ(rig.screen.beeps(), 0);
  EXPECT_TRUE(rig.keys.empty());

  // The dialog's text is on black; the rest of the screen keeps the red it was cleared with.
  EXPECT_EQ(rig.screen.cell(15, 10).background, 0);
  EXPECT_EQ(rig.screen.cell(15, 50).background, 0);
  EXPECT_EQ(rig.screen.cell(15, 5).background, 4);
  EXPECT_EQ(rig.screen.cell(15, 70).background, 4);
  EXPECT_EQ(rig.screen.cell(15, 10).foreground, 14);
}

// An INDI mount is reached over the network: no port question, and the stored port is kept
// (it goes back into the home file as it was).
TEST(OptionsDialog, TypeFiveAsksForNoPortAndKeepsTheStoredOne) {
  TestRig rig;
  rig.files.files["NX.HOM"] = EXAMPLE_LINE;
  reloadHomeFile(rig.n);
  rig.n.settings.comPort = 3;
  answer(rig, {"N", "", "", "", "", "", "", "5", "Y", "Y"});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.at(23, 73), " 1 ? 5");
  // No port question on row 24; the save questions asked there are cleared once answered.
  EXPECT_EQ(rig.at(24, 10), "");
  EXPECT_EQ(rig.n.settings.scopeType, 5);
  EXPECT_EQ(rig.n.settings.comPort, 3);
  const std::string saved = rig.files.files.at("NX.HOM");
  EXPECT_EQ(saved.substr(56, 28), " 5             3            ") << saved;
  EXPECT_TRUE(rig.keys.empty());
}

// Type 6 asks for the port as types 1-4 do, unless its mount is on the network (--lx200).
TEST(OptionsDialog, TypeSixAsksForThePortOnlyWithoutANetworkAddress) {
  for (const std::string address : {"", "192.168.0.1"}) {
    TestRig rig;
    rig.files.files["NX.HOM"] = EXAMPLE_LINE;
    reloadHomeFile(rig.n);
    rig.n.lx200Address = address;
    rig.n.settings.comPort = 3;
    if (address.empty()) {
      answer(rig, {"N", "", "", "", "", "", "", "6", "2", "Y", "Y"});
    } else {
      answer(rig, {"N", "", "", "", "", "", "", "6", "Y", "Y"});
    }
    optionsDialog(rig.n);
    EXPECT_EQ(rig.n.settings.scopeType, 6);
    EXPECT_EQ(rig.n.settings.comPort, address.empty() ? 2 : 3) << address;
    EXPECT_EQ(rig.at(24, 10).empty(), !address.empty()) << rig.at(24, 10);
    EXPECT_TRUE(rig.keys.empty());
  }
}

// Every family is offered once, within the 71 columns from column 10, and the question's row
// keeps room for " > 6 ? 6".
TEST(OptionsDialog, ScopeTypeRowsHoldEveryFamilyWithinTheRow) {
  const std::vector<std::string> rows = scopeTypeRows();
  ASSERT_EQ(rows.size(), 4u);
  std::string all;
  for (const std::string& row : rows) {
    EXPECT_LE(row.size(), 71u) << row;
    all += row + "\n";
  }
  EXPECT_LE(rows.back().size() + std::string(" >  6 ? 6").size(), 71u);
  for (const TelescopeFamily& family : telescopeFamilies()) {
    const std::string line = family.dialogLine;
    EXPECT_NE(all.find(line), std::string::npos) << line;
    EXPECT_EQ(all.find(line), all.rfind(line)) << line;
  }
}

// Without a home file the dialog offers the clock's zone as the hours behind GMT, and Enter
// takes it; a zone the dialog would refuse is not offered.
TEST(OptionsDialog, FirstRunOffersTheClocksZone) {
  struct Case {
    double zone;
    const char* offered;
    float kept;
  };
  const Case cases[] = {{-11, "-11", -11}, {-5.5, "-5.5", -5.5f}, {8, " 8", 8}, {-15, " 0", 0}};
  for (const Case& c : cases) {
    TestRig rig;
    rig.clock.zoneHoursBehind = c.zone;
    answer(rig, {"N", "", "1", "", "", "", "", "", "", "N"});
    offerTheClocksZone(rig.n);
    reloadHomeFile(rig.n);  // what start-up does after the offer, without its zone warning
    EXPECT_EQ(rig.at(19, 10),
              std::string("HOURS EARLIER THAN GMT (POS IN WESTERN HEM)> ") + c.offered + " ?")
        << c.zone;
    EXPECT_EQ(rig.n.observerSite.hoursBehindGmt, c.kept) << c.zone;
  }
}

TEST(OptionsDialog, ShowsCurrentValuesWithMinutesRoundedToOneDecimal) {
  TestRig rig;
  rig.files.files["NX.HOM"] = EXAMPLE_LINE;
  reloadHomeFile(rig.n);  // 37 51.9997', 122 15'
  rig.n.observerSite.longitude = angleOf({122, 15.26f});
  rig.n.settings.scopeType = 7;
  rig.n.settings.comPort = 9;
  answer(rig, {"N", "", "", "", "", "", "", "", ""});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.at(15, 10), "ENTER DEGREES OF OBSERVER'S LATITUDE>  37 ?");
  EXPECT_EQ(rig.at(16, 10), "ENTER MINUTES OF LATITUDE>  52 ?");
  EXPECT_EQ(rig.at(18, 10), "ENTER MINUTES OF LONGITUDE>  15.3 ?");
  EXPECT_EQ(rig.at(19, 10), "HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>  8 ?");
  EXPECT_EQ(rig.at(23, 73), " 7 ?");
  // A port out of range is not offered: COM1 is, and Enter takes it. Nothing typed: no
  // save question, nothing written.
  EXPECT_EQ(rig.at(24, 10), "USE COM1 =1, COM2 =2, COM3 =3, COM4 =4? >  1 ?");
  EXPECT_EQ(rig.n.settings.comPort, 1);
  EXPECT_EQ(rig.files.files.at("NX.HOM"), EXAMPLE_LINE);
}

struct RangeCase {
  int question;  // 0 latitude degrees .. 4 hours behind GMT
  const char* typed;
  bool accepted;
  float stored;  // the field afterwards, degrees and minutes as the site's angle splits
};

// Hours behind GMT reach -14 in the east: New Zealand in summer, Tonga and Samoa at GMT+13,
// Kiribati at GMT+14. A latitude of 89.5 degrees and the 5' kept is 89 35'.
TEST(OptionsDialog, SiteAnswersOutsideTheirRangeBeepAndAskAgain) {
  const RangeCase cases[] = {
      {0, "90", false, 5},     {0, "-90", false, 5},    {0, "89.5", true, 89},
      {0, "-89.5", true, -89}, {0, "95", false, 5},     {0, "ABC", false, 5},
      {0, "12abc", true, 12},  {1, "60", false, 5},     {1, "59.99", true, 59.99f},
      {1, "0", true, 0},       {1, "-0.1", false, 5},   {1, "1E999", false, 5},
      {2, "180", true, 180},   {2, "-180", true, -180}, {2, "180.5", false, 5},
      {2, "-181", false, 5},   {3, "60", false, 5},     {3, "59.99", true, 59.99f},
      {4, "12", true, 12},     {4, "-12", true, -12},   {4, "12.5", false, 5},
      {4, "13", false, 5},     {4, "-13", true, -13},   {4, "-14", true, -14},
      {4, "-14.5", false, 5},
  };
  using Field = float (*)(const ObserverSite&);
  const Field fields[] = {[](const ObserverSite& s) { return latitudeOf(s).degrees; },
                          [](const ObserverSite& s) { return latitudeOf(s).minutes; },
                          [](const ObserverSite& s) { return longitudeOf(s).degrees; },
                          [](const ObserverSite& s) { return longitudeOf(s).minutes; },
                          [](const ObserverSite& s) { return s.hoursBehindGmt; }};
  for (const RangeCase& c : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = "old";
    rig.n.observerSite.latitude = rig.n.observerSite.longitude = angleOf({5, 5});
    rig.n.observerSite.hoursBehindGmt = 5;
    rig.keys.typeLine("N");
    rig.keys.typeLine("");
    for (int q = 0; q < 5; ++q) {
      rig.keys.typeLine(q == c.question ? c.typed : "");
      if (q == c.question && !c.accepted) rig.keys.typeLine("");  // asked again: keep it
    }
    answer(rig, {"", "", "N"});
    optionsDialog(rig.n);
    const std::string what = std::to_string(c.question) + " " + c.typed;
    EXPECT_EQ(fields[c.question](rig.n.observerSite), c.stored) << what;
    EXPECT_EQ(rig.screen.beeps(), c.accepted ? 0 : 1) << what;
    EXPECT_TRUE(rig.keys.empty()) << what;
    EXPECT_EQ(rig.files.files.at("NX.HOM"), "old") << what;  // answered N to saving
  }
}

TEST(OptionsDialog, RefusedAnswerIsAskedAgainShowingThePreviousValue) {
  TestRig rig;
  rig.n.observerSite.latitude = 37;
  answer(rig, {"N", "", "95", "", "", "", "", "", "", "", "N"});
  optionsDialog(rig.n);
  // Asked again over the refused question, which it blanks: only the accepted (empty)
  // answer shows.
  EXPECT_EQ(rig.at(15, 10), "ENTER DEGREES OF OBSERVER'S LATITUDE>  37 ?");
  EXPECT_EQ(latitudeOf(rig.n.observerSite).degrees, 37);
  EXPECT_EQ(rig.screen.beeps(), 1);
}

// The degrees carry the sign and the minutes are the magnitude: Sydney is typed as it is
// written (33 52' S, 151 13' E), and "-0" gives a site within a degree south or east.
TEST(OptionsDialog, TypedSiteGivesRadiansWithTheSignOfTheDegrees) {
  struct Case {
    const char *latDegrees, *latMinutes, *lonDegrees, *lonMinutes;
    double latitude, longitude;       // degrees, north and west positive
    const char *latShown, *lonShown;  // panel rows 3 and 4 from column 32
  };
  const Case cases[] = {
      {"-33", "52", "-151", "13", -(33 + 52 / 60.0), -(151 + 13 / 60.0),
       "LATITUDE  =  -33\xF8  52.0'", "LONGITUDE = -151\xF8  13.0'"},
      {"-0", "30", "-0", "30", -0.5, -0.5, "LATITUDE  =   -0\xF8  30.0'",
       "LONGITUDE =   -0\xF8  30.0'"},
      {"0", "30", "0", "30", 0.5, 0.5, "LATITUDE  =    0\xF8  30.0'",
       "LONGITUDE =    0\xF8  30.0'"},
      {"-34", "8", "18", "25", -(34 + 8 / 60.0), 18 + 25 / 60.0, "LATITUDE  =  -34\xF8   8.0'",
       "LONGITUDE =   18\xF8  25.0'"},
  };
  for (const Case& c : cases) {
    TestRig rig;
    answer(rig, {"N", "2", c.latDegrees, c.latMinutes, c.lonDegrees, c.lonMinutes, "-2", "", "",
                 "Y", "Y"});
    optionsDialog(rig.n);
    const ObserverSite& site = rig.n.observerSite;
    const std::string what = std::string(c.latDegrees) + " " + c.lonDegrees;
    EXPECT_FLOAT_EQ(site.latitudeRadians, static_cast<float>(c.latitude / DEG_PER_RAD)) << what;
    EXPECT_FLOAT_EQ(site.longitudeRadians, static_cast<float>(c.longitude / DEG_PER_RAD)) << what;
    // Read back: the same degrees and minutes, and the panel shows them so.
    TestRig back;
    back.files.files["NX.HOM"] = rig.files.files.at("NX.HOM");
    reloadHomeFile(back.n);
    // To the float's precision of the radians (2.4e-7 rad at 151 degrees).
    EXPECT_NEAR(angleOf(latitudeOf(back.n.observerSite)), c.latitude, 2e-5) << what;
    EXPECT_NEAR(angleOf(longitudeOf(back.n.observerSite)), c.longitude, 2e-5) << what;
    EXPECT_EQ(back.n.observerSite.hoursBehindGmt, -2) << what;
    drawScreen(back.n);
    EXPECT_EQ(back.at(3, 32, 27), c.latShown) << what;
    EXPECT_EQ(back.at(4, 32, 27), c.lonShown) << what;
  }
}

// The questions offer the angle as the panel shows it. Enter at both of an angle's questions
// keeps it exactly (its unrounded minutes); once one is typed, Enter at the other takes the
// value it offered.
TEST(OptionsDialog, AngleQuestionsOfferTheShownFormAndEnterTakesIt) {
  // 40 0' and 33 52' S saved as radians come back as 39 59.9999' or 40 0.0001', -33 51.9999'.
  const auto north40 = static_cast<float>(40 / 57.29578);
  const auto sydney = static_cast<float>(-(33 + 52 / 60.0) / 57.29578);
  struct Case {
    const char* what;
    std::vector<const char*> site;  // answers to the four angle questions
    double latitude, longitude;     // degrees after the dialog
    bool exact;                     // the radians are those read
  };
  const Case cases[] = {
      {"Enter everywhere", {"", "", "", ""}, 40, -(33 + 52 / 60.0), true},
      {"degrees typed, Enter for the minutes", {"41", "", "-34", ""}, 41, -(34 + 52 / 60.0), false},
      {"Enter for the degrees, minutes typed", {"", "30", "", "15"}, 40.5, -33.25, false},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.n.observerSite.latitudeRadians = north40;
    rig.n.observerSite.longitudeRadians = sydney;
    rig.files.files["NX.HOM"] = homeFileLine(rig.n);
    reloadHomeFile(rig.n);
    const ObserverSite read = rig.n.observerSite;
    answer(rig, {"N", ""});
    for (const char* a : c.site) rig.keys.typeLine(a);
    answer(rig, {"", "", "", "N"});
    optionsDialog(rig.n);
    EXPECT_EQ(rig.at(15, 10), std::string("ENTER DEGREES OF OBSERVER'S LATITUDE>  40 ?") +
                                  (c.site[0][0] ? " " : "") + c.site[0])
        << c.what;
    EXPECT_EQ(rig.at(16, 10, 30).substr(0, 29), "ENTER MINUTES OF LATITUDE>  0") << c.what;
    EXPECT_EQ(rig.at(17, 10).substr(0, 58),
              "ENTER DEGREES OF OBSERVER'S LONGITUDE (EAST IS NEG)> -33 ?")
        << c.what;
    EXPECT_EQ(rig.at(18, 10).substr(0, 33), "ENTER MINUTES OF LONGITUDE>  52 ?") << c.what;
    const ObserverSite& site = rig.n.observerSite;
    if (c.exact) {
      EXPECT_EQ(site.latitudeRadians, read.latitudeRadians) << c.what;
      EXPECT_EQ(site.longitudeRadians, read.longitudeRadians) << c.what;
    } else {
      EXPECT_NEAR(angleOf(latitudeOf(site)), c.latitude, 1e-6) << c.what;
      EXPECT_NEAR(angleOf(longitudeOf(site)), c.longitude, 1e-6) << c.what;
    }
  }
}

TEST(OptionsDialog, BackgroundQuestionFollowsTheColour) {
  struct Case {
    float before;
    const char* typed;
    float after;
    const char* question;
    bool saveAsked;
  };
  const Case cases[] = {
      {4, "2", 0, "ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED?", true},
      {4, "1", 4, "ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED?", true},  // still a change
      {4, "3", 8, "ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED?", true},
      {0, "1", 4, "ENTER 1 FOR RED BACKGROUND, 3 FOR NIGHT RED?", true},
      {0, "3", 8, "ENTER 1 FOR RED BACKGROUND, 3 FOR NIGHT RED?", true},
      {0, "4", 0, "ENTER 1 FOR RED BACKGROUND, 3 FOR NIGHT RED?", false},
      {8, "1", 4, "ENTER 1 FOR RED BACKGROUND, 2 FOR BLACK BACKGROUND?", true},
      {8, "2", 0, "ENTER 1 FOR RED BACKGROUND, 2 FOR BLACK BACKGROUND?", true},
      {8, "", 8, "ENTER 1 FOR RED BACKGROUND, 2 FOR BLACK BACKGROUND?", false},
      // Any other value is red: those the program never wrote, and a night value off by a
      // rounding.
      {7, "", 4, "ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED?", false},
      {8.5f, "", 4, "ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED?", false},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.n.settings.backgroundColor = c.before;
    answer(rig, {"N", c.typed, "", "", "", "", "", "", ""});
    if (c.saveAsked) rig.keys.typeLine("n");
    optionsDialog(rig.n);
    std::string shown = std::string(c.question) + " " + c.typed;
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(rig.at(14, 10), shown) << c.typed;
    EXPECT_EQ(rig.n.settings.backgroundColor, c.after) << c.typed;
    EXPECT_TRUE(rig.keys.empty()) << c.typed;
    EXPECT_EQ(rig.at(25, 10).substr(0, 4), c.saveAsked ? "SAVE" : "") << c.typed;
  }
}

// The scope type is stored as typed (the GO-TO command reports an unknown one). The port
// question offers the port in use, or 1 when none of 1 to 4 is set, and Enter takes it (not
// a change: nothing is saved for it); text and ports other than 1 to 4 are refused and asked
// again.
TEST(OptionsDialog, ScopeTypeIsStoredAsTypedAndThePortIsOneToFour) {
  struct Case {
    const char* scope;
    int16_t portBefore;
    std::vector<const char*> ports;  // the answers to the port question, in turn
    int16_t scopeType, comPort;
    bool changed;
  };
  const Case cases[] = {
      {"7", 2, {"9", "1"}, 7, 1, true},
      {"2.5", 2, {"3.5"}, 2, 4, true},
      {"", 2, {""}, 3, 2, false},
      {"", 2, {"0", ""}, 3, 2, true},
      {"", 2, {"COM1", "abc", "Y", "3"}, 3, 3, true},
      {"", 2, {"4.6", "0.4", "1.4"}, 3, 1, true},
      {"X", 2, {""}, 0, 2, true},
      {"1E9", 2, {"-1E9", "-32768", "5", ""}, 32767, 2, true},
      // A first run, or a home file's port out of range: 1 is offered and Enter takes it.
      {"", 0, {""}, 3, 1, false},
      {"", 9, {""}, 3, 1, false},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.n.settings.scopeType = 3;
    rig.n.settings.comPort = c.portBefore;
    answer(rig, {"N", "", "", "", "", "", "", c.scope});
    for (const char* port : c.ports) rig.keys.typeLine(port);
    if (c.changed) answer(rig, {"Y", "Y"});
    optionsDialog(rig.n);
    const std::string what = std::string(c.scope) + " / " + c.ports.front();
    EXPECT_EQ(rig.n.settings.scopeType, c.scopeType) << what;
    EXPECT_EQ(rig.n.settings.comPort, c.comPort) << what;
    EXPECT_EQ(rig.screen.beeps(), static_cast<int>(c.ports.size()) - 1) << what;
    EXPECT_EQ(rig.files.files.count("NX.HOM"), c.changed ? 1u : 0u) << what;
    EXPECT_TRUE(rig.keys.empty()) << what;
  }
}

// A scope type answer longer than its row has room for stays on the row: the keys past its
// end beep, and nothing wraps onto the port question's row.
TEST(OptionsDialog, ALongScopeTypeAnswerStaysOnItsRow) {
  TestRig rig;
  rig.n.settings.scopeType = 3;
  answer(rig, {"N", "", "", "", "", "", "", "-12345", "", "Y", "Y"});
  optionsDialog(rig.n);
  const std::string row23 = rig.at(23, 1);
  EXPECT_EQ(row23.substr(row23.size() - 5), "? -12") << row23;
  EXPECT_EQ(row23.size(), 80u);
  EXPECT_EQ(rig.screen.beeps(), 3);
  EXPECT_EQ(rig.n.settings.scopeType, -12);
  EXPECT_EQ(rig.at(24, 10), "USE COM1 =1, COM2 =2, COM3 =3, COM4 =4? >  1 ?");
  EXPECT_TRUE(rig.keys.empty());
}

TEST(OptionsDialog, OnlyAWholeYLoadsAnotherHomeFile) {
  TestRig rig;
  rig.files.files["OTHER.HOM"] = EXAMPLE_LINE;
  rig.n.lastLoggedName = "M31";
  answer(rig, {"YES", "", "", "", "", "", "", "", ""});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.at(13, 1), "");
  EXPECT_EQ(rig.n.lastLoggedName, "M31");
  EXPECT_EQ(rig.n.observerSite.hoursBehindGmt, 0);

  answer(rig, {"y", "other.hom", "", "", "", "", "", "", "", ""});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.at(13, 10), "ENTER NAME OF HOME FILE TO OPEN - LAST=NX.HOM");
  EXPECT_EQ(rig.at(14, 10).substr(0, 28), "ENTER 2 FOR BLACK BACKGROUND");  // red

  EXPECT_EQ(rig.n.settings.homeFileName, "other.hom");
  EXPECT_FALSE(rig.n.logHeaderWritten);
  EXPECT_FALSE(rig.n.lastLoggedName);
  EXPECT_EQ(rig.n.observerSite.hoursBehindGmt, 8);
  EXPECT_EQ(latitudeOf(rig.n.observerSite).degrees, 37);
  EXPECT_TRUE(rig.keys.empty());
}

TEST(OptionsDialog, FailedLoadRestartsAtTheFirstQuestionKeepingTheName) {
  TestRig rig;
  rig.files.files["BAD.HOM"] = "1 2 3\r\n";
  answer(rig, {"Y", "MISSING.HOM", "Y", "BAD.HOM", "N", "", "", "", "", "", "", "", ""});
  // What each failed load showed during its message pause.
  std::vector<std::string> shown;
  rig.clock.whileSleeping = [&] {
    const std::string rows = rig.at(13, 10) + "|" + rig.at(14, 10);
    if (shown.empty() || shown.back() != rows) shown.push_back(rows);
  };
  optionsDialog(rig.n);
  EXPECT_EQ(rig.n.settings.homeFileName, "BAD.HOM");
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "ENTER NAME OF HOME FILE TO OPEN - LAST=NX.HOM|UNABLE TO READ HOME FILE "
                       "MISSING.HOM",
                       "ENTER NAME OF HOME FILE TO OPEN - LAST=MISSING.HOM|BAD.HOM IS NOT A HOME "
                       "FILE: 3 OF 7 NUMBERS"}));
  // The restarted dialog shows nothing of the failed load.
  EXPECT_EQ(rig.at(13, 10), "");
  EXPECT_EQ(rig.at(14, 10), "ENTER 2 FOR BLACK BACKGROUND, 3 FOR NIGHT RED?");
  EXPECT_EQ(rig.at(12, 10), "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ? N");
  EXPECT_EQ(rig.n.observerSite.hoursBehindGmt, 0);  // nothing loaded from the short file
  EXPECT_EQ(rig.screen.beeps(), 2);                 // one for each file that could not be read
  EXPECT_TRUE(rig.keys.empty());
}

// A home file that cannot be loaded or saved: a beep and the message with the name on the
// row of the question, a pause, then the first question again.
TEST(OptionsDialog, UnreadableOrUnsavedHomeFileIsReportedThenTheDialogRestarts) {
  struct Case {
    const char* what;
    std::vector<const char*> answers;
    bool failSave;
    int row;
    const char* message;
  };
  const Case cases[] = {
      {"missing", {"Y", "MISSING.HOM"}, false, 14, "UNABLE TO READ HOME FILE MISSING.HOM"},
      {"too short", {"Y", "BAD.HOM"}, false, 14, "BAD.HOM IS NOT A HOME FILE: 3 OF 7 NUMBERS"},
      {"empty name", {"Y", ""}, false, 14, "UNABLE TO READ HOME FILE"},
      {"save refused",
       {"N", "", "10", "", "", "", "", "", "", "Y", "N", "A.HOM"},
       true,
       25,
       "UNABLE TO SAVE HOME FILE A.HOM"},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.files.files["BAD.HOM"] = "1 2 3\r\n";
    rig.files.failReplace = c.failSave;
    for (const char* line : c.answers) rig.keys.typeLine(line);
    std::string shown;  // the message's row during the pause
    rig.clock.whileSleeping = [&] { shown = rig.at(c.row, 1); };
    // The script ends at the first question of the restarted dialog.
    EXPECT_THROW(optionsDialog(rig.n), testing::ScriptExhausted) << c.what;
    EXPECT_EQ(shown, std::string(9, ' ') + c.message) << c.what;
    // Gone with every other question once the dialog restarts, the scope types' list too.
    for (int row = 13; row <= 25; ++row) EXPECT_EQ(rig.at(row, 1), "") << c.what << " " << row;
    EXPECT_EQ(rig.at(12, 10), "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?") << c.what;
    EXPECT_EQ(rig.screen.beeps(), 1) << c.what;
    EXPECT_GE(rig.clock.elapsedMillis(), 4000) << c.what;  // the message pause
  }
}

TEST(OptionsDialog, EmptyAnswerToSaveAsAsksANameAndAnEmptyNameRestarts) {
  TestRig rig;
  answer(rig, {"N", "", "10", "", "", "", "", "", "", "Y", "", ""});
  // Restarted at the first question: this pass changes nothing.
  answer(rig, {"N", "", "", "", "", "", "", "", ""});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.n.settings.homeFileName, "");
  EXPECT_EQ(latitudeOf(rig.n.observerSite).degrees, 10);
  EXPECT_TRUE(rig.files.files.empty());
  EXPECT_TRUE(rig.keys.empty());
  EXPECT_EQ(rig.at(24, 10), "USE COM1 =1, COM2 =2, COM3 =3, COM4 =4? >  1 ?");
}

TEST(OptionsDialog, SaveUnderANewName) {
  TestRig rig;
  answer(rig, {"N", "1", "", "", "", "", "", "", "", "yes please", "no", "SITE2.HOM"});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.n.settings.homeFileName, "SITE2.HOM");
  EXPECT_EQ(rig.files.files.at("SITE2.HOM").substr(0, 14), " 0            ");
  EXPECT_EQ(rig.files.files.count("NX.HOM"), 0u);
}

TEST(OptionsDialog, FailedSaveKeepsTheOldFileAndRestarts) {
  TestRig rig;
  rig.files.files["NX.HOM"] = EXAMPLE_LINE;
  rig.files.failReplace = true;
  answer(rig, {"N", "2", "", "", "", "", "", "", "", "Y", "Y"});
  answer(rig, {"N", "", "", "", "", "", "", "", ""});
  optionsDialog(rig.n);
  EXPECT_EQ(rig.files.files.at("NX.HOM"), EXAMPLE_LINE);
  EXPECT_TRUE(rig.keys.empty());
  EXPECT_EQ(rig.n.settings.backgroundColor, 0);  // kept in memory for this run
}

}  // namespace
}  // namespace noctaris
