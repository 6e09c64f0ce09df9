#include "mount/lx200_link.h"

#include <cmath>
#include <optional>

#include "mount/lx200_line.h"
#include "mount/lx200_protocol.h"
#include "mount/nexstar_link.h"
#include "mount/nexstar_protocol.h"
#include "mount/one_shot_link.h"
#include "mount/serial_exchange.h"
#include "platform/exit_stop.h"
#include "platform/scope_log.h"
#include "sky/degrees_minutes.h"

namespace noctaris {
namespace {

constexpr size_t SCREEN_WIDTH = 71;
// The scope log's channel for the stop a signal sends.
constexpr const char* EXIT_STOP_CHANNEL = "LX200";
constexpr double UNIX_SECONDS_AT_2000 = 946684800.0;
// A product name is waited for this long: the first LX200s do not know ":GVP#".
constexpr double PRODUCT_SECONDS = 1.0;
// Two polls this close are a mount at rest (a high-precision place is to the second).
constexpr double AT_REST_HIGH_DEGREES = 5.0 / 3600.0;
constexpr double AT_REST_LOW_DEGREES = 1.5 / 60.0;
// At rest this many polls in a row away from the target: the mount has ended its slew
// there (a target past its limits), and the screen says how far off.
constexpr int POLLS_AT_REST_AWAY = 6;

// The printable characters of a text, cut to the width.
std::string printable(const std::string& text, size_t width) {
  std::string shown;
  for (char c : text) shown += (c >= 32 && c < 127) ? c : '?';
  return shown.substr(0, width);
}

// "ON COM1 (/dev/pts/3)" or "AT 192.168.0.1:9999", to follow a fault's words.
std::string placeWords(const std::string& start, const std::string& where) {
  return printable(start + " " + where, SCREEN_WIDTH);
}

// A reply that says the mount does not have the command: "0", "#" or nothing before "#".
bool notKnown(const std::string& reply) {
  return reply == "0" || reply == "#" || reply == "0#";
}

double decimalHoursOf(const SkyPosition& p) {
  return joinedAngle(p.raHours, p.raMinutes);
}
double decimalDegreesOf(const SkyPosition& p) {
  return joinedAngle(p.decDegrees, p.decMinutes, isSouth(p));
}

class Lx200Link : public MountLink {
 public:
  Lx200Link(Noctaris& n, LinkWaiter& waiter, std::unique_ptr<Lx200Line> line, std::string where)
      : n_(n), waiter_(waiter), line_(std::move(line)), where_(std::move(where)) {}

  std::string failureText() const override { return failure_; }
  std::string clockAndSiteWarning() const override { return warning_; }
  int wakeDescriptor() const override { return line_->descriptor(); }

  bool check() override {
    std::string reply;
    // The product's name, where the mount has one; then its place must come.
    if (!exchange(LX200_PRODUCT, reply, PRODUCT_SECONDS, true)) return false;
    if (!readPrecision()) return false;
    if (!exchange(LX200_GET_DEC, reply)) return false;
    if (!parseLx200Dec(reply)) return unexpected();
    return readSiteAndClock();
  }

  bool goTo(const SkyPosition& place) override {
    if (!setObject(place)) return false;
    std::string reply;
    // Armed before the command goes: a signal while it is answered may leave a slew.
    armExitStop(line_->descriptor(), LX200_STOP,
                scopeLogBytesLines(0, EXIT_STOP_CHANNEL, SCOPE_LOG_SENT, LX200_STOP));
    if (!exchange(LX200_GO_TO, reply)) return false;
    const std::optional<Lx200GoToAnswer> answer = parseLx200GoTo(reply);
    if (!answer) return unexpected();
    if (answer->code != 0) {
      disarmExitStop();
      return fail(lx200RefusalText(answer->code));
    }
    target_ = place;
    lastPlace_.reset();
    pollsAtRest_ = 0;
    return true;
  }

  SlewStatus poll() override {
    SlewStatus status;
    std::optional<SkyPosition> place = readPlace();
    if (!place) return failed();
    status.placeKnown = true;
    status.place = *place;
    const double limit = high_ ? AT_REST_HIGH_DEGREES : AT_REST_LOW_DEGREES;
    const bool atRest = lastPlace_ && separation(*lastPlace_, *place) <= limit;
    pollsAtRest_ = atRest ? pollsAtRest_ + 1 : 0;
    lastPlace_ = place;
    const bool there = separation(*place, target_) <= LX200_ARRIVED_DEGREES;
    const bool arrived = atRest && (there || pollsAtRest_ >= POLLS_AT_REST_AWAY);
    status.state = arrived ? SlewState::Arrived : SlewState::Slewing;
    if (arrived) disarmExitStop();
    return status;
  }

  bool stop() override {
    if (!send(LX200_STOP)) return false;
    disarmExitStop();
    return true;
  }

  // Unlike stop(), also on a link a fault has ended, while the line is still there. ":Q#" has
  // no reply: after a mount that stopped answering, or answered wrongly, it is only sent.
  StopResult tryStop() override {
    if (!broken_) return stop() ? StopResult::Confirmed : StopResult::NotSent;
    if (lost_ || !line_->write(LX200_STOP)) return StopResult::NotSent;
    disarmExitStop();
    return silent_ ? StopResult::NoAnswer : StopResult::Unconfirmed;
  }

  bool sync(const SkyPosition& place) override {
    if (!setObject(place)) return false;
    std::string reply;
    // Any text up to "#": Meade's names the object it synced on, OnStep's is "N/A".
    return exchange(LX200_SYNC, reply);
  }

  // The four rates of the command set, in the same ranges as lx200RateCommand.
  std::string rateName(int rate) const override { return centringRateName(rate); }

  bool startMotion(MotionDirection direction, int rate) override {
    if (!send(lx200RateCommand(rate))) return false;
    moving_ = lx200DirectionOf(direction);
    return send(lx200MoveCommand(*moving_));
  }

  bool stopMotion() override {
    if (!moving_) return true;
    const Lx200Direction direction = *moving_;
    moving_.reset();
    return send(lx200StopMoveCommand(direction));
  }

  bool mountClock(MountClock& clock) override {
    if (!date_ || !time_ || !utcOffset_) return false;
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", date_->month, date_->day, date_->year);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", time_->hour, time_->minute, time_->second);
    clock.dateText = date;
    clock.timeText = time;
    clock.hoursBehindGmt = static_cast<float>(*utcOffset_);
    return true;
  }

  bool mountSite(MountSite& site) override {
    if (!latitude_ || !longitude_) return false;
    site.latitudeDegrees = static_cast<float>(*latitude_);
    site.longitudeDegrees = static_cast<float>(*longitude_);
    return true;
  }

  void close() override {
    disarmExitStop();
    line_->close();
  }

 private:
  static Lx200Direction lx200DirectionOf(MotionDirection d) {
    switch (d) {
      case MotionDirection::North:
        return Lx200Direction::North;
      case MotionDirection::South:
        return Lx200Direction::South;
      case MotionDirection::East:
        return Lx200Direction::East;
      case MotionDirection::West:
        return Lx200Direction::West;
    }
    return Lx200Direction::North;
  }

  static double separation(const SkyPosition& a, const SkyPosition& b) {
    return nexStarSeparationDegrees(nexStarCountsOf(a), nexStarCountsOf(b));
  }

  bool fail(const std::string& text) {
    failure_ = text;
    broken_ = true;
    if (ScopeLog* log = n_.platform.scopeLog) log->note("LX200", text);
    return false;
  }
  bool unexpected() { return fail(placeWords("UNEXPECTED ANSWER FROM THE TELESCOPE", where_)); }
  SlewStatus failed() const {
    SlewStatus status;
    status.state = SlewState::Failed;
    status.message = failure_;
    return status;
  }

  // Sends a command and reads its reply; false (and broken) when the line is gone or no
  // whole reply came within the limit (unless `mayStaySilent`, for a command some mounts
  // do not have).
  bool exchange(std::string_view command, std::string& reply, double limit = LX200_REPLY_SECONDS,
                bool mayStaySilent = false) {
    if (broken_) return false;
    switch (lx200Exchange(*line_, waiter_, command, limit, reply)) {
      case Lx200Result::Answered:
        return true;
      case Lx200Result::Lost:
        lost_ = true;
        return fail(placeWords("LOST THE TELESCOPE", where_));
      case Lx200Result::NoAnswer:
        break;
    }
    if (mayStaySilent) return true;
    silent_ = true;
    return fail(placeWords("NO ANSWER FROM THE TELESCOPE", where_));
  }
  bool send(std::string_view command) {
    std::string reply;
    return exchange(command, reply);
  }

  // The precision from ":GR#"'s form; a low one is switched once with ":U#" and read again.
  bool readPrecision() {
    std::string reply;
    if (!exchange(LX200_GET_RA, reply)) return false;
    std::optional<Lx200Angle> ra = parseLx200Ra(reply);
    if (!ra) return unexpected();
    if (ra->precision == Lx200Precision::Low) {
      if (!send(LX200_TOGGLE_PRECISION) || !exchange(LX200_GET_RA, reply)) return false;
      ra = parseLx200Ra(reply);
      if (!ra) return unexpected();
    }
    high_ = ra->precision == Lx200Precision::High;
    return true;
  }

  // One of the site and clock questions: nullopt and true when the mount does not have it.
  template <typename T, typename Parse>
  bool askOptional(std::string_view command, Parse parse, std::optional<T>& value) {
    std::string reply;
    if (!exchange(command, reply)) return false;
    if (notKnown(reply)) return true;
    value = parse(reply);
    return value.has_value() || unexpected();
  }

  bool readSiteAndClock() {
    if (!askOptional(LX200_GET_LATITUDE, parseLx200Latitude, latitude_) ||
        !askOptional(LX200_GET_LONGITUDE, parseLx200Longitude, longitude_) ||
        !askOptional(LX200_GET_UTC_OFFSET, parseLx200UtcOffset, utcOffset_) ||
        !askOptional(LX200_GET_LOCAL_TIME, parseLx200LocalTime, time_) ||
        !askOptional(LX200_GET_DATE, parseLx200Date, date_)) {
      return false;
    }
    warning_ = compareWithProgram();
    return true;
  }

  // The warning for what the mount told: the clock needs its date, time and offset, the
  // site both coordinates, the hours the offset.
  std::string compareWithProgram() const {
    const ObserverSite& site = n_.observerSite;
    ProgramTimeAndSite program;
    program.utcSeconds = std::llround(n_.platform.clock.utcSeconds() - UNIX_SECONDS_AT_2000);
    program.latitudeDegrees = site.latitude;
    program.longitudeDegreesWest = site.longitude;
    program.hoursBehindGmt = static_cast<double>(site.hoursBehindGmt);
    const bool clockKnown = date_ && time_ && utcOffset_;
    const bool siteKnown = latitude_ && longitude_;
    const int64_t utc =
        clockKnown ? lx200UtcSeconds(*date_, *time_, *utcOffset_) : program.utcSeconds;
    NexStarSite mountSite{siteKnown ? *latitude_ : program.latitudeDegrees,
                          siteKnown ? -*longitude_ : -program.longitudeDegreesWest};
    const double hoursAhead = utcOffset_ ? -*utcOffset_ : -program.hoursBehindGmt;
    NexStarDifferences d = compareWithMount(utc, mountSite, hoursAhead, program);
    d.clockDiffers = clockKnown && d.clockDiffers;
    d.siteDiffers = siteKnown && d.siteDiffers;
    d.hoursDiffer = utcOffset_ && d.hoursDiffer;
    return mountWarningText(d, "MOUNT:");
  }

  // The object's place for the next ":MS#" or ":CM#": ":Sr", then ":Sd", each taken with "1".
  bool setObject(const SkyPosition& place) {
    const Lx200Precision precision = high_ ? Lx200Precision::High : Lx200Precision::Low;
    std::string reply;
    if (!exchange(lx200RaCommand(decimalHoursOf(place), precision), reply)) return false;
    if (!lx200Taken(reply)) return unexpected();
    if (!exchange(lx200DecCommand(decimalDegreesOf(place), precision), reply)) return false;
    return lx200Taken(reply) || unexpected();
  }

  std::optional<SkyPosition> readPlace() {
    std::string ra, dec;
    if (!exchange(LX200_GET_RA, ra) || !exchange(LX200_GET_DEC, dec)) return std::nullopt;
    const std::optional<Lx200Angle> raAngle = parseLx200Ra(ra);
    const std::optional<Lx200Angle> decAngle = parseLx200Dec(dec);
    if (!raAngle || !decAngle) {
      unexpected();
      return std::nullopt;
    }
    return skyPositionOf(static_cast<float>(raAngle->value), static_cast<float>(decAngle->value));
  }

  Noctaris& n_;
  LinkWaiter& waiter_;
  std::unique_ptr<Lx200Line> line_;
  std::string where_;
  std::string failure_, warning_;
  bool broken_ = false;
  bool lost_ = false;    // the line went away
  bool silent_ = false;  // the last fault was a reply that never came
  bool high_ = false;
  SkyPosition target_;
  std::optional<SkyPosition> lastPlace_;
  int pollsAtRest_ = 0;
  std::optional<Lx200Direction> moving_;
  std::optional<double> latitude_, longitude_, utcOffset_;
  std::optional<Lx200Time> time_;
  std::optional<Lx200Date> date_;
};

}  // namespace

bool parseLx200Address(const std::string& text, IndiServerAddress& address) {
  IndiServerAddress parsed;
  if (!parseIndiServerAddress(text, parsed)) return false;
  // A port was given when a colon follows the host (after "]" for an IPv6 address).
  const size_t hostEnd = !text.empty() && text.front() == '[' ? text.find(']') : 0;
  const bool portGiven = text.find(':', hostEnd) != std::string::npos;
  if (!portGiven) parsed.port = LX200_DEFAULT_PORT;
  address = parsed;
  return true;
}

std::unique_ptr<MountLink> openLx200Link(Noctaris& n, LinkWaiter& waiter, GoToEncoder) {
  n.mountFailure.clear();
  if (n.lx200Address.empty()) {
    SerialPort& port = n.platform.serial;
    if (!openComPort(port, n.settings.comPort)) return nullptr;
    const int com = n.settings.comPort;
    const std::string device = port.deviceName(com);
    std::string where = "ON COM" + std::to_string(com);
    if (!device.empty()) where += " (" + cutFromLeft(device, SCREEN_WIDTH - 40) + ")";
    return std::make_unique<Lx200Link>(n, waiter, serialLx200Line(port), where);
  }
  IndiServerAddress address;
  if (!parseLx200Address(n.lx200Address, address) || n.platform.network == nullptr) {
    return nullptr;
  }
  if (ScopeLog* log = n.platform.scopeLog) log->note("LX200", "connect " + address.text());
  std::unique_ptr<NetworkConnection> connection =
      n.platform.network->connect(address.host, address.port);
  if (!connection) return nullptr;
  return std::make_unique<Lx200Link>(n, waiter,
                                     networkLx200Line(std::move(connection), n.platform.scopeLog),
                                     "AT " + address.text());
}

std::string lx200FailureText(const Noctaris& n) {
  if (n.lx200Address.empty()) return serialFailureText(n);
  return printable("UNABLE TO REACH THE TELESCOPE AT " + n.lx200Address, SCREEN_WIDTH);
}

}  // namespace noctaris
