#pragma once
// The LX200 command set (Meade's Autostar and LX200, OnStep, TeenAstro, 10Micron and the
// other dialects): commands as text and each reply checked and decoded. Pure: no port, no
// clock, no screen; the family's link reads and writes the line or the connection.
//
// Commands start with ":" and end with "#". Places are of date (the epoch the mounts' own
// alignment works in), right ascension in hours and declination in degrees, written at one
// of two precisions: low "HH:MM.T" and "sDD*MM", high "HH:MM:SS" and "sDD*MM:SS".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace noctaris {

// The longest wait for any reply, in seconds.
inline constexpr double LX200_REPLY_SECONDS = 3.0;
// After a bare code of the GO-TO's reply, how long more bytes may take to come before the
// code is taken alone (OnStep's codes have no "#" after them, Meade's have a text and "#").
inline constexpr int LX200_CODE_QUIET_MILLIS = 100;
// The slew has arrived when two polls in a row are this close to each other and to the
// target, in degrees (1').
inline constexpr double LX200_ARRIVED_DEGREES = 1.0 / 60.0;

// The commands that are one fixed text.
inline constexpr std::string_view LX200_PRODUCT = ":GVP#";
inline constexpr std::string_view LX200_GET_RA = ":GR#";
inline constexpr std::string_view LX200_GET_DEC = ":GD#";
inline constexpr std::string_view LX200_TOGGLE_PRECISION = ":U#";  // no reply
inline constexpr std::string_view LX200_GO_TO = ":MS#";
inline constexpr std::string_view LX200_STOP = ":Q#";  // no reply
inline constexpr std::string_view LX200_SYNC = ":CM#";
inline constexpr std::string_view LX200_GET_LATITUDE = ":Gt#";
inline constexpr std::string_view LX200_GET_LONGITUDE = ":Gg#";
inline constexpr std::string_view LX200_GET_UTC_OFFSET = ":GG#";
inline constexpr std::string_view LX200_GET_LOCAL_TIME = ":GL#";
inline constexpr std::string_view LX200_GET_DATE = ":GC#";

enum class Lx200Precision { Low, High };

// A right ascension or declination as read, with the precision its form shows.
struct Lx200Angle {
  double value = 0;  // decimal hours (0 to under 24) or decimal degrees (-90 to 90)
  Lx200Precision precision = Lx200Precision::High;
};

// ":GR#": "HH:MM.T#" (low) or "HH:MM:SS#" (high); hours 0-23, minutes and seconds 0-59.
std::optional<Lx200Angle> parseLx200Ra(std::string_view reply);
// ":GD#": "sDD*MM#" (low) or "sDD*MM:SS#" (high); the degree mark "*", the byte 223 (the
// degree sign of Meade's display) or ":"; the minutes' mark may be "'" instead of ":".
std::optional<Lx200Angle> parseLx200Dec(std::string_view reply);

// ":SrHH:MM:SS#" / ":SrHH:MM.T#" and ":SdsDD*MM:SS#" / ":SdsDD*MM#" for a place: rounded to
// the nearest unit of the precision before it is split, so seconds never read 60 and a
// right ascension of 23:59:59.6 goes as 00:00:00. Each is answered "1" (taken) or "0".
std::string lx200RaCommand(double raHours, Lx200Precision precision);
std::string lx200DecCommand(double decDegrees, Lx200Precision precision);
// "1" alone: a place taken.
bool lx200Taken(std::string_view reply);

// Motion at a rate (for centring): ":Mn#", ":Ms#", ":Me#", ":Mw#" start, ":Qn#" ... stop
// the one direction; the rates are ":RG#" (guiding), ":RC#" (centring), ":RM#" (finding),
// ":RS#" (slewing). None has a reply.
enum class Lx200Direction { North, South, East, West };
std::string lx200MoveCommand(Lx200Direction direction);
std::string lx200StopMoveCommand(Lx200Direction direction);
// The rate command for a rate of 1 (slowest) to 9 (fastest): 1-2 guiding, 3-4 centring,
// 5-7 finding, 8-9 slewing.
std::string lx200RateCommand(int rate);

// What the reply to a command looks like.
enum class Lx200ReplyForm {
  None,     // :U#, :Q#, the motions and rates
  OneByte,  // :Sr, :Sd: "1" or "0"
  Hash,     // everything else: text up to "#"
  GoTo,     // :MS#: "0", or a code 1-9 with an optional text and "#"
};
Lx200ReplyForm lx200ReplyForm(std::string_view command);
// Whether what has arrived is the whole reply of that form; quietMillis is how long the
// line has been quiet since the last byte (it matters for the GO-TO's bare codes and for
// OnStep's bare "0" to a command it does not have).
bool lx200ReplyComplete(Lx200ReplyForm form, std::string_view soFar, int quietMillis);

// The GO-TO's answer: code 0 is a slew started; 1 to 9 a refusal, with Meade's text.
struct Lx200GoToAnswer {
  int code = 0;
  std::string text;  // what came between the code and "#", if anything
};
std::optional<Lx200GoToAnswer> parseLx200GoTo(std::string_view reply);
// The words for a refusal ("MOUNT REFUSED THE GO-TO: BELOW THE HORIZON"), at most 71
// characters.
std::string lx200RefusalText(int code);

// The mount's site (":Gt#", ":Gg#"): latitude north positive, longitude west positive (the
// LX200 sign). "sDD*MM#" / "sDDD*MM#", optionally with ":SS".
std::optional<double> parseLx200Latitude(std::string_view reply);
std::optional<double> parseLx200Longitude(std::string_view reply);
// ":GG#": the hours to add to local time to get UTC, "sHH#", "sHH.H#" or "sHH:MM#".
std::optional<double> parseLx200UtcOffset(std::string_view reply);

// The mount's local clock (":GL#" "HH:MM:SS#", ":GC#" "MM/DD/YY#").
struct Lx200Time {
  int hour = 0, minute = 0, second = 0;
  bool operator==(const Lx200Time&) const = default;
};
struct Lx200Date {
  int month = 1, day = 1, year = 2000;
  bool operator==(const Lx200Date&) const = default;
};
std::optional<Lx200Time> parseLx200LocalTime(std::string_view reply);
// Two-digit years are 2000 to 2099.
std::optional<Lx200Date> parseLx200Date(std::string_view reply);
// The mount's clock as UTC in seconds from 2000-01-01 00:00 (as civilSeconds).
int64_t lx200UtcSeconds(const Lx200Date& date, const Lx200Time& time, double utcOffsetHours);

}  // namespace noctaris
