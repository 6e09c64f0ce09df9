#include "mount/nexstar_link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/constants.h"
#include "mount/serial_exchange.h"
#include "platform/exit_stop.h"
#include "platform/scope_log.h"

namespace noctaris {
namespace {

constexpr size_t SCREEN_WIDTH = 71;  // a row from column 10
// POSIX time of 2000-01-01 00:00:00 UTC, where civilSeconds counts from.
constexpr double UNIX_SECONDS_AT_2000 = 946684800.0;

class NexStarLink : public MountLink {
 public:
  NexStarLink(Noctaris& n, LinkWaiter& waiter, int comPort)
      : n_(n), waiter_(waiter), port_(n.platform.serial), comPort_(comPort) {}

  std::string failureText() const override { return failure_; }
  std::string syncRefusal() const override {
    return nexStarCanSync(version_, kind_) ? "" : CANNOT_SYNC;
  }
  // A SynScan works in J2000, a Celestron in the place of date.
  PlaceFrame placeFrame() const override {
    return version_.synScan ? PlaceFrame::J2000 : PlaceFrame::OfDate;
  }
  std::string clockAndSiteWarning() const override { return warning_; }
  int wakeDescriptor() const override { return port_.descriptor(); }

  bool check() override {
    std::string reply;
    // No reply or a wrong echo: nothing there that speaks the protocol.
    if (!exchange(NEXSTAR_ECHO, reply)) return false;
    if (!nexStarEchoed(reply)) return fail(noAnswerText(comPort_, port_.deviceName(comPort_)));
    if (!exchange(NEXSTAR_VERSION, reply)) return false;
    const std::optional<NexStarVersion> version = parseNexStarVersion(reply);
    if (!version) return fail(UNEXPECTED_ANSWER);
    version_ = *version;
    if (!askKind()) return false;
    if (!exchange(NEXSTAR_CLOCK, reply)) return false;
    const std::optional<NexStarClock> clock = parseNexStarClock(reply);
    if (!clock) return fail(UNEXPECTED_ANSWER);
    if (!exchange(NEXSTAR_SITE, reply)) return false;
    const std::optional<NexStarSite> site = parseNexStarSite(reply);
    if (!site) return fail(UNEXPECTED_ANSWER);
    clock_ = *clock;
    site_ = *site;
    warning_ = nexStarWarningText(compareWithController(*clock_, *site_, programTimeAndSite()));
    if (!exchange(NEXSTAR_ALIGNED, reply)) return false;
    const std::optional<bool> aligned = parseNexStarAligned(reply);
    if (!aligned) return fail(UNEXPECTED_ANSWER);
    if (!*aligned) return fail(NOT_ALIGNED);
    return true;
  }

  bool goTo(const SkyPosition& place) override {
    // Armed before the command goes: a signal while it is answered may leave a slew.
    armExitStop(port_.descriptor(), NEXSTAR_STOP,
                scopeLogBytesLines(0, channel(), SCOPE_LOG_SENT, NEXSTAR_STOP));
    return acknowledged(nexStarGoToCommand(nexStarCountsOf(place)));
  }

  SlewStatus poll() override {
    SlewStatus status;
    // A key waiting is a stop: nothing more is asked, so that the stop goes out at once.
    if (waiter_.keyWaiting()) return slewingStill();
    std::string reply;
    if (!exchange(NEXSTAR_SLEWING, reply)) return failed();
    const std::optional<bool> slewing = parseNexStarSlewing(reply);
    if (!slewing) {
      fail(UNEXPECTED_ANSWER);
      return failed();
    }
    if (*slewing && waiter_.keyWaiting()) return slewingStill();
    if (!exchange(NEXSTAR_PLACE, reply)) return failed();
    const std::optional<NexStarCounts> place = parseNexStarPlace(reply);
    if (!place) {
      fail(UNEXPECTED_ANSWER);
      return failed();
    }
    status.state = *slewing ? SlewState::Slewing : SlewState::Arrived;
    if (!*slewing) disarmExitStop();
    status.placeKnown = true;
    status.place = skyPositionOf(static_cast<float>(nexStarRaHours(place->ra)),
                                 static_cast<float>(nexStarDecDegrees(place->dec)));
    return status;
  }

  bool stop() override {
    if (!acknowledged(std::string(NEXSTAR_STOP))) return false;
    disarmExitStop();
    return true;
  }

  // Unlike stop(), also on a link a fault has ended.
  StopResult tryStop() override {
    // A port that went away is opened again for the one stop; one that will not open is gone.
    if (lost_) {
      port_.close();
      if (!openComPort(port_, comPort_)) return StopResult::NotSent;
      lost_ = false;
    }
    std::string reply;
    const ExchangeResult result = serialExchange(
        port_, waiter_, NEXSTAR_STOP, nexStarReplyForm(NEXSTAR_STOP), NEXSTAR_REPLY_SECONDS, reply);
    switch (result) {
      case ExchangeResult::Lost:
        fail(lostText(comPort_));
        return StopResult::NotSent;
      case ExchangeResult::NoAnswer:
        fail(noAnswerText(comPort_, port_.deviceName(comPort_)));
        return StopResult::NoAnswer;
      case ExchangeResult::Answered:
        break;
    }
    if (!nexStarAcknowledged(reply)) {
      fail(UNEXPECTED_ANSWER);
      return StopResult::Unconfirmed;
    }
    disarmExitStop();
    return StopResult::Confirmed;
  }

  bool sync(const SkyPosition& place) override {
    if (!nexStarCanSync(version_, kind_)) return fail(CANNOT_SYNC);
    return acknowledged(nexStarSyncCommand(nexStarCountsOf(place)));
  }

  // The hand controller's own rates 1-9, named as the screen shows them.
  std::string rateName(int rate) const override { return centringRateName(rate); }

  bool startMotion(MotionDirection direction, int rate) override {
    const bool dec = direction == MotionDirection::North || direction == MotionDirection::South;
    const bool positive = direction == MotionDirection::North || direction == MotionDirection::West;
    moving_ = dec ? NexStarAxis::Declination : NexStarAxis::RightAscension;
    return acknowledged(nexStarMotionCommand(*moving_, positive, rate));
  }

  bool stopMotion() override {
    if (!moving_) return true;
    const NexStarAxis axis = *moving_;
    moving_.reset();
    return acknowledged(nexStarMotionCommand(axis, true, 0));
  }

  bool mountClock(MountClock& clock) override {
    if (!clock_) return false;
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", clock_->month, clock_->day, clock_->year);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", clock_->hour, clock_->minute,
                  clock_->second);
    clock.dateText = date;
    clock.timeText = time;
    // The controller counts hours ahead of GMT and the program hours behind, so the sign turns.
    // The longitude in mountSite() turns for the same reason, from east positive to west positive.
    clock.hoursBehindGmt = static_cast<float>(-nexStarHoursAhead(*clock_));
    return true;
  }

  bool mountSite(MountSite& site) override {
    if (!site_) return false;
    site.latitudeDegrees = static_cast<float>(site_->latitudeDegrees);
    site.longitudeDegrees = static_cast<float>(-site_->longitudeDegrees);
    return true;
  }

  void close() override {
    disarmExitStop();
    port_.close();
  }

 private:
  bool fail(const std::string& text) {
    failure_ = text;
    broken_ = true;
    return false;
  }
  // A slew whose poll was cut short by a key: still slewing, its place not asked.
  static SlewStatus slewingStill() {
    SlewStatus status;
    status.state = SlewState::Slewing;
    return status;
  }
  std::string channel() const { return "COM" + std::to_string(comPort_); }
  SlewStatus failed() const {
    SlewStatus status;
    status.state = SlewState::Failed;
    status.message = failure_;
    return status;
  }

  // Below the version where a NexStar+ syncs, the controller may be a StarSense (its
  // versions start again at 1): v says which. One that stays silent does not know v.
  bool askKind() {
    constexpr double VARIANT_SECONDS = 1.0;
    if (version_.synScan || nexStarCanSync(version_)) return true;
    if (broken_) return false;
    std::string reply;
    switch (serialExchange(port_, waiter_, NEXSTAR_VARIANT, nexStarReplyForm(NEXSTAR_VARIANT),
                           VARIANT_SECONDS, reply)) {
      case ExchangeResult::Lost:
        return fail(lostText(comPort_));
      case ExchangeResult::NoAnswer:
        return true;
      case ExchangeResult::Answered:
        break;
    }
    if (reply == "#") return true;
    const std::optional<HandControlKind> kind = parseNexStarVariant(reply);
    if (!kind) return fail(UNEXPECTED_ANSWER);
    kind_ = *kind;
    return true;
  }

  bool acknowledged(const std::string& command) {
    std::string reply;
    if (!exchange(command, reply)) return false;
    return nexStarAcknowledged(reply) || fail(UNEXPECTED_ANSWER);
  }

  // Sends a command and reads its reply whole; false (and broken) when the port is gone or
  // no whole reply came within the limit.
  bool exchange(std::string_view command, std::string& reply) {
    if (broken_) return false;
    switch (serialExchange(port_, waiter_, command, nexStarReplyForm(command),
                           NEXSTAR_REPLY_SECONDS, reply)) {
      case ExchangeResult::Answered:
        return true;
      case ExchangeResult::Lost:
        lost_ = true;
        return fail(lostText(comPort_));
      case ExchangeResult::NoAnswer:
        break;
    }
    return fail(noAnswerText(comPort_, port_.deviceName(comPort_)));
  }

  ProgramTimeAndSite programTimeAndSite() const {
    const ObserverSite& site = n_.observerSite;
    ProgramTimeAndSite program;
    program.utcSeconds = std::llround(n_.platform.clock.utcSeconds() - UNIX_SECONDS_AT_2000);
    program.latitudeDegrees = site.latitude;
    program.longitudeDegreesWest = site.longitude;
    program.hoursBehindGmt = static_cast<double>(site.hoursBehindGmt);
    return program;
  }

  Noctaris& n_;
  LinkWaiter& waiter_;
  SerialPort& port_;
  int comPort_;
  std::string failure_;
  bool broken_ = false;
  bool lost_ = false;  // the port went away (a hang-up, a cable pulled)
  NexStarVersion version_;
  HandControlKind kind_ = HandControlKind::NexStar;
  std::optional<NexStarAxis> moving_;
  std::optional<NexStarClock> clock_;
  std::optional<NexStarSite> site_;
  std::string warning_;
};

// "60M", "1.5H", "3D": a length of time in the unit that suits it.
std::string durationText(double seconds) {
  char text[24];
  const double minutes = std::fabs(seconds) / 60.0;
  if (minutes < 99.5) {
    std::snprintf(text, sizeof text, "%.0fM", minutes);
  } else if (minutes < 48 * 60) {
    std::snprintf(text, sizeof text, "%.1fH", minutes / MINUTES_PER_HOUR);
  } else {
    std::snprintf(text, sizeof text, "%.0fD", std::min(minutes / 1440.0, 99999.0));
  }
  return text;
}

// "GMT+1", "GMT-5.5".
std::string gmtText(double hoursAhead) {
  // Rounding to hundredths still shows quarter hours exactly: 5.75 gives "GMT+5.75". Zero is shown
  // as "GMT+0".
  char text[24];
  // Adding 0 makes a -0 (from 0 hours behind GMT) a plain 0.
  std::snprintf(text, sizeof text, "GMT%+g", std::round(hoursAhead * 100.0) / 100.0 + 0.0);
  return text;
}

}  // namespace

std::unique_ptr<MountLink> openNexStarLink(Noctaris& n, LinkWaiter& waiter, GoToEncoder) {
  if (!openComPort(n.platform.serial, n.settings.comPort)) return nullptr;
  return std::make_unique<NexStarLink>(n, waiter, n.settings.comPort);
}

std::string cutFromLeft(const std::string& text, size_t width) {
  // Keeps the end of the text, where device names differ: "/dev/ttyUSB0" cut to 10 becomes
  // "...ttyUSB0". A width of 3 or less has room for dots alone.
  if (text.size() <= width) return text;
  if (width <= 3) return std::string("...").substr(0, width);
  return "..." + text.substr(text.size() - (width - 3));
}

std::string noAnswerText(int comPort, const std::string& device) {
  const std::string start = "NO ANSWER FROM THE TELESCOPE ON COM" + std::to_string(comPort);
  if (device.empty()) return start;
  // The 3 stands for " (" and ")". With a one-digit port the start takes 36 characters, which
  // leaves 71 - 36 - 3 = 32 for the device.
  return start + " (" + cutFromLeft(device, SCREEN_WIDTH - start.size() - 3) + ")";
}

std::string lostText(int comPort) {
  return "LOST THE TELESCOPE ON COM" + std::to_string(comPort);
}

std::string nexStarWarningText(const NexStarDifferences& d) {
  return mountWarningText(d, "HAND CONTROL:");
}

std::string mountWarningText(const NexStarDifferences& d, const std::string& prefix) {
  if (!d.any()) return "";
  std::vector<std::string> parts;
  if (d.clockDiffers) {
    parts.push_back("CLOCK " + durationText(d.clockSeconds) +
                    (d.clockSeconds > 0 ? " AHEAD" : " BEHIND"));
  }
  if (d.siteDiffers) {
    const double arcminutes =
        std::max(std::fabs(d.latitudeArcminutes), std::fabs(d.longitudeArcminutes));
    char text[32];
    if (arcminutes < 99.5) {
      std::snprintf(text, sizeof text, "SITE %.0f' OFF", arcminutes);
    } else {
      std::snprintf(text, sizeof text, "SITE %.1f%c OFF", arcminutes / ARCMINUTES_PER_DEGREE,
                    DEGREE_SIGN);
    }
    parts.push_back(text);
  }
  if (d.hoursDiffer) {
    parts.push_back(gmtText(d.controllerHoursAhead) + " NOT " + gmtText(d.programHoursAhead));
  }
  std::string line = prefix;
  for (size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? " " : ", ") + parts[i];
  // The daylight-saving flag is the usual cause of an hour's difference.
  const std::string hint = " - DST?";
  if (d.hoursDiffer &&
      std::fabs(std::fabs(d.controllerHoursAhead - d.programHoursAhead) - 1.0) < 1e-6 &&
      line.size() + hint.size() <= SCREEN_WIDTH) {
    line += hint;
  }
  return line.substr(0, SCREEN_WIDTH);
}

}  // namespace noctaris
