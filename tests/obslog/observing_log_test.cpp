#include "obslog/observing_log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_platform.h"
#include "support/position_checks.h"

namespace noctaris {
namespace {

using namespace std::string_literals;
using testing::TestRig;

const std::string HEADER =
    "OBSERVING NOTES WRITTEN 01-01-2000 STARTING 12:00:00 LOCAL TIME, GMT= 20:00:00\r\n"
    "LOCATION FILE: NX.HOM LAT= 37 \xF8 22.5 ' LONG= 122 \xF8 5.3 ' GOTO SCOPE= 3 \r\n"
    "  \r\n";
const std::string M31_LINE =
    "M31       NGC224    ANDROMED ALTITUDE= 45.3 \xF8  MAG= 3.4  LOCAL TIME=12:00:00\r\n";

// M31 at an apparent altitude of about 45.26 degrees: the site is put at the pole, where the
// altitude is the declination, so the panel's own conversion gives the same value.
void selectM31(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  o.kind = ObjectKind::Catalog;
  o.bodyNumber = 99;
  o.name1 = "M31     ";
  o.name2 = "NGC224  ";
  o.name3 = "ANDROMED";
  o.magnitude = 3.4f;
  o.position = testing::typedPosition(0, 42.7f, " 45", 14.6f);
  o.altitude = 45.26f;
}

struct LogRig : TestRig {
  LogRig() {
    ObserverSite& s = n.observerSite;
    s.latitude = angleOf({37, 22.5f});
    s.longitude = angleOf({122, 5.3f});
    s.latitudeRadians = 1.5707963f;
    s.hoursBehindGmt = 8;
    clock.zoneHoursBehind = 8;  // the machine keeps the site's zone: local 12:00 is 20:00 GMT
    n.settings.scopeType = 3;
  }
  const std::string& log() { return files.files["NXLOG.TXT"]; }
};

TEST(EnterObservingNotes, FirstNotesForAnObjectWriteHeaderObjectLineAndNotesAsTyped) {
  LogRig rig;
  selectM31(rig.n);
  rig.keys.typeLine("  faint, \"diffuse\" core");
  rig.keys.typeLine("M32 seen");
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  EXPECT_EQ(rig.log(), HEADER + M31_LINE + "  faint, \"diffuse\" core\r\nM32 seen\r\n\r\n");
  EXPECT_EQ(rig.n.lastLoggedName, "M31     ");
  // The same on the screen, from row 16.
  EXPECT_EQ(rig.at(16, 1),
            "OBSERVING NOTES WRITTEN 01-01-2000 STARTING 12:00:00 LOCAL TIME, GMT= 20:00:00");
  EXPECT_EQ(rig.at(17, 1),
            "LOCATION FILE: NX.HOM LAT= 37 \xF8 22.5 ' LONG= 122 \xF8 5.3 ' GOTO "
            "SCOPE= 3");
  EXPECT_EQ(rig.at(18, 1), "");
  EXPECT_EQ(rig.at(19, 1), M31_LINE.substr(0, M31_LINE.size() - 2));
  EXPECT_EQ(rig.at(20, 1), "");
  EXPECT_EQ(rig.at(21, 1), "INPUT TEXT - BLANK LINE EXITS >");
  EXPECT_EQ(rig.at(22, 1), ">   faint, \"diffuse\" core");
  EXPECT_EQ(rig.at(23, 1), "> M32 seen");
  EXPECT_EQ(rig.at(24, 1), ">");
  EXPECT_EQ(rig.screen.beeps(), 0);
}

// The header shows the site as the panel does: the degrees with the sign ("-0" under a
// degree), the minutes of the magnitude, 60.0 carried into the next degree.
TEST(EnterObservingNotes, HeaderShowsTheSiteWithTheSignOnTheDegrees) {
  struct Case {
    DegreesMinutes latitude, longitude;
    const char* line2;
  };
  const Case cases[] = {
      {{-33, 51.99994f, true},
       {-151, 13.00002f, true},
       "LOCATION FILE: NX.HOM LAT=-33 \xF8 52 ' LONG=-151 \xF8 13 ' GOTO SCOPE= 3 \r\n"},
      {{0, 30, true},
       {0, 13.2f, false},
       "LOCATION FILE: NX.HOM LAT=-0 \xF8 30 ' LONG= 0 \xF8 13.2 ' GOTO SCOPE= 3 \r\n"},
      {{39, 59.9998f, false},
       {-117, 59.97f, true},
       "LOCATION FILE: NX.HOM LAT= 40 \xF8 0 ' LONG=-118 \xF8 0 ' GOTO SCOPE= 3 \r\n"},
  };
  for (const Case& c : cases) {
    LogRig rig;
    setLatitude(rig.n.observerSite, c.latitude);
    setLongitude(rig.n.observerSite, c.longitude);
    selectM31(rig.n);
    rig.keys.typeLine("");
    enterObservingNotes(rig.n);
    const std::string& log = rig.log();
    const size_t start = log.find("LOCATION FILE:");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(log.substr(start, log.find('\n', start) + 1 - start), c.line2);
  }
}

TEST(EnterObservingNotes, LaterNotesWriteOnlyWhatIsNew) {
  LogRig rig;
  selectM31(rig.n);
  rig.keys.typeLine("first");
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  // The same object again: notes only.
  rig.keys.typeLine("second");
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  EXPECT_EQ(rig.log(), HEADER + M31_LINE + "first\r\n\r\nsecond\r\n\r\n");
  EXPECT_EQ(rig.at(16, 1), "INPUT TEXT - BLANK LINE EXITS >");

  // Another object: its line, then the notes; a typed position has no magnitude, whatever
  // the last catalogue object left behind: the field is blank, not 0.
  CurrentObject& o = rig.n.currentObject;
  o.kind = ObjectKind::Typed;
  o.name1 = "MY STAR";
  o.name2 = "";
  o.name3 = "";
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  const std::string typedLine = "MY STAR     ALTITUDE= 45.3 \xF8  MAG=    LOCAL TIME=12:00:00\r\n";
  EXPECT_EQ(rig.log(), HEADER + M31_LINE + "first\r\n\r\nsecond\r\n\r\n" + typedLine + "\r\n");

  // After another home file is loaded the header comes again.
  rig.n.logHeaderWritten = false;
  rig.n.lastLoggedName.reset();
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  EXPECT_EQ(rig.log().substr(rig.log().size() - HEADER.size() - typedLine.size() - 2),
            HEADER + typedLine + "\r\n");
}

// Whether the header is written is a flag of its own, so no first name can pass for it: two
// blanks get their object line after the header, an empty name does not bring the header back.
TEST(EnterObservingNotes, AnyFirstNameGetsItsLineAndTheHeaderComesOnce) {
  for (const char* name : {"  ", ""}) {
    LogRig rig;
    selectM31(rig.n);
    rig.n.currentObject.name1 = name;
    std::string line = M31_LINE;
    line.replace(0, 8, name);
    for (int time = 0; time < 2; ++time) {
      rig.keys.typeLine("");
      enterObservingNotes(rig.n);
    }
    EXPECT_EQ(rig.log(), HEADER + line + "\r\n\r\n") << "'" << name << "'";
    EXPECT_EQ(rig.n.lastLoggedName, name);
  }
}

// A catalogue object whose line gives 99 has no magnitude known: the field is blank.
TEST(EnterObservingNotes, AMagnitudeOf99IsLoggedBlank) {
  LogRig rig;
  selectM31(rig.n);
  rig.n.currentObject.magnitude = 99;
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  EXPECT_EQ(rig.log(), HEADER +
                           "M31       NGC224    ANDROMED ALTITUDE= 45.3 \xF8  MAG=    LOCAL "
                           "TIME=12:00:00\r\n\r\n");
}

TEST(EnterObservingNotes, WithoutAnObjectAskedToConfirm) {
  for (const char* answer : {"y", "Yes", "no", "", "N"}) {
    LogRig rig;
    rig.files.files["NXLOG.TXT"] = "old\r\n";
    rig.keys.typeLine(answer);
    const bool yes = answer[0] == 'y' || answer[0] == 'Y';
    if (yes) {
      rig.keys.typeLine("clouds");
      rig.keys.typeLine("");
    }
    enterObservingNotes(rig.n);
    EXPECT_EQ(rig.at(15, 10), "YOU HAVE NO OBJECT NOW") << answer;
    if (yes) {
      // The notes start at row 16, column 1, over the question.
      EXPECT_EQ(rig.at(16, 1), "INPUT TEXT - BLANK LINE EXITS >NTER NOTES (Y/N) ? "s + answer);
      EXPECT_EQ(rig.at(17, 1), "> clouds");
    } else {
      EXPECT_EQ(rig.row(16).substr(9, 41), "CONFIRM INTENTION TO ENTER NOTES (Y/N) ? ") << answer;
    }
    EXPECT_EQ(rig.screen.beeps(), 1) << answer;
    // Notes only: no header, no object line, lastLoggedName as it was.
    EXPECT_EQ(rig.log(), yes ? "old\r\nclouds\r\n\r\n" : "old\r\n") << answer;
    EXPECT_FALSE(rig.n.logHeaderWritten) << answer;
    EXPECT_FALSE(rig.n.lastLoggedName) << answer;
  }
  // Not even opened (so not created) when the answer is no.
  LogRig rig;
  rig.keys.typeLine("n");
  enterObservingNotes(rig.n);
  EXPECT_EQ(rig.files.files.count("NXLOG.TXT"), 0u);
}

TEST(EnterObservingNotes, AppendsOverTheEndOfFileMarksThatEndTheLog) {
  const struct {
    std::string before, kept;
  } cases[] = {
      {"old\r\n\x1a", "old\r\n"},
      {"old\r\n\x1a\x1a", "old\r\n"},
      // A mark with text after it is data: the notes after it stay.
      {"OLD\r\n\x1alater notes\r\n", "OLD\r\n\x1alater notes\r\n"},
      {"old\r\n\x1a\x1a junk", "old\r\n\x1a\x1a junk\r\n"},
      // A last line left without its end gets one first.
      {"\x1a" + std::string(256, 'a'), "\x1a" + std::string(256, 'a') + "\r\n"},
      {std::string(300, 'a') + "\x1a", std::string(300, 'a') + "\r\n"},
  };
  for (const auto& c : cases) {
    LogRig rig;
    rig.files.files["nxlog.txt"] = c.before;  // found whatever its letter case
    rig.keys.typeLine("y");
    rig.keys.typeLine("");
    enterObservingNotes(rig.n);
    EXPECT_EQ(rig.files.files.size(), 1u);
    EXPECT_EQ(rig.files.files["nxlog.txt"], c.kept + "\r\n");
  }
}

TEST(EnterObservingNotes, ALogThatCannotBeWrittenSaysSoAndPauses) {
  LogRig rig;
  selectM31(rig.n);
  rig.files.failOpenAppend = true;
  enterObservingNotes(rig.n);
  EXPECT_EQ(rig.at(21, 10), "CAN'T WRITE TO OBSERVING LOG NXLOG.TXT");
  EXPECT_EQ(rig.screen.beeps(), 1);
  EXPECT_GE(rig.clock.elapsedMillis(), 4000);
  // Nothing was written, so the next notes still start with the header.
  EXPECT_FALSE(rig.n.logHeaderWritten);
  EXPECT_FALSE(rig.n.lastLoggedName);
}

TEST(EnterObservingNotes, AFullDiskAfterManyNotesSaysSoOnARowOfItsOwn) {
  for (int notes : {2, 8, 20}) {
    const std::string last = "NOTE " + std::to_string(notes) + "\r\n";
    size_t whole = 0;  // the log's size when every note gets in
    {
      LogRig rig;
      selectM31(rig.n);
      for (int i = 1; i <= notes; ++i) rig.keys.typeLine("NOTE " + std::to_string(i));
      rig.keys.typeLine("");
      enterObservingNotes(rig.n);
      whole = rig.log().size();
    }
    LogRig rig;
    selectM31(rig.n);
    for (int i = 1; i <= notes; ++i) rig.keys.typeLine("NOTE " + std::to_string(i));
    // The disk fills up at the last note.
    rig.files.failWriteAfterBytes = static_cast<long long>(whole - 2 - last.size());
    enterObservingNotes(rig.n);
    int row = 0;
    for (int r = 1; r <= 25; ++r) {
      if (rig.screen.rowText(r).find("CAN'T WRITE") != std::string::npos) row = r;
    }
    ASSERT_GT(row, 0) << notes;
    EXPECT_EQ(rig.at(row, 1), "         CAN'T WRITE TO OBSERVING LOG NXLOG.TXT") << notes;
    // The note shown last is whole on the row above.
    EXPECT_EQ(rig.at(row - 1, 1).substr(0, 7), "> NOTE ") << notes << rig.screen.text();
  }
}

TEST(EnterObservingNotes, AWriteThatFailsKeepsTheLinesAlreadyWritten) {
  LogRig rig;
  selectM31(rig.n);
  rig.files.files["NXLOG.TXT"] = "earlier\r\n";
  // The header goes in whole; the object line meets a full disk and leaves none of itself.
  rig.files.failWriteAfterBytes = static_cast<long long>(HEADER.size()) + 10;
  enterObservingNotes(rig.n);
  EXPECT_EQ(rig.log(), "earlier\r\n" + HEADER);
  EXPECT_EQ(rig.at(21, 10), "CAN'T WRITE TO OBSERVING LOG NXLOG.TXT");
  EXPECT_GE(rig.clock.elapsedMillis(), 4000);
  // The object line is tried again next time.
  EXPECT_TRUE(rig.n.logHeaderWritten);
  EXPECT_FALSE(rig.n.lastLoggedName);
  rig.files.failWriteAfterBytes = -1;
  rig.keys.typeLine("");
  enterObservingNotes(rig.n);
  // Written after the 5-second pause.
  std::string later = M31_LINE;
  later.replace(later.find("12:00:00"), 8, "12:00:05");
  EXPECT_EQ(rig.log(), "earlier\r\n" + HEADER + later + "\r\n");
}

TEST(EnterObservingNotes, AFailureWhileTypingNotesStopsAtOnce) {
  LogRig rig;
  rig.n.currentObject.kind = ObjectKind::None;
  rig.files.files["NXLOG.TXT"] = "";
  rig.files.failWriteAfterBytes = 8;
  rig.keys.typeLine("y");
  rig.keys.typeLine("one");    // 5 bytes with CR LF
  rig.keys.typeLine("two");    // fails, and leaves none of itself
  enterObservingNotes(rig.n);  // no further line is asked for: the script is used up
  EXPECT_EQ(rig.log(), "one\r\n");
  EXPECT_EQ(rig.at(21, 10), "CAN'T WRITE TO OBSERVING LOG NXLOG.TXT");
}

}  // namespace
}  // namespace noctaris
