#include "mount/indi_link.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mount/indi_site_clock.h"
#include "mount/nexstar_link.h"
#include "mount/nexstar_protocol.h"
#include "platform/exit_stop.h"
#include "platform/scope_log.h"
#include "sky/degrees_minutes.h"

namespace noctaris {
namespace {

constexpr const char* SLEW_STOPPED = "SLEW STOPPED";
constexpr size_t SCREEN_TEXT_COLUMNS = 71;  // the row from column 10

constexpr double CLOCK_TOLERANCE_SECONDS = 120;
constexpr double SITE_TOLERANCE_ARCMIN = 1;

// Great-circle distance between two sites, minutes of arc (longitudes either sign rule, the
// same for both).
double siteDistanceArcmin(double lat1, double lon1, double lat2, double lon2) {
  constexpr double RAD = 3.14159265358979323846 / 180;
  const double s = std::sin((lat2 - lat1) * RAD / 2), t = std::sin((lon2 - lon1) * RAD / 2);
  const double h = s * s + std::cos(lat1 * RAD) * std::cos(lat2 * RAD) * t * t;
  return 2 * std::asin(std::sqrt(std::min(1.0, h))) / RAD * 60;
}

constexpr const char* CHANNEL = "INDI";  // the scope log's name for this traffic
constexpr const char* CANNOT_SYNC = "THIS MOUNT CANNOT SYNC";

// The scope log (--scope-log) gets the XML both ways, as its own lines.
IndiMount::Traffic trafficOf(Noctaris& n) {
  if (n.platform.scopeLog == nullptr) return {};
  ScopeLog& log = *n.platform.scopeLog;
  return [&log](bool sent, std::string_view bytes) { log.text(CHANNEL, sent, bytes); };
}

IndiMount::Wait quietWaitOn(LinkWaiter& waiter) {
  return [&waiter](int descriptor, int maxMillis) { waiter.waitQuietly(descriptor, maxMillis); };
}

// The server's address as it was given, printable and cut to the row.
std::string unreachableText(const std::string& server) {
  std::string text = "UNABLE TO REACH THE INDI SERVER ";
  for (char c : server) text += (c >= 32 && c < 127) ? c : '?';
  return text.substr(0, SCREEN_TEXT_COLUMNS);
}

// The index of rate 1-9 among `count` rates: 1 the first, 9 the last, evenly between.
size_t rateIndex(int rate, size_t count) {
  if (count <= 1) return 0;
  return static_cast<size_t>(std::lround((rate - 1) * static_cast<double>(count - 1) / 8.0));
}

// A driver's element name for the screen: capitals, "_" as a space, 24 characters at most.
std::string printableName(const std::string& name) {
  constexpr size_t LONGEST = 24;
  std::string shown;
  for (char c : name.substr(0, LONGEST)) {
    if (c == '_') c = ' ';
    shown +=
        (c >= 32 && c < 127) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '?';
  }
  return shown;
}

class IndiLink : public MountLink {
 public:
  IndiLink(Noctaris& n, LinkWaiter& waiter, NetworkService& network, IndiServerAddress server)
      : n_(n),
        server_(std::move(server)),
        mount_(network, quietWaitOn(waiter), IndiLimits{}, IndiMount::Millis{}, trafficOf(n)) {}

  // IndiFailure::None when the mount is ready for a GO-TO.
  IndiFailure open() {
    if (ScopeLog* log = n_.platform.scopeLog) log->note(CHANNEL, "connect " + server_.text());
    return remember(mount_.open(server_, n_.indi.device));
  }

  std::string failureText() const override { return n_.mountFailure; }
  std::string syncRefusal() const override {
    const auto device = mount_.devices().find(mount_.deviceName());
    const IndiProperty* onSet =
        device == mount_.devices().end() ? nullptr : device->second.find("ON_COORD_SET");
    return onSet != nullptr && onSet->values.count("SYNC") ? "" : CANNOT_SYNC;
  }
  std::string clockAndSiteWarning() const override {
    return indiClockAndSiteWarning(n_, mount_.siteAndClock());
  }

  bool goTo(const SkyPosition& ofDate) override {
    stoppedHere_ = false;
    // Armed before the coordinates go: a signal from here on leaves a slew behind.
    const std::string abort = indiNewSwitch(mount_.deviceName(), "TELESCOPE_ABORT_MOTION", "ABORT");
    armExitStop(mount_.descriptor(), abort, scopeLogTextLines(0, CHANNEL, SCOPE_LOG_SENT, abort));
    return remember(mount_.startGoto(decimalRightAscension(ofDate), decimalDeclination(ofDate))) ==
           IndiFailure::None;
  }

  SlewStatus poll() override {
    const IndiSlewStatus indi = mount_.poll(0);
    SlewStatus status;
    status.placeKnown = indi.havePlace;
    if (indi.havePlace) {
      status.place =
          skyPositionOf(static_cast<float>(indi.raHours), static_cast<float>(indi.decDegrees));
    }
    switch (indi.phase) {
      case IndiSlewPhase::Slewing:
        status.state = SlewState::Slewing;
        break;
      case IndiSlewPhase::Arrived:
        disarmExitStop();
        status.state = SlewState::Arrived;
        break;
      case IndiSlewPhase::Stopped:
        // Stopped by our own stop(): the mount is at rest where the place says. Stopped by
        // another client of the server: the slew ended short of the object, and we say so.
        if (stoppedHere_) {
          status.state = SlewState::Arrived;
        } else {
          status.state = SlewState::Failed;
          status.message = SLEW_STOPPED;
        }
        break;
      case IndiSlewPhase::Failed:
        remember(indi.failure);
        status.state = SlewState::Failed;
        status.message = n_.mountFailure;
        break;
    }
    return status;
  }

  bool stop() override { return tryStop() == StopResult::Confirmed; }

  StopResult tryStop() override {
    stoppedHere_ = true;
    // A mount whose driver has gone, or a server gone, cannot be told.
    const auto device = mount_.devices().find(mount_.deviceName());
    if (!mount_.connected() || device == mount_.devices().end() ||
        device->second.find("TELESCOPE_ABORT_MOTION") == nullptr) {
      return StopResult::NotSent;
    }
    switch (remember(mount_.stop())) {
      case IndiFailure::None:
        disarmExitStop();
        return StopResult::Confirmed;
      case IndiFailure::NoReply:
        return StopResult::NoAnswer;
      case IndiFailure::Refused:
        return StopResult::Unconfirmed;
      default:
        return StopResult::NotSent;
    }
  }

  // The driver's rates spread over 1-9 (1 its slowest, 9 its fastest); a driver without
  // motion vectors has no centring keys.
  bool hasMotion() const {
    const auto device = mount_.devices().find(mount_.deviceName());
    return device != mount_.devices().end() && device->second.find("TELESCOPE_MOTION_NS") &&
           device->second.find("TELESCOPE_MOTION_WE");
  }

  std::string rateName(int rate) const override {
    if (rate < 1 || rate > 9 || !hasMotion()) return "";
    const std::vector<std::string> rates = mount_.slewRates();
    if (rates.empty()) return centringRateName(rate);
    return printableName(rates[rateIndex(rate, rates.size())]);
  }

  bool startMotion(MotionDirection direction, int rate) override {
    const bool ns = direction == MotionDirection::North || direction == MotionDirection::South;
    motion_ = ns ? "TELESCOPE_MOTION_NS" : "TELESCOPE_MOTION_WE";
    const char* element = direction == MotionDirection::North   ? "MOTION_NORTH"
                          : direction == MotionDirection::South ? "MOTION_SOUTH"
                          : direction == MotionDirection::West  ? "MOTION_WEST"
                                                                : "MOTION_EAST";
    const std::vector<std::string> rates = mount_.slewRates();
    const std::string rateElement = rates.empty() ? "" : rates[rateIndex(rate, rates.size())];
    return remember(mount_.startMotion(motion_, element, rateElement)) == IndiFailure::None;
  }

  bool stopMotion() override {
    if (motion_.empty()) return true;
    const std::string vector = motion_;
    motion_.clear();
    return remember(mount_.stopMotion(vector)) == IndiFailure::None;
  }

  bool sync(const SkyPosition& ofDate) override {
    return remember(mount_.sync(decimalRightAscension(ofDate), decimalDeclination(ofDate))) ==
           IndiFailure::None;
  }

  bool mountClock(MountClock& clock) override {
    IndiLocalClock local;
    if (!indiLocalClock(mount_.siteAndClock(), local)) return false;
    clock.dateText = local.dateText;
    clock.timeText = local.timeText;
    clock.hoursBehindGmt = static_cast<float>(local.hoursBehindGmt);
    return true;
  }

  bool mountSite(MountSite& site) override {
    const IndiSiteClock held = mount_.siteAndClock();
    if (!held.haveSite) return false;
    site.latitudeDegrees = static_cast<float>(held.latitudeDegrees);
    site.longitudeDegrees = static_cast<float>(indiLongitudeWest(held.longitudeEastDegrees));
    return true;
  }

  int wakeDescriptor() const override { return mount_.descriptor(); }

  void close() override {
    disarmExitStop();
    mount_.close();
  }

 private:
  // Keeps the words of a failure for the family's failure text.
  IndiFailure remember(IndiFailure failure) {
    if (failure != IndiFailure::None) {
      const std::string device = mount_.deviceName().empty() ? n_.indi.device : mount_.deviceName();
      n_.mountFailure = indiFailureText(failure, server_, device, mount_.message());
      if (ScopeLog* log = n_.platform.scopeLog) log->note(CHANNEL, n_.mountFailure);
    }
    return failure;
  }

  Noctaris& n_;
  IndiServerAddress server_;
  IndiMount mount_;
  bool stoppedHere_ = false;  // the last slew was stopped by stop()
  std::string motion_;        // the motion vector moving, "" at rest
};

}  // namespace

std::unique_ptr<MountLink> openIndiLink(Noctaris& n, LinkWaiter& waiter, GoToEncoder) {
  n.mountFailure.clear();
  IndiServerAddress server;
  if (!parseIndiServerAddress(n.indi.server, server) || n.platform.network == nullptr) {
    n.mountFailure = unreachableText(n.indi.server);
    return nullptr;
  }
  auto link = std::make_unique<IndiLink>(n, waiter, *n.platform.network, server);
  if (link->open() != IndiFailure::None) return nullptr;
  return link;
}

std::string indiClockAndSiteWarning(const Noctaris& n, const IndiSiteClock& mount) {
  // The same words and forms as a hand controller's warning; the site as the distance
  // between the two places.
  NexStarDifferences d;
  long long mountUtc = 0;
  if (mount.haveClock && parseIndiUtc(mount.utc, mountUtc)) {
    d.clockSeconds = static_cast<double>(mountUtc) - n.platform.clock.utcSeconds();
    d.clockDiffers = std::fabs(d.clockSeconds) > CLOCK_TOLERANCE_SECONDS;
  }
  if (mount.haveSite) {
    const ObserverSite& site = n.observerSite;
    d.latitudeArcminutes = siteDistanceArcmin(site.latitude, site.longitude, mount.latitudeDegrees,
                                              indiLongitudeWest(mount.longitudeEastDegrees));
    d.siteDiffers = d.latitudeArcminutes > SITE_TOLERANCE_ARCMIN;
  }
  // The mount's zone against the home file's: the daylight-saving hour is the usual trap.
  if (mount.haveClock) {
    d.controllerHoursAhead = mount.utcOffsetHours;
    d.programHoursAhead = -static_cast<double>(n.observerSite.hoursBehindGmt);
    d.hoursDiffer = std::fabs(d.controllerHoursAhead - d.programHoursAhead) > 0.01;
  }
  return mountWarningText(d, "INDI MOUNT:");
}

std::string indiLinkFailureText(const Noctaris& n) {
  return n.mountFailure.empty() ? unreachableText(n.indi.server) : n.mountFailure;
}

}  // namespace noctaris
