#pragma once
// The serial protocol of today's NexStar-protocol hand controllers (Celestron NexStar+ and
// StarSense, Sky-Watcher SynScan): commands as bytes, and each reply checked and decoded.
// Pure: no port, no clock, no screen; the family's link reads and writes the line.
//
// Angles go as 32-bit counts of a full turn (2^32 counts = 360 degrees), written as 8
// upper-case hexadecimal digits; a south declination is the complement (2^32 - counts).
// Positions are of date: the place the telescope's own alignment works in.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mount/reply_form.h"
#include "sky/position.h"

namespace noctaris {

// Counts of a full turn.
inline constexpr double NEXSTAR_TURN = 4294967296.0;
// The longest wait for any reply, in seconds (a controller busy with its display can take
// more than a second or two).
inline constexpr double NEXSTAR_REPLY_SECONDS = 3.5;
// How often a slew is polled ("L", then "e"), in seconds.
inline constexpr double NEXSTAR_POLL_SECONDS = 0.5;

// The commands that are one fixed text. Kx: link check (the controller echoes the x);
// V: version; J: aligned or not; h: clock; w: site; e: place; L: still slewing; M: stop.
inline constexpr std::string_view NEXSTAR_ECHO = "Kx";
inline constexpr std::string_view NEXSTAR_VERSION = "V";
inline constexpr std::string_view NEXSTAR_ALIGNED = "J";
inline constexpr std::string_view NEXSTAR_CLOCK = "h";
inline constexpr std::string_view NEXSTAR_SITE = "w";
inline constexpr std::string_view NEXSTAR_PLACE = "e";
inline constexpr std::string_view NEXSTAR_SLEWING = "L";
inline constexpr std::string_view NEXSTAR_STOP = "M";

// A place as the controller holds it: right ascension and declination of date in counts.
struct NexStarCounts {
  uint32_t ra = 0;
  uint32_t dec = 0;
  bool operator==(const NexStarCounts&) const = default;
};

// The counts of a right ascension in decimal hours (taken modulo 24 h) and a declination
// in decimal degrees (-90 to 90, south as the complement): the nearest count (halves to
// even), a full turn folding to 0. Double precision all through: one count is 0.0003".
NexStarCounts nexStarCountsOf(double raHours, double decDegrees);
// The counts of a stored position: its hours and minutes and its signed degrees and minutes
// joined in double (so the counts are those of the position's own values).
NexStarCounts nexStarCountsOf(const SkyPosition& p);

// Right ascension of a count in decimal hours, 0 to under 24.
double nexStarRaHours(uint32_t count);
// Declination of a count in decimal degrees, -90 to 90: counts past half a turn are south;
// a count between 90 and 270 degrees (an axis reported past the pole) folds back as
// 180 - angle, as field software reads it.
double nexStarDecDegrees(uint32_t count);

// "XXXXXXXX,XXXXXXXX": the two counts as the commands and replies write them.
std::string nexStarPair(const NexStarCounts& place);
// The precise GO-TO ("r" + pair) and sync ("s" + pair) commands; each is answered by "#".
std::string nexStarGoToCommand(const NexStarCounts& place);
std::string nexStarSyncCommand(const NexStarCounts& place);

using NexStarReplyForm = ReplyForm;
// The form of the reply to a command, by its first letter: K 2 (text), V 3, J 2, h 9, w 9
// (binary), e 18, L 2, r 1, s 1, M 1 (text). Unknown letters: one "#".
NexStarReplyForm nexStarReplyForm(std::string_view command);

// The checks of each reply; std::nullopt (or false) is an answer not of the expected form.
// "x#" to "Kx".
bool nexStarEchoed(std::string_view reply);
// "#" alone: the answer to r, s and M.
bool nexStarAcknowledged(std::string_view reply);

struct NexStarVersion {
  int major = 0, minor = 0;  // 4.21 is major 4, minor 21
  bool operator==(const NexStarVersion&) const = default;
};
// V: the major and minor bytes, then "#".
std::optional<NexStarVersion> parseNexStarVersion(std::string_view reply);
// Sync ("s") exists from version 4.10.
bool nexStarCanSync(const NexStarVersion& version);

// J: the alignment flag, then "#"; controllers answer the byte 1 or 0, or the character
// "1" or "0": both are taken.
std::optional<bool> parseNexStarAligned(std::string_view reply);
// L: "1#" slewing, "0#" done.
std::optional<bool> parseNexStarSlewing(std::string_view reply);
// e: "XXXXXXXX,XXXXXXXX#" (hex digits of either case).
std::optional<NexStarCounts> parseNexStarPlace(std::string_view reply);

// The controller's clock (h): its local time, the zone as whole hours east of GMT, and the
// daylight-saving flag. Its hours ahead of GMT are zone + 1 when daylight saving is on.
struct NexStarClock {
  int hour = 0, minute = 0, second = 0;
  int month = 1, day = 1, year = 2000;
  int zoneHours = 0;  // east of GMT, -12 to 14
  bool daylightSaving = false;
  bool operator==(const NexStarClock&) const = default;
};
// h: hour, minute, second, month, day, year - 2000, zone (a signed byte), daylight-saving
// flag (0 or 1), then "#". A field out of its range (hour 24, 31 April, flag 2) is not of
// the expected form.
std::optional<NexStarClock> parseNexStarClock(std::string_view reply);
// The controller's hours ahead of GMT: zone + daylight-saving hour.
int nexStarHoursAhead(const NexStarClock& clock);

// The controller's site (w), in decimal degrees.
struct NexStarSite {
  double latitudeDegrees = 0;   // north positive
  double longitudeDegrees = 0;  // east positive
};
// w: latitude degrees, minutes, seconds, 0 north or 1 south; longitude degrees, minutes,
// seconds, 0 east or 1 west; then "#". Each byte unsigned (a longitude of 151 degrees is
// the byte 151); more than 90 or 180 degrees, 60 minutes or seconds, or a flag that is not
// 0 or 1, is not of the expected form.
std::optional<NexStarSite> parseNexStarSite(std::string_view reply);

// Seconds from 2000-01-01 00:00 to a civil date and time (proleptic Gregorian calendar),
// for comparing clocks across a day, a month or a year boundary.
int64_t civilSeconds(int year, int month, int day, int hour, int minute, int second);
// The controller's clock as UTC, in civilSeconds: its local time less its hours ahead.
int64_t nexStarUtcSeconds(const NexStarClock& clock);

// The program's side of the comparison: its UTC (civilSeconds), its site and its hours
// behind GMT as the home file holds them.
struct ProgramTimeAndSite {
  int64_t utcSeconds = 0;
  double latitudeDegrees = 0;       // north positive
  double longitudeDegreesWest = 0;  // west positive, as the home file
  double hoursBehindGmt = 0;        // added to local time to give GMT
};

// How the controller's clock, site and hours differ from the program's. The clock is
// compared as UTC, which is what the controller's sidereal time comes from: a wrong
// daylight-saving flag shows as an hour on the clock and as different hours.
struct NexStarDifferences {
  double clockSeconds = 0;         // controller's UTC - program's
  double latitudeArcminutes = 0;   // controller's - program's
  double longitudeArcminutes = 0;  // the same, east positive, the short way round
  int controllerHoursAhead = 0;    // zone + daylight saving
  double programHoursAhead = 0;    // minus the hours behind GMT
  bool clockDiffers = false;       // by more than 2 minutes
  bool siteDiffers = false;        // either coordinate by more than 1'
  bool hoursDiffer = false;        // the two hours ahead are not equal
  bool any() const { return clockDiffers || siteDiffers || hoursDiffer; }
};
NexStarDifferences compareWithController(const NexStarClock& clock, const NexStarSite& site,
                                         const ProgramTimeAndSite& program);

// The angle between two places, in degrees (0 to 180): the distance still to go, or how
// far from the object the telescope arrived.
double nexStarSeparationDegrees(const NexStarCounts& a, const NexStarCounts& b);

}  // namespace noctaris
