/*
 * Builds LX200 command text and decodes the mount's replies, keeping nothing between calls. A
 * command goes first through lx200ReplyForm, which sorts it by its text; that form then lets
 * lx200ReplyComplete tell, as bytes arrive, when to stop waiting. The finished reply, with its "#"
 * where it has one, goes to the parser for that command. The sexagesimal, offset, clock and date
 * parsers walk it with a Reader and give nullopt at the first wrong mark, digit count or range, so
 * a damaged reply is never half used.
 */
#include "mount/lx200_protocol.h"

#include <cmath>
#include <cstdio>

#include "mount/nexstar_protocol.h"

namespace noctaris {
namespace {

// Reads the text left to right; every take* advances only when it matches.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool atEnd() const { return at_ == text_.size(); }
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  // One of the characters; the one taken, or 0.
  char takeAnyOf(std::string_view set) {
    // Returning 0 for "no match" is unambiguous because the mark sets hold no zero byte.
    if (at_ < text_.size() && set.find(text_[at_]) != std::string_view::npos) return text_[at_++];
    return 0;
  }
  // From minDigits to maxDigits decimal digits as a number.
  std::optional<int> number(std::size_t minDigits, std::size_t maxDigits) {
    // Stopping at maxDigits leaves an extra digit for the next step to trip over: number(2, 2) on
    // "123:" gives 12, and the mark expected next meets "3". Digits read before a nullopt stay
    // consumed, so a caller must give up then instead of trying another form. Callers ask for
    // three digits at most, so the int cannot overflow.
    int value = 0;
    std::size_t count = 0;
    while (count < maxDigits && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      value = value * 10 + (text_[at_++] - '0');
      ++count;
    }
    if (count < minDigits) return std::nullopt;
    return value;
  }
  // "+" or "-" (or nothing, which is "+"): the factor 1 or -1.
  double sign() { return take('-') ? -1.0 : (take('+'), 1.0); }
  // The text up to the end, which must be "#".
  bool endsWithHash() { return take('#') && atEnd(); }

 private:
  // A view, not a copy: the reply must outlive the Reader.
  std::string_view text_;
  std::size_t at_ = 0;
};

// The marks between degrees and minutes: "*", the byte 223 and ":".
constexpr std::string_view DEGREE_MARKS = "*\xDF:";
// Between minutes and seconds: ":" and "'".
constexpr std::string_view MINUTE_MARKS = ":'";

// "sDD*MM#" or "sDD*MM:SS#" (1 to degreeDigits digits of degrees), as degrees with its
// precision; nothing beyond `limit` degrees.
std::optional<Lx200Angle> signedSexagesimal(std::string_view reply, std::size_t degreeDigits,
                                            double limit) {
  Reader r(reply);
  // The sign is held apart from the degrees because an integer cannot carry it when they are zero:
  // "-00*30#" reads as 0 degrees and 30 minutes, 0.5, and becomes -0.5 only at the end.
  const double sign = r.sign();
  const std::optional<int> degrees = r.number(1, degreeDigits);
  if (!degrees || !r.takeAnyOf(DEGREE_MARKS)) return std::nullopt;
  const std::optional<int> minutes = r.number(2, 2);
  if (!minutes || *minutes >= 60) return std::nullopt;
  Lx200Angle angle;
  int seconds = 0;
  angle.precision = Lx200Precision::Low;
  // A second mark commits the reply to two digits of seconds; without one the reply must end here,
  // and it counts as low precision.
  if (r.takeAnyOf(MINUTE_MARKS)) {
    const std::optional<int> s = r.number(2, 2);
    if (!s || *s >= 60) return std::nullopt;
    seconds = *s;
    angle.precision = Lx200Precision::High;
  }
  if (!r.endsWithHash()) return std::nullopt;
  const double value = *degrees + *minutes / 60.0 + seconds / 3600.0;
  // Tested on the whole magnitude before the sign, so with a limit of 90 both "+90*00:01#" and
  // "-90*00:01#" are refused.
  if (value > limit) return std::nullopt;
  angle.value = sign * value;
  return angle;
}

bool isMotion(std::string_view command) {
  // The length is tested first, which keeps the indexing below within the text.
  if (command.size() != 4 || command[0] != ':' || command[3] != '#') return false;
  const char a = command[1], b = command[2];
  if (a == 'M' || a == 'Q') return std::string_view("nsew").find(b) != std::string_view::npos;
  return a == 'R' && std::string_view("GCMS").find(b) != std::string_view::npos;
}

char directionLetter(Lx200Direction direction) {
  switch (direction) {
    case Lx200Direction::North:
      return 'n';
    case Lx200Direction::South:
      return 's';
    case Lx200Direction::East:
      return 'e';
    case Lx200Direction::West:
      return 'w';
  }
  return 'n';
}

}  // namespace

std::optional<Lx200Angle> parseLx200Ra(std::string_view reply) {
  Reader r(reply);
  const std::optional<int> hours = r.number(2, 2);
  if (!hours || *hours >= 24 || !r.take(':')) return std::nullopt;
  const std::optional<int> minutes = r.number(2, 2);
  if (!minutes || *minutes >= 60) return std::nullopt;
  Lx200Angle angle;
  // The mark after the minutes decides the form: "12:34.5#" is low precision, 12 + 34.5 / 60 =
  // 12.575 hours. The ":" branch leaves the precision at its default, High.
  if (r.take('.')) {
    const std::optional<int> tenths = r.number(1, 1);
    if (!tenths) return std::nullopt;
    angle.precision = Lx200Precision::Low;
    angle.value = *hours + (*minutes + *tenths / 10.0) / 60.0;
  } else if (r.take(':')) {
    const std::optional<int> seconds = r.number(2, 2);
    if (!seconds || *seconds >= 60) return std::nullopt;
    angle.value = *hours + *minutes / 60.0 + *seconds / 3600.0;
  } else {
    return std::nullopt;
  }
  if (!r.endsWithHash()) return std::nullopt;
  return angle;
}

std::optional<Lx200Angle> parseLx200Dec(std::string_view reply) {
  return signedSexagesimal(reply, 2, 90.0);
}

std::string lx200RaCommand(double raHours, Lx200Precision precision) {
  // lround has no defined result for NaN or infinity, so these go as 0.
  if (!std::isfinite(raHours)) raHours = 0;
  double hours = std::fmod(raHours, 24.0);
  // fmod keeps the sign of its argument: -1.5 hours stays -1.5 and becomes 22.5 here.
  if (hours < 0) hours += 24.0;
  char text[48];
  if (precision == Lx200Precision::Low) {
    // Counted in tenths of a minute, 600 to the hour. The remainder comes after rounding because
    // rounding can reach 24 hours: 23.9999 gives 14400 tenths, which wraps to 0.
    const long tenths = std::lround(hours * 600.0) % (24 * 600);
    std::snprintf(text, sizeof text, ":Sr%02ld:%02ld.%ld#", tenths / 600, tenths / 10 % 60,
                  tenths % 10);
  } else {
    const long seconds = std::lround(hours * 3600.0) % (24 * 3600);
    std::snprintf(text, sizeof text, ":Sr%02ld:%02ld:%02ld#", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  }
  return text;
}

std::string lx200DecCommand(double decDegrees, Lx200Precision precision) {
  if (!std::isfinite(decDegrees)) decDegrees = 0;
  const double magnitude = std::fmin(std::fabs(decDegrees), 90.0);
  char text[48];
  if (precision == Lx200Precision::Low) {
    const long minutes = std::lround(magnitude * 60.0);
    // The sign is chosen after rounding, so a place just south of the equator that rounds to zero
    // goes as "+00*00", not "-00*00".
    const char sign = decDegrees < 0 && minutes > 0 ? '-' : '+';
    std::snprintf(text, sizeof text, ":Sd%c%02ld*%02ld#", sign, minutes / 60, minutes % 60);
  } else {
    // For example -5.5125 degrees is 19845 seconds, sent as "-05*30:45".
    const long seconds = std::lround(magnitude * 3600.0);
    const char sign = decDegrees < 0 && seconds > 0 ? '-' : '+';
    std::snprintf(text, sizeof text, ":Sd%c%02ld*%02ld:%02ld#", sign, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
  }
  return text;
}

bool lx200Taken(std::string_view reply) {
  return reply == "1";
}

std::string lx200MoveCommand(Lx200Direction direction) {
  return std::string(":M") + directionLetter(direction) + "#";
}

std::string lx200StopMoveCommand(Lx200Direction direction) {
  return std::string(":Q") + directionLetter(direction) + "#";
}

std::string lx200RateCommand(int rate) {
  // Rates outside 1 to 9 are not refused: lower ones go as guiding, higher ones as slewing.
  if (rate <= 2) return ":RG#";
  if (rate <= 4) return ":RC#";
  if (rate <= 7) return ":RM#";
  return ":RS#";
}

Lx200ReplyForm lx200ReplyForm(std::string_view command) {
  if (command == LX200_TOGGLE_PRECISION || command == LX200_STOP || isMotion(command)) {
    return Lx200ReplyForm::None;
  }
  if (command == LX200_GO_TO) return Lx200ReplyForm::GoTo;
  // Matched by prefix, since the coordinate follows these letters.
  if (command.starts_with(":Sr") || command.starts_with(":Sd")) return Lx200ReplyForm::OneByte;
  return Lx200ReplyForm::Hash;
}

bool lx200ReplyComplete(Lx200ReplyForm form, std::string_view soFar, int quietMillis) {
  switch (form) {
    case Lx200ReplyForm::None:
      return true;
    case Lx200ReplyForm::OneByte:
      return !soFar.empty();
    case Lx200ReplyForm::Hash:
      // OnStep answers a command it does not have with a bare "0".
      if (soFar == "0" && quietMillis >= LX200_CODE_QUIET_MILLIS) return true;
      // A "0" that is only the first byte of "05:12:30#" also gets here, and the wait goes on to
      // the "#".
      return soFar.find('#') != std::string_view::npos;
    case Lx200ReplyForm::GoTo:
      // Below, "0" is complete at once. So is a first byte that is no code, which parseLx200GoTo
      // then turns into nullopt.
      if (soFar.empty()) return false;
      // A code 1-9 alone is OnStep's; one with more bytes after it is Meade's, up to "#".
      if (soFar[0] < '1' || soFar[0] > '9') return true;
      if (soFar.find('#') != std::string_view::npos) return true;
      // A lone "4" is complete once the line has been quiet long enough; after a second byte,
      // silence no longer ends the reply, only "#" does.
      return soFar.size() == 1 && quietMillis >= LX200_CODE_QUIET_MILLIS;
  }
  return true;
}

std::optional<Lx200GoToAnswer> parseLx200GoTo(std::string_view reply) {
  if (reply == "0") return Lx200GoToAnswer{};
  if (reply.empty() || reply[0] < '1' || reply[0] > '9') return std::nullopt;
  Lx200GoToAnswer answer;
  answer.code = reply[0] - '0';
  if (reply.size() == 1) return answer;
  if (reply.back() != '#') return std::nullopt;
  // Drops the code and the "#": "1Low#" leaves "Low", and "1#" leaves an empty text.
  answer.text = std::string(reply.substr(1, reply.size() - 2));
  return answer;
}

std::string lx200RefusalText(int code) {
  static const char* const WORDS[] = {
      "BELOW THE HORIZON",       "ABOVE THE LIMITS",
      "THE MOUNT IS IN STANDBY", "THE MOUNT IS PARKED",
      "A GO-TO IS UNDER WAY",    "OUTSIDE THE MOUNT'S LIMITS",
      "A FAULT IN THE MOUNT",    "THE MOUNT IS ALREADY MOVING",
      "AN ERROR IN THE MOUNT",
  };
  // The table starts at code 1; a code outside it gets the general words instead of an index out
  // of range.
  const char* words = code >= 1 && code <= 9 ? WORDS[code - 1] : "AN ERROR IN THE MOUNT";
  return std::string("MOUNT REFUSED THE GO-TO: ") + words;
}

std::optional<double> parseLx200Latitude(std::string_view reply) {
  const std::optional<Lx200Angle> angle = signedSexagesimal(reply, 2, 90.0);
  if (!angle) return std::nullopt;
  return angle->value;
}

std::optional<double> parseLx200Longitude(std::string_view reply) {
  // Three digits of degrees and a limit of 360 admit the full-circle count; "350*00#" becomes -10,
  // which is 10 degrees east.
  const std::optional<Lx200Angle> angle = signedSexagesimal(reply, 3, 360.0);
  if (!angle) return std::nullopt;
  // Some mounts count 0 to 360 westward: past 180 is east.
  return angle->value > 180.0 ? angle->value - 360.0 : angle->value;
}

std::optional<double> parseLx200UtcOffset(std::string_view reply) {
  Reader r(reply);
  const double sign = r.sign();
  const std::optional<int> hours = r.number(1, 2);
  if (!hours) return std::nullopt;
  double value = *hours;
  // Both fractions give the same value: "+05.5#" and "+05:30#" are 5.5 hours. With neither mark,
  // the hours must be followed directly by "#".
  if (r.take('.')) {
    const std::optional<int> tenths = r.number(1, 1);
    if (!tenths) return std::nullopt;
    value += *tenths / 10.0;
  } else if (r.take(':')) {
    const std::optional<int> minutes = r.number(2, 2);
    if (!minutes || *minutes >= 60) return std::nullopt;
    value += *minutes / 60.0;
  }
  if (!r.endsWithHash() || value > 14.0) return std::nullopt;
  return sign * value;
}

std::optional<Lx200Time> parseLx200LocalTime(std::string_view reply) {
  Reader r(reply);
  const std::optional<int> hour = r.number(2, 2);
  if (!hour || *hour >= 24 || !r.take(':')) return std::nullopt;
  const std::optional<int> minute = r.number(2, 2);
  if (!minute || *minute >= 60 || !r.take(':')) return std::nullopt;
  const std::optional<int> second = r.number(2, 2);
  if (!second || *second >= 60 || !r.endsWithHash()) return std::nullopt;
  return Lx200Time{*hour, *minute, *second};
}

std::optional<Lx200Date> parseLx200Date(std::string_view reply) {
  Reader r(reply);
  const std::optional<int> month = r.number(2, 2);
  if (!month || *month < 1 || *month > 12 || !r.take('/')) return std::nullopt;
  const std::optional<int> day = r.number(2, 2);
  // The day's range has to wait until the year is read, since February depends on it.
  if (!day || !r.take('/')) return std::nullopt;
  const std::optional<int> year = r.number(2, 2);
  if (!year || !r.endsWithHash()) return std::nullopt;
  static const int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = *year % 4 == 0;  // 2000 to 2099
  // The month was checked above, so the index stays in the table. "02/29/24#" passes, while
  // "02/29/23#" finds 28 days and is refused.
  const int inMonth = *month == 2 && !leap ? 28 : DAYS[*month - 1];
  if (*day < 1 || *day > inMonth) return std::nullopt;
  return Lx200Date{*month, *day, 2000 + *year};
}

int64_t lx200UtcSeconds(const Lx200Date& date, const Lx200Time& time, double utcOffsetHours) {
  // The offset is added, not subtracted, because it counts from local time to UTC. Adding it in
  // seconds also carries over midnight: 22:00 with an offset of 5 is 03:00 on the next day.
  return civilSeconds(date.year, date.month, date.day, time.hour, time.minute, time.second) +
         std::llround(utcOffsetHours * 3600.0);
}

}  // namespace noctaris
