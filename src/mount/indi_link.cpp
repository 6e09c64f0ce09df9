#include "mount/indi_link.h"

#include <algorithm>

#include "mount/indi_mount.h"
#include "mount/indi_site_clock.h"

namespace noctaris {
namespace {

// While a key waits unread the key wait returns at once; this is how long to sleep instead
// before the server is read again.
constexpr int KEY_WAITING_SLEEP_MILLIS = 20;
constexpr const char* SLEW_STOPPED = "SLEW STOPPED";
constexpr size_t SCREEN_TEXT_COLUMNS = 71;  // the row from column 10

IndiMount::Wait keyWaitOn(Noctaris& n) {
  return [&n](int descriptor, int maxMillis) {
    const WakeUp woke = n.platform.keyboard.waitForKeyOr({descriptor}, maxMillis);
    if (woke.keyReady && woke.ready.empty()) {
      n.platform.clock.sleepMillis(std::min(maxMillis, KEY_WAITING_SLEEP_MILLIS));
    }
  };
}

// The server's address as it was given, printable and cut to the row.
std::string unreachableText(const std::string& server) {
  std::string text = "UNABLE TO REACH THE INDI SERVER ";
  for (char c : server) text += (c >= 32 && c < 127) ? c : '?';
  return text.substr(0, SCREEN_TEXT_COLUMNS);
}

class IndiLink : public MountLink {
 public:
  IndiLink(Noctaris& n, NetworkService& network, IndiServerAddress server)
      : n_(n), server_(std::move(server)), mount_(network, keyWaitOn(n)) {}

  // IndiFailure::None when the mount is ready for a GO-TO.
  IndiFailure open() { return remember(mount_.open(server_, n_.indi.device)); }

  bool goTo(const SkyPosition& ofDate) override {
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
        status.state = SlewState::Arrived;
        break;
      case IndiSlewPhase::Stopped:
        // Stopped short of the object (by a key here, or by another client of the server).
        status.state = SlewState::Failed;
        status.message = SLEW_STOPPED;
        break;
      case IndiSlewPhase::Failed:
        remember(indi.failure);
        status.state = SlewState::Failed;
        status.message = n_.mountFailure;
        break;
    }
    return status;
  }

  bool stop() override { return remember(mount_.stop()) == IndiFailure::None; }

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

  void close() override { mount_.close(); }

 private:
  // Keeps the words of a failure for the family's failure text.
  IndiFailure remember(IndiFailure failure) {
    if (failure != IndiFailure::None) {
      const std::string device = mount_.deviceName().empty() ? n_.indi.device : mount_.deviceName();
      n_.mountFailure = indiFailureText(failure, server_, device, mount_.message());
    }
    return failure;
  }

  Noctaris& n_;
  IndiServerAddress server_;
  IndiMount mount_;
};

}  // namespace

std::unique_ptr<MountLink> openIndiLink(Noctaris& n) {
  n.mountFailure.clear();
  IndiServerAddress server;
  if (!parseIndiServerAddress(n.indi.server, server) || n.platform.network == nullptr) {
    n.mountFailure = unreachableText(n.indi.server);
    return nullptr;
  }
  auto link = std::make_unique<IndiLink>(n, *n.platform.network, server);
  if (link->open() != IndiFailure::None) return nullptr;
  return link;
}

std::string indiLinkFailureText(const Noctaris& n) {
  return n.mountFailure.empty() ? unreachableText(n.indi.server) : n.mountFailure;
}

}  // namespace noctaris
