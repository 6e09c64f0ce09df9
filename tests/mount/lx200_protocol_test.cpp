/*
 * Checks the text rules of the LX200 protocol with plain function calls, without a rig, a port or
 * a clock. The cases follow a command on its way: an angle is rounded into command text, the
 * command decides the form of its reply, the form decides when the bytes so far are whole, and a
 * parser turns them into a value or nullopt. Most tests are tables run by one loop, so a new case
 * is usually one more row. A parser has to refuse whatever is not exactly of the form, including a
 * missing "#" or text after it.
 */
#include "mount/lx200_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "mount/nexstar_protocol.h"

namespace noctaris {
namespace {

using namespace std::string_literals;

// One second of right ascension in hours, about 0.000278. Half of it is the largest error that
// rounding to whole seconds may leave.
constexpr double ONE_SECOND_HOURS = 1.0 / 3600.0;

struct AngleCase {
  std::string reply;
  std::optional<double> value;  // nullopt: not of the form
  // Compared only when a value is expected, so in the refused rows it has no effect.
  Lx200Precision precision;
};

// The shape of the text tells the precision: seconds mean high, a tenth of a minute means low.
// "05:35.3#" is 5 + 35.3 / 60 = 5.588333 hours. Hours stop at 23, minutes and seconds at 59, and
// each field needs both its digits.
TEST(Lx200Places, RightAscensionInBothPrecisions) {
  const AngleCase cases[] = {
      {"12:34:56#", 12 + 34 / 60.0 + 56 / 3600.0, Lx200Precision::High},
      {"00:00:00#", 0.0, Lx200Precision::High},
      {"23:59:59#", 23 + 59 / 60.0 + 59 / 3600.0, Lx200Precision::High},
      {"05:35.3#", 5 + 35.3 / 60.0, Lx200Precision::Low},
      {"23:59.9#", 23 + 59.9 / 60.0, Lx200Precision::Low},
      {"24:00:00#", std::nullopt, Lx200Precision::High},
      {"12:60:00#", std::nullopt, Lx200Precision::High},
      {"12:34:60#", std::nullopt, Lx200Precision::High},
      {"12:34:56", std::nullopt, Lx200Precision::High},    // no "#"
      {"12:34:56##", std::nullopt, Lx200Precision::High},  // more after it
      {"12:34#", std::nullopt, Lx200Precision::High},
      {"1:34:56#", std::nullopt, Lx200Precision::High},
      {"12:34.#", std::nullopt, Lx200Precision::Low},
      {"GARBAGE!#", std::nullopt, Lx200Precision::High},
      {"", std::nullopt, Lx200Precision::High},
  };
  for (const AngleCase& c : cases) {
    const std::optional<Lx200Angle> a = parseLx200Ra(c.reply);
    // Asserted before the values are touched, so below this both optionals are filled or the row
    // is skipped.
    ASSERT_EQ(a.has_value(), c.value.has_value()) << c.reply;
    if (!a) continue;
    EXPECT_NEAR(a->value, *c.value, 1e-12) << c.reply;
    EXPECT_EQ(a->precision, c.precision) << c.reply;
  }
}

// The sign has to be read from the text and not from the degrees, as "-00*30:00#" is -0.5 although
// its degrees are zero. The degree mark may be "*", the byte DF or ":", but not a space. The range
// ends exactly at the pole: 90 00:00 is taken and 90 00:01 is refused.
TEST(Lx200Places, DeclinationInBothPrecisionsAndEveryDegreeMark) {
  // The literals with the byte DF are split in two because a hex escape takes in all the hex
  // digits after it, and would swallow the minutes.
  const AngleCase cases[] = {
      {"+45*30:15#", 45 + 30 / 60.0 + 15 / 3600.0, Lx200Precision::High},
      {"-05*23:28#", -(5 + 23 / 60.0 + 28 / 3600.0), Lx200Precision::High},
      {"-00*30:00#", -0.5, Lx200Precision::High},
      {"+89\xDF"
       "59:59#",
       89 + 59 / 60.0 + 59 / 3600.0, Lx200Precision::High},
      {"+12:34:56#", 12 + 34 / 60.0 + 56 / 3600.0, Lx200Precision::High},
      {"+12*34'56#", 12 + 34 / 60.0 + 56 / 3600.0, Lx200Precision::High},
      {"+45*30#", 45.5, Lx200Precision::Low},
      {"-00\xDF"
       "01#",
       -1 / 60.0, Lx200Precision::Low},
      {"+90*00:00#", 90.0, Lx200Precision::High},
      {"+90*00:01#", std::nullopt, Lx200Precision::High},
      {"+45*60#", std::nullopt, Lx200Precision::Low},
      {"+45*30:60#", std::nullopt, Lx200Precision::High},
      {"+45 30#", std::nullopt, Lx200Precision::Low},
      {"+45*30:15", std::nullopt, Lx200Precision::High},
      {"#", std::nullopt, Lx200Precision::High},
  };
  for (const AngleCase& c : cases) {
    const std::optional<Lx200Angle> a = parseLx200Dec(c.reply);
    ASSERT_EQ(a.has_value(), c.value.has_value()) << c.reply;
    if (!a) continue;
    EXPECT_NEAR(a->value, *c.value, 1e-12) << c.reply;
    EXPECT_EQ(a->precision, c.precision) << c.reply;
  }
}

// The angle is rounded once to its smallest unit and only then split into fields, so a carry runs
// through all of them: 23h 59m 59.6s becomes 24h, which wraps to 00:00:00. Right ascension wraps,
// so -1 is sent as 23 hours, while declination is held at the pole, so 95 is sent as +90. An angle
// that rounds to zero takes a plus sign: -0.1" gives +00*00:00.
TEST(Lx200Places, CommandsRoundOnceAndNeverShowSixty) {
  struct Case {
    double ra, dec;
    Lx200Precision precision;
    const char *raCommand, *decCommand;
  };
  const Case cases[] = {
      {12 + 34 / 60.0 + 56.4 / 3600.0, 45 + 30 / 60.0 + 15.6 / 3600.0, Lx200Precision::High,
       ":Sr12:34:56#", ":Sd+45*30:16#"},
      // 59.6 seconds go up to the next minute, hour and day; never ":60".
      {23 + 59 / 60.0 + 59.6 / 3600.0, -(10 + 59 / 60.0 + 59.6 / 3600.0), Lx200Precision::High,
       ":Sr00:00:00#", ":Sd-11*00:00#"},
      {-1.0, -0.1 / 3600.0, Lx200Precision::High, ":Sr23:00:00#", ":Sd+00*00:00#"},
      {5 + 35.34 / 60.0, -(5 + 23.4 / 60.0), Lx200Precision::Low, ":Sr05:35.3#", ":Sd-05*23#"},
      {23 + 59.96 / 60.0, 89 + 59.6 / 60.0, Lx200Precision::Low, ":Sr00:00.0#", ":Sd+90*00#"},
      {1.0, 95.0, Lx200Precision::High, ":Sr01:00:00#", ":Sd+90*00:00#"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lx200RaCommand(c.ra, c.precision), c.raCommand) << c.ra;
    EXPECT_EQ(lx200DecCommand(c.dec, c.precision), c.decCommand) << c.dec;
  }
}

TEST(Lx200Places, WhatIsSentReadsBackWithinHalfAUnit) {
  for (int i = 0; i < 2000; ++i) {
    // The small second term moves the values off an even grid, so that many fractions of a second
    // are tried. At the last step it also carries the sum past 24 hours, to 24.008, which must
    // wrap.
    const double ra = i * 24.0 / 2000 + i * 1e-5;
    const double dec = -90.0 + i * 180.0 / 2000 + i * 3e-6;
    // Without its first three characters the command is a value closed by "#", which is just the
    // form the reply parser takes.
    const std::string raText = lx200RaCommand(ra, Lx200Precision::High).substr(3);
    const std::string decText = lx200DecCommand(dec, Lx200Precision::High).substr(3);
    const std::optional<Lx200Angle> raBack = parseLx200Ra(raText);
    const std::optional<Lx200Angle> decBack = parseLx200Dec(decText);
    ASSERT_TRUE(raBack && decBack) << raText << " " << decText;
    // The difference is taken around the circle. 24.008 hours are sent as 00:00:29, and a plain
    // subtraction would give a gap of nearly 24 hours.
    const double raGap = std::remainder(raBack->value - ra, 24.0);
    // The 1e-12 leaves room for floating-point error when the value lies almost halfway between
    // two seconds.
    EXPECT_LE(std::fabs(raGap), 0.5 * ONE_SECOND_HOURS + 1e-12) << raText;
    EXPECT_LE(std::fabs(decBack->value - dec), 0.5 / 3600.0 + 1e-12) << decText;
  }
}

// ---- framing and the GO-TO's answer ----

TEST(Lx200Replies, FormOfEachCommandsReply) {
  // These commands get no answer at all, so nothing may be waited for after them.
  EXPECT_EQ(lx200ReplyForm(LX200_TOGGLE_PRECISION), Lx200ReplyForm::None);
  EXPECT_EQ(lx200ReplyForm(LX200_STOP), Lx200ReplyForm::None);
  EXPECT_EQ(lx200ReplyForm(":Mn#"), Lx200ReplyForm::None);
  EXPECT_EQ(lx200ReplyForm(":Qw#"), Lx200ReplyForm::None);
  EXPECT_EQ(lx200ReplyForm(":RS#"), Lx200ReplyForm::None);
  // The answer to a setting is one byte without "#", so the Hash form would not fit it.
  EXPECT_EQ(lx200ReplyForm(":Sr12:00:00#"), Lx200ReplyForm::OneByte);
  EXPECT_EQ(lx200ReplyForm(":Sd+45*00:00#"), Lx200ReplyForm::OneByte);
  // The GO-TO needs a form of its own, since its answer may be a bare digit or a digit with text
  // up to "#".
  EXPECT_EQ(lx200ReplyForm(LX200_GO_TO), Lx200ReplyForm::GoTo);
  EXPECT_EQ(lx200ReplyForm(LX200_SYNC), Lx200ReplyForm::Hash);
  EXPECT_EQ(lx200ReplyForm(LX200_GET_RA), Lx200ReplyForm::Hash);
  EXPECT_EQ(lx200ReplyForm(LX200_PRODUCT), Lx200ReplyForm::Hash);
}

TEST(Lx200Replies, GoToAnswerIsWholeAfterItsCodeAndTheQuietTime) {
  struct Case {
    std::string soFar;
    // Time without a new byte, which matters only where the bytes alone cannot show whether more
    // will come.
    int quietMillis;
    bool complete;
  };
  // "0" is whole at once because success carries no text. After a refusal digit both styles are
  // possible, so 100 ms of quiet decide. Once text has begun only "#" ends it, and an empty answer
  // is not whole even after 5 seconds, so giving up on a silent mount is left to the caller.
  const Case cases[] = {
      {"", 5000, false},
      {"0", 0, true},
      {"1", 0, false},  // Meade's text may still come
      {"1", 99, false},
      {"1", 100, true},  // OnStep's bare code
      {"7", 150, true},
      {"1Obj", 500, false},  // Meade's text, waiting for "#"
      {"1Object Below Horizon #", 0, true},
      {"G", 0, true},  // not a code: taken at once, then refused as not of the form
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lx200ReplyComplete(Lx200ReplyForm::GoTo, c.soFar, c.quietMillis), c.complete)
        << c.soFar << " after " << c.quietMillis;
  }
  // A value broken off halfway is not whole however long the quiet lasts. Only a lone "0" gets the
  // 100 ms rule in this form.
  EXPECT_FALSE(lx200ReplyComplete(Lx200ReplyForm::Hash, "12:34:5", 1000));
  EXPECT_FALSE(lx200ReplyComplete(Lx200ReplyForm::Hash, "0", 50));
  EXPECT_TRUE(lx200ReplyComplete(Lx200ReplyForm::Hash, "0", 100));  // OnStep: not known
  EXPECT_TRUE(lx200ReplyComplete(Lx200ReplyForm::Hash, "12:34:56#", 0));
  EXPECT_FALSE(lx200ReplyComplete(Lx200ReplyForm::OneByte, "", 1000));
  // With no reply due, the empty string is already complete.
  EXPECT_TRUE(lx200ReplyComplete(Lx200ReplyForm::None, "", 0));
}

TEST(Lx200Replies, GoToCodesMeadesAndOnStepsAndTheirWords) {
  struct Case {
    std::string reply;
    std::optional<int> code;
    std::string text, words;
  };
  // The text is kept as it came, with its trailing space but without the "#". The words shown
  // follow from the code alone, so "1" gives the same words with and without text. A success
  // followed by anything, such as "00", is refused.
  const Case cases[] = {
      {"0", 0, "", ""},
      {"1Object Below Horizon #", 1, "Object Below Horizon ",
       "MOUNT REFUSED THE GO-TO: BELOW THE HORIZON"},
      {"2Object Below Higher#", 2, "Object Below Higher",
       "MOUNT REFUSED THE GO-TO: ABOVE THE LIMITS"},
      {"1", 1, "", "MOUNT REFUSED THE GO-TO: BELOW THE HORIZON"},
      {"3", 3, "", "MOUNT REFUSED THE GO-TO: THE MOUNT IS IN STANDBY"},
      {"4", 4, "", "MOUNT REFUSED THE GO-TO: THE MOUNT IS PARKED"},
      {"5", 5, "", "MOUNT REFUSED THE GO-TO: A GO-TO IS UNDER WAY"},
      {"6", 6, "", "MOUNT REFUSED THE GO-TO: OUTSIDE THE MOUNT'S LIMITS"},
      {"7", 7, "", "MOUNT REFUSED THE GO-TO: A FAULT IN THE MOUNT"},
      {"8", 8, "", "MOUNT REFUSED THE GO-TO: THE MOUNT IS ALREADY MOVING"},
      {"9", 9, "", "MOUNT REFUSED THE GO-TO: AN ERROR IN THE MOUNT"},
      {"1Object", std::nullopt, "", ""},  // a text with no "#"
      {"00", std::nullopt, "", ""},
      {"G", std::nullopt, "", ""},
      {"", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<Lx200GoToAnswer> a = parseLx200GoTo(c.reply);
    ASSERT_EQ(a.has_value(), c.code.has_value()) << c.reply;
    if (!a) continue;
    EXPECT_EQ(a->code, *c.code) << c.reply;
    EXPECT_EQ(a->text, c.text) << c.reply;
    // 0 means the GO-TO was accepted, so there are no refusal words to ask for.
    if (a->code != 0) {
      EXPECT_EQ(lx200RefusalText(a->code), c.words);
      // The same 71 characters bound the other messages for this row of the screen.
      EXPECT_LE(lx200RefusalText(a->code).size(), 71u);
    }
  }
  // Only the exact byte "1" counts as taken. A "#" after it makes the reply something else.
  EXPECT_TRUE(lx200Taken("1"));
  EXPECT_FALSE(lx200Taken("0"));
  EXPECT_FALSE(lx200Taken("1#"));
}

TEST(Lx200Replies, MotionAndRateCommands) {
  EXPECT_EQ(lx200MoveCommand(Lx200Direction::North), ":Mn#");
  EXPECT_EQ(lx200MoveCommand(Lx200Direction::West), ":Mw#");
  // Stopping one direction uses the letter of its motion command, with "Q" in place of "M".
  EXPECT_EQ(lx200StopMoveCommand(Lx200Direction::South), ":Qs#");
  EXPECT_EQ(lx200StopMoveCommand(Lx200Direction::East), ":Qe#");
  // Nine rates share four commands: 1 and 2 give ":RG#", 3 and 4 ":RC#", 5 to 7 ":RM#", 8 and 9
  // ":RS#". Rates count from 1, hence the index rate - 1.
  const char* rates[] = {":RG#", ":RG#", ":RC#", ":RC#", ":RM#", ":RM#", ":RM#", ":RS#", ":RS#"};
  for (int rate = 1; rate <= 9; ++rate) EXPECT_EQ(lx200RateCommand(rate), rates[rate - 1]);
}

// ---- site and clock ----

TEST(Lx200SiteAndClock, RepliesAsMeadeAndOnStepWriteThem) {
  EXPECT_NEAR(*parseLx200Latitude("+40*00#"), 40.0, 1e-12);
  EXPECT_NEAR(*parseLx200Latitude("-33*27:00#"), -33.45, 1e-12);
  // West is positive and east negative, with or without a plus sign in the text. A value beyond
  // 180 is brought back by a full turn: 289 20' west is 70 40' east, so -70.667.
  EXPECT_NEAR(*parseLx200Longitude("+100*28#"), 100 + 28 / 60.0, 1e-12);
  EXPECT_NEAR(*parseLx200Longitude("-151*12:30#"), -(151 + 12.5 / 60.0), 1e-12);
  EXPECT_NEAR(*parseLx200Longitude("070*40#"), 70 + 40 / 60.0, 1e-12);
  EXPECT_NEAR(*parseLx200Longitude("289*20#"), -(70 + 40 / 60.0), 1e-12);  // 0-360 west
  EXPECT_FALSE(parseLx200Latitude("+91*00#"));
  EXPECT_FALSE(parseLx200Longitude("+100*28"));
  EXPECT_NEAR(*parseLx200UtcOffset("+05#"), 5.0, 1e-12);
  // Part hours come as a decimal or as minutes, and the sign covers both parts: "-03:30#" is -3.5,
  // not -2.5.
  EXPECT_NEAR(*parseLx200UtcOffset("-05.5#"), -5.5, 1e-12);
  EXPECT_NEAR(*parseLx200UtcOffset("-03:30#"), -3.5, 1e-12);
  EXPECT_NEAR(*parseLx200UtcOffset("4#"), 4.0, 1e-12);
  EXPECT_FALSE(parseLx200UtcOffset("+15#"));
  EXPECT_FALSE(parseLx200UtcOffset("+5"));
  EXPECT_EQ(parseLx200LocalTime("21:07:59#"), (Lx200Time{21, 7, 59}));
  EXPECT_FALSE(parseLx200LocalTime("24:00:00#"));
  EXPECT_FALSE(parseLx200LocalTime("21:07#"));
  // The order is month, day, year, and a two-digit year counts from 2000. The day is checked
  // against its month and year, so 29 February passes in 2024 and fails in 2025.
  EXPECT_EQ(parseLx200Date("02/29/24#"), (Lx200Date{2, 29, 2024}));
  EXPECT_FALSE(parseLx200Date("02/29/25#"));
  EXPECT_FALSE(parseLx200Date("04/31/25#"));
  EXPECT_FALSE(parseLx200Date("13/01/25#"));
  EXPECT_FALSE(parseLx200Date("2025-01-01#"));
}

// UTC is local time plus the offset, counted in seconds so that the carry runs through day, month
// and year. In the second case 02:00 on 1 March less 5.5 hours is 20:30 on the day before, which
// in 2028 is 29 February. Note the two orders: Lx200Date takes month, day, year, but civilSeconds
// takes the year first.
TEST(Lx200SiteAndClock, UtcAddsTheOffsetAcrossADayAndAYear) {
  // 21:30 local, 5 hours to add: 02:30 UTC on the next day, next year.
  EXPECT_EQ(lx200UtcSeconds(Lx200Date{12, 31, 2026}, Lx200Time{21, 30, 0}, 5.0),
            civilSeconds(2027, 1, 1, 2, 30, 0));
  // East of Greenwich the offset is negative.
  EXPECT_EQ(lx200UtcSeconds(Lx200Date{3, 1, 2028}, Lx200Time{2, 0, 0}, -5.5),
            civilSeconds(2028, 2, 29, 20, 30, 0));
}

}  // namespace
}  // namespace noctaris
