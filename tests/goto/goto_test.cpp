/*
 * Checks GO-TO from the arithmetic of one count up to the whole command on a fake screen, clock,
 * keyboard and serial port. The first tests fix how a position becomes 16-bit counts and how each
 * scope type lays those out as bytes, and the next fix the order in which a request is refused.
 * The rest run gotoCurrentObject on a fresh GoToRig and then read what it left behind: bytes sent,
 * screen rows, beeps and elapsed time. Messages rubbed out again before the call returns are
 * caught by a clock that notes row 15 at each sleep.
 */
#include "goto/goto.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "mount/celestron_command.h"
#include "mount/telescope_family.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using namespace std::string_literals;

struct Position {
  // The sign has its own field because zero degrees cannot carry one: 0, 30, -1 is half a degree
  // south, and 0, 30, 1 half a degree north.
  float raHours, raMinutes, decDegrees, decMinutes, decSign;
};

// Body number 99 keeps the object clear of the Sun's filter question. The altitude is not set
// here, so a test that gets past the other checks must set it to match the position.
CurrentObject objectAt(const Position& p) {
  CurrentObject o;
  o.kind = ObjectKind::Catalog;
  o.bodyNumber = 99;
  o.position.raHours = p.raHours;
  o.position.raMinutes = p.raMinutes;
  o.position.decDegrees = p.decDegrees;
  o.position.decMinutes = p.decMinutes;
  o.position.decSign = p.decSign;
  return o;
}

// ---- counts and bytes ----

struct CommandCase {
  Position position;
  int scopeType;
  // A std::string rather than a C string, since the sequences of types 1 and 2 hold zero bytes in
  // the middle.
  std::string bytes;
};

class GoToBytes : public ::testing::TestWithParam<CommandCase> {};

TEST_P(GoToBytes, AreExactlyTheFamilysSequence) {
  const CommandCase& c = GetParam();
  const CurrentObject o = objectAt(c.position);
  const std::string sent =
      goToCommand(c.scopeType, positionCount(rightAscensionCountValue(o.position)),
                  positionCount(declinationCountValue(o.position)));
  EXPECT_EQ(sent, c.bytes);
}

// A full turn is 65536 counts, so 45 degrees is 8192, or hex 2000. Type 1 sends each count as high
// byte, low byte and a zero byte, type 2 sends the two bytes alone, and type 3 sends four
// upper-case hex digits with a comma between the angles. The s suffix on the binary literals is
// needed: without it the string would end at its first zero byte.
INSTANTIATE_TEST_SUITE_P(Families, GoToBytes,
                         ::testing::Values(
                             // 0h 0m, +0 0'
                             CommandCase{{0, 0, 0, 0, 1}, 1, "R\0\0\0\0\0\0"s},
                             CommandCase{{0, 0, 0, 0, 1}, 2, "R\0\0\0\0"s},
                             CommandCase{{0, 0, 0, 0, 1}, 3, "R0000,0000"},
                             // 12h 0m, +45 0': counts 32768 and 8192
                             CommandCase{{12, 0, 45, 0, 1}, 1, "R\x80\0\0\x20\0\0"s},
                             CommandCase{{12, 0, 45, 0, 1}, 2, "R\x80\0\x20\0"s},
                             CommandCase{{12, 0, 45, 0, 1}, 3, "R8000,2000"},
                             // 6h 0m: 16384; -30 0': 60075
                             CommandCase{{6, 0, -30, 0, 1}, 2, "R\x40\0\xEA\xAB"s},
                             CommandCase{{6, 0, -30, 0, 1}, 3, "R4000,EAAB"},
                             CommandCase{{6, 0, -30, 0, 1}, 1, "R\x40\0\0\xEA\xAB\0"s},
                             // -0 30' (sign -1) is south: 65445; +0 30' is north: 91
                             CommandCase{{0, 0, 0, 30, -1}, 2, "R\0\0\xFF\xA5"s},
                             CommandCase{{0, 0, 0, 30, 1}, 3, "R0000,005B"},
                             // 23h 59.99m comes round to 0
                             CommandCase{{23, 59.99f, 0, 0, 1}, 2, "R\0\0\0\0"s},
                             // a sign left at 0 counts as north
                             CommandCase{{0, 0, 10, 0, 0}, 3, "R0000,071C"}));

// The factor is a hair under 65536 / 24 counts an hour, so 6h falls just short of 16384. Southern
// declinations are counted down from a full turn: 30 degrees is about 5461.33 counts, which leaves
// about 60074.67.
TEST(GoToCounts, UnroundedValuesAreHeldInSinglePrecision) {
  EXPECT_FLOAT_EQ(rightAscensionCountValue(objectAt({6, 0, 0, 0, 1}).position), 16383.9996f);
  EXPECT_FLOAT_EQ(rightAscensionCountValue(objectAt({24, 0, 0, 0, 1}).position), 65535.9984f);
  EXPECT_FLOAT_EQ(declinationCountValue(objectAt({0, 0, -30, 0, 1}).position), 60074.6652f);
  EXPECT_FLOAT_EQ(declinationCountValue(objectAt({0, 0, 0, 30, -1}).position), 65444.97618f);
  // Ten degrees is about 1820.44 counts, so the value is near 63715.56, inside the half count
  // allowed around 63716.
  EXPECT_NEAR(declinationCountValue(objectAt({0, 0, -10, 0, 1}).position), 63716, 0.5);
}

TEST(GoToCounts, RoundToNearestEvenAndWrapAtAFullTurn) {
  const struct {
    float x;
    uint16_t count;
  } cases[] = {{511.7f, 512},     {0.5f, 0},     {1.5f, 2},        {2.5f, 2},
               {65535.4f, 65535}, {65535.5f, 0}, {65535.9984f, 0}, {65536.6f, 1}};
  for (const auto& c : cases) EXPECT_EQ(positionCount(c.x), c.count) << c.x;
  // 511.7 rounds across the byte boundary: bytes 2 and 0, never a low byte of 256.
  EXPECT_EQ(goToCommand(2, positionCount(511.7f), 0), "R\x02\0\0\0"s);
}

// An empty string stands for "no command". Type 5 belongs here too, although goToRefusal accepts
// it, because it is reached through an INDI server and not by these serial bytes.
TEST(GoToCounts, OtherScopeTypesHaveNoCommand) {
  for (int type : {0, 4, 5, -1}) EXPECT_EQ(goToCommand(type, 1, 1), "") << type;
}

// ---- the checks ----

const char* const NO_TELESCOPE = "NO TELESCOPE CHOSEN - SET THE SCOPE TYPE WITH L";

// Several rows break more than one rule at once, which is what pins the order: port 5 with type 7
// must complain of the port, and no object at altitude -5 must complain of the object. An altitude
// of exactly 0 counts as not visible.
TEST(GoToRefusal, ChecksChosenThenPortThenTypeThenObjectThenAltitude) {
  const struct {
    int16_t port, type;
    ObjectKind kind;
    float altitude;
    const char* refusal;
  } cases[] = {
      {0, 0, ObjectKind::None, 0, NO_TELESCOPE},
      {1, 0, ObjectKind::Catalog, 45, NO_TELESCOPE},
      {5, 7, ObjectKind::Catalog, 45, "NO VALID COM PORT DEFINED"},
      {-1, 1, ObjectKind::Catalog, 45, "NO VALID COM PORT DEFINED"},
      {0, 4, ObjectKind::Catalog, 45, "NO VALID COM PORT DEFINED"},
      {4, 9, ObjectKind::Catalog, 45, "NO VALID SCOPE TYPE DEFINED"},
      {2, 6, ObjectKind::Catalog, 45, "NO VALID SCOPE TYPE DEFINED"},
      // An INDI server needs no port, and a port not 1 to 4 stored for it does not matter.
      {0, 5, ObjectKind::Catalog, 45, nullptr},
      {9, 5, ObjectKind::None, 45, "NO OBJECT SELECTED"},
      {1, 3, ObjectKind::None, -5, "NO OBJECT SELECTED"},
      {1, 3, ObjectKind::Typed, 0, "OBJECT IS NOT VISIBLE"},
      {1, 3, ObjectKind::Typed, -0.01f, "OBJECT IS NOT VISIBLE"},
      {4, 1, ObjectKind::SolarSystem, 0.01f, nullptr},
      {1, 2, ObjectKind::WhereAmI, 89, nullptr},
  };
  for (const auto& c : cases) {
    Settings settings;
    settings.comPort = c.port;
    settings.scopeType = c.type;
    CurrentObject object;
    object.kind = c.kind;
    object.altitude = c.altitude;
    const char* refusal = goToRefusal(settings, object);
    // EXPECT_STREQ takes null pointers: two nulls are equal, and a null never equals a text, so
    // the nullptr rows demand that nothing is refused.
    EXPECT_STREQ(refusal, c.refusal) << "port " << c.port << " type " << c.type;
  }
}

// ---- the command on the screen ----

// Remembers what row 15 showed while the program slept, so that a message that is shown
// during a pause and then rubbed out can still be checked.
class WatchingClock : public testing::FakeClock {
 public:
  // Must be set before the first sleep, which reads through it; GoToRig does so in its
  // constructor.
  const ScreenBuffer* screen = nullptr;
  std::vector<std::string> row15Shown;
  void sleepMillis(int millis) override {
    std::string row = screen->rowText(15);
    // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole row is erased and an
    // empty string is recorded.
    row.erase(row.find_last_not_of(' ') + 1);
    // Only changes are kept, so a long pause made of many short sleeps leaves a single entry.
    if (row15Shown.empty() || row15Shown.back() != row) row15Shown.push_back(row);
    FakeClock::sleepMillis(millis);
  }
};

// Records when each write came, and can fail the write with a given number (1 is "?").
class TimedSerialPort : public testing::FakeSerialPort {
 public:
  const testing::FakeClock* clock = nullptr;
  std::vector<long long> writeMillis;
  // Counts from 1, so the default 0 matches no write.
  int failWriteNumber = 0;
  bool write(std::string_view bytes) override {
    // The time is noted before the failure is decided, so the list also counts failed attempts,
    // and its size is the number of this write. A failed write skips the base class and adds
    // nothing to the bytes sent.
    writeMillis.push_back(clock->elapsedMillis());
    if (static_cast<int>(writeMillis.size()) == failWriteNumber) return false;
    return FakeSerialPort::write(bytes);
  }
};

// The order of the members matters: the keyboard is built from the clock, the platform from all
// five fakes, and the program state from the platform. One clock serves them all, so write times
// and pauses can be compared.
struct GoToRig {
  GoToRig() {
    clock.set("01-01-2000", "12:00:00");
    clock.screen = &screen;
    serial.clock = &clock;
    n.settings.comPort = 2;
    n.settings.scopeType = 2;
    // Near the north pole every northern object stays well above the horizon.
    n.observerSite.latitudeRadians = 1.5f;
    n.currentObject = objectAt({12, 0, 45, 0, 1});
    n.currentObject.altitude = 45;
  }
  // Row and column count from 1. Trailing blanks are dropped, so an empty result means the row is
  // blank from that column on.
  std::string at(int r, int c) const {
    std::string text = screen.rowText(r).substr(c - 1);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  ScreenBuffer screen;
  WatchingClock clock;
  testing::FakeKeyboard keys{clock};
  testing::FakeFileSystem files;
  TimedSerialPort serial;
  Platform platform{screen, keys, clock, files, serial};
  Noctaris n{platform};
};

TEST(GotoCurrentObject, SendsTheQuestionMarkPausesThenTheCommandAndShowsSlewing) {
  GoToRig rig;
  gotoCurrentObject(rig.n);
  EXPECT_EQ(rig.serial.openedPort, 2);
  EXPECT_EQ(rig.serial.opens, 1);
  EXPECT_FALSE(rig.serial.isOpen);
  EXPECT_EQ(rig.serial.sent, "?R\x80\0\x20\0"s);
  // An ASSERT, because the lines below index both entries.
  ASSERT_EQ(rig.serial.writeMillis.size(), 2u);
  // Two changes of the seconds: 1 to 2 seconds between "?" and the command.
  const long long gap = rig.serial.writeMillis[1] - rig.serial.writeMillis[0];
  EXPECT_GE(gap, 1000);
  EXPECT_LE(gap, 2100);
  // "SLEWING TO OBJECT" for a 5-second pause after the command, then rubbed out.
  EXPECT_EQ(rig.clock.row15Shown.back(), "         SLEWING TO OBJECT");
  EXPECT_EQ(rig.at(15, 1), "");
  // The bound is 4000 because a pause counted in changes of the second can begin late in one, so
  // five changes may take little more than 4 seconds.
  EXPECT_GE(rig.clock.elapsedMillis() - rig.serial.writeMillis[1], 4000);
  EXPECT_EQ(rig.screen.beeps(), 0);
  EXPECT_TRUE(rig.keys.empty());
}

TEST(GotoCurrentObject, TypeOneRemindsToPressAKeyOnTheScopeBeforeClosing) {
  GoToRig rig;
  rig.n.settings.scopeType = 1;
  rig.n.settings.comPort = 1;
  // The empty line answers the reminder with Enter alone; the empty keyboard at the end shows that
  // it was taken.
  rig.keys.typeLine("");
  gotoCurrentObject(rig.n);
  EXPECT_EQ(rig.serial.sent, "?R\x80\0\0\x20\0\0"s);
  EXPECT_EQ(rig.at(16, 1), "YOU MUST PRESS A KEY ON THE SCOPE BEFORE NEXT 'GOTO'?");
  EXPECT_FALSE(rig.serial.isOpen);
  EXPECT_TRUE(rig.keys.empty());
}

TEST(GotoCurrentObject, RefusalsShowTheirMessageBeepPauseAndOpenNothing) {
  const struct {
    int16_t port, type;
    ObjectKind kind;
    const char* message;
  } cases[] = {
      {5, 0, ObjectKind::Catalog, NO_TELESCOPE},
      {0, 2, ObjectKind::Catalog, "NO VALID COM PORT DEFINED"},
      {1, 9, ObjectKind::Catalog, "NO VALID SCOPE TYPE DEFINED"},
      {1, 3, ObjectKind::None, "NO OBJECT SELECTED"},
  };
  for (const auto& c : cases) {
    GoToRig rig;
    rig.n.settings.comPort = c.port;
    rig.n.settings.scopeType = c.type;
    rig.n.currentObject.kind = c.kind;
    gotoCurrentObject(rig.n);
    EXPECT_EQ(rig.at(15, 10), c.message);
    EXPECT_EQ(rig.screen.beeps(), 1) << c.message;
    EXPECT_EQ(rig.serial.opens, 0) << c.message;
    EXPECT_GE(rig.clock.elapsedMillis(), 4000) << c.message;
  }
}

TEST(GotoCurrentObject, AnObjectBelowTheHorizonIsNotVisible) {
  GoToRig rig;
  rig.n.currentObject = objectAt({12, 0, -45, 0, 1});
  rig.n.currentObject.altitude = -45;
  gotoCurrentObject(rig.n);
  EXPECT_EQ(rig.at(15, 10), "OBJECT IS NOT VISIBLE");
  EXPECT_EQ(rig.serial.opens, 0);
}

// A NaN or infinite position (which alt/az would put at the zenith) never reaches the scope.
TEST(GotoCurrentObject, AnObjectWithoutAFinitePositionIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Position positions[] = {
      {nan, 0, 10, 0, 1}, {1, nan, 10, 0, 1}, {1, 0, nan, 0, 1},
      {1, 0, 10, nan, 1}, {1, 0, 10, inf, 1}, {1, -inf, 10, 0, 1},
  };
  for (const Position& p : positions) {
    GoToRig rig;
    rig.n.settings.scopeType = 2;
    rig.n.settings.comPort = 1;
    rig.n.currentObject = objectAt(p);
    // Port, type and altitude are all acceptable here, so the position is the only ground left for
    // a refusal.
    rig.n.currentObject.altitude = 90;
    EXPECT_STREQ(goToRefusal(rig.n.settings, rig.n.currentObject), "OBJECT POSITION IS NOT KNOWN");
    gotoCurrentObject(rig.n);
    EXPECT_EQ(rig.at(15, 10), "OBJECT POSITION IS NOT KNOWN");
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_EQ(rig.serial.opens, 0);
    EXPECT_EQ(rig.serial.sent, "");
  }
}

// The bytes a type 2 telescope gets for the position: a body's place is computed again at
// "G", so the test takes the place it sent.
std::string commandFor(const SkyPosition& p) {
  // Built with the same functions as the program, so it shows which position was sent, not that
  // the encoding is right; GoToBytes holds that to literal bytes. Call it after gotoCurrentObject,
  // once the position has been computed again.
  return "?" + goToCommand(2, positionCount(rightAscensionCountValue(p)),
                           positionCount(declinationCountValue(p)));
}

TEST(GotoCurrentObject, OnlyTheWholeAnswerYGoesOnForTheSun) {
  const struct {
    const char* answer;
    bool goes;
  } cases[] = {{"y", true}, {"Y", true}, {"  y", true}, {"YES", false}, {"N", false}, {"", false}};
  for (const auto& c : cases) {
    GoToRig rig;
    rig.n.currentObject.kind = ObjectKind::SolarSystem;
    rig.n.currentObject.bodyNumber = 0;
    // In January the Sun stays up near the south pole.
    rig.n.observerSite.latitudeRadians = -1.5f;
    rig.keys.typeLine(c.answer);
    gotoCurrentObject(rig.n);
    // The one beep comes with the question itself, so it is heard whatever the answer.
    EXPECT_EQ(rig.screen.beeps(), 1) << c.answer;
    if (c.goes) {
      EXPECT_EQ(rig.serial.sent, commandFor(rig.n.currentObject.position)) << c.answer;
      // The question is rubbed out before the pauses.
      EXPECT_EQ(rig.clock.row15Shown.front().find("DANGER"), std::string::npos) << c.answer;
      // 61 blanks rub out the question and a one-character answer.
      EXPECT_EQ(rig.screen.rowText(15).substr(0, 70), std::string(70, ' ')) << c.answer;
    } else {
      EXPECT_EQ(rig.serial.opens, 0) << c.answer;
      // No message and no pause.
      EXPECT_LT(rig.clock.elapsedMillis(), 1000) << c.answer;
      // The question stays on the row after a refusal. Its text is 58 characters long, and the cut
      // leaves out the answer typed after it.
      EXPECT_EQ(rig.at(15, 10).substr(0, 58),
                "DANGER! - DO YOU HAVE A PROPER SOLAR FILTER IN PLACE? >Y/N");
    }
  }
}

TEST(GotoCurrentObject, OnlyTheSunAsksForAFilter) {
  // Catalogue records, typed and where-am-I positions carry body number 99; the planets
  // their own numbers.
  for (float body : {99.0f, 1.0f, 3.0f, 9.0f}) {
    GoToRig rig;
    rig.n.currentObject.kind = body == 99 ? ObjectKind::Typed : ObjectKind::SolarSystem;
    rig.n.currentObject.bodyNumber = body;
    // Mercury, the Moon and Pluto stand south of the equator on 2000 January 1.
    if (body != 99) rig.n.observerSite.latitudeRadians = -1.5f;
    gotoCurrentObject(rig.n);
    // The typed position is sent as it stands, so its bytes can be written out; a planet's must be
    // worked out from the place computed during the call.
    EXPECT_EQ(rig.serial.sent,
              body == 99 ? "?R\x80\0\x20\0"s : commandFor(rig.n.currentObject.position))
        << body;
    EXPECT_EQ(rig.screen.beeps(), 0) << body;
  }
}

TEST(GotoCurrentObject, APortThatFailsShowsUnableToOpenAndIsClosed) {
  const struct {
    bool failOpen;
    int failWriteNumber;
    std::string sent;
  } cases[] = {{true, 0, ""}, {false, 1, ""}, {false, 2, "?"}};
  for (const auto& c : cases) {
    GoToRig rig;
    rig.n.settings.comPort = 1;
    rig.serial.failOpen = c.failOpen;
    rig.serial.failWriteNumber = c.failWriteNumber;
    gotoCurrentObject(rig.n);
    // Read with rowText, since at() would trim the two blanks that must follow the port number.
    EXPECT_EQ(rig.screen.rowText(15).substr(9, 22), "UNABLE TO OPEN COM 1  ");
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_EQ(rig.serial.sent, c.sent);
    EXPECT_FALSE(rig.serial.isOpen);
    for (const std::string& shown : rig.clock.row15Shown) {
      EXPECT_EQ(shown.find("SLEWING"), std::string::npos);
    }
  }
}

TEST(GotoCurrentObject, AFailureAfterTheFilterQuestionIsShownBelowIt) {
  GoToRig rig;
  rig.n.settings.comPort = 3;
  // The kind stays Catalog, so the body number 0 alone brings up the filter question, and the
  // northern position stays above the horizon.
  rig.n.currentObject.bodyNumber = 0;
  rig.serial.failOpen = true;
  rig.keys.typeLine("Y");
  gotoCurrentObject(rig.n);
  EXPECT_EQ(rig.at(15, 1), "");
  EXPECT_EQ(rig.at(16, 1), "UNABLE TO OPEN COM 3");
  // One beep for the question and one for the failure.
  EXPECT_EQ(rig.screen.beeps(), 2);
}

}  // namespace
}  // namespace noctaris
