#include "goto/slew_screen.h"

#include <cmath>
#include <cstdio>

#include "base/constants.h"
#include "goto/centring.h"
#include "goto/slew_rows.h"
#include "mount/nexstar_protocol.h"
#include "screen/screen_refresh.h"
#include "sky/degrees_minutes.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr double POLL_SECONDS = NEXSTAR_POLL_SECONDS;
constexpr const char* ANY_KEY_STOPS = "ANY KEY STOPS THE SLEW";

void showPlace(Noctaris& n, const SlewStatus& status, const SkyPosition& target, bool withDistance,
               PlaceFrame frame) {
  if (!status.placeKnown) return;
  showSlewRow(n, SLEW_PLACE_ROW, telescopePlaceText(status.place) + frameSuffix(frame));
  showSlewRow(n, SLEW_DISTANCE_ROW,
              withDistance ? distanceToGoText(separationDegrees(status.place, target)) : "");
}

}  // namespace

std::string distanceToGoText(double degrees) {
  char text[40];
  std::snprintf(text, sizeof text, "DISTANCE TO GO = %.1f%c", degrees, DEGREE_SIGN);
  return text;
}

std::string arrivalText(double arcminutes) {
  char text[80];
  if (arcminutes > ARRIVAL_LIMIT_ARCMINUTES) {
    std::snprintf(text, sizeof text, "SLEW ENDED %.1f%c FROM THE OBJECT - OUTSIDE THE SLEW LIMITS?",
                  arcminutes / ARCMINUTES_PER_DEGREE, DEGREE_SIGN);
  } else {
    std::snprintf(text, sizeof text, "ARRIVED, %.1f' FROM THE OBJECT", arcminutes);
  }
  return text;
}

double separationDegrees(const SkyPosition& a, const SkyPosition& b) {
  return nexStarSeparationDegrees(nexStarCountsOf(a), nexStarCountsOf(b));
}

namespace {

// The failure of a poll, in the mount's words when it gave any.
std::string pollFailureText(const MountLink& link, const SlewStatus& status,
                            const std::string& familyFailure) {
  return status.message.empty() ? slewFailureOf(link, familyFailure) : status.message;
}

// After a key stopped the slew: where it stopped, then a key returns.
void stoppedByKey(Noctaris& n, MountLink& link, const SkyPosition& target,
                  const std::string& familyFailure) {
  if (!link.stop()) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return;
  }
  const SlewStatus status = link.poll();
  if (status.state == SlewState::Failed) {
    showSlewFailure(n, link, pollFailureText(link, status, familyFailure));
    return;
  }
  showPlace(n, status, target, true, link.placeFrame());
  showSlewRow(n, SLEW_STATE_ROW, "SLEW STOPPED");
  endSlewWithKey(n, link);
}

// Waits until the next poll is due or a key comes; the key, or "" for the poll.
std::string keyBeforeNextPoll(Noctaris& n, double polledAt) {
  Clock& clock = n.platform.clock;
  // A clock set back while waiting ends the wait rather than stretching it.
  for (;;) {
    std::string key = n.platform.keyboard.pollKey();
    const double since = clock.utcSeconds() - polledAt;
    if (!key.empty() || since >= POLL_SECONDS || since < 0) return key;
    // Awake again for the next poll of the mount, if that comes before the next second.
    const int untilPoll = static_cast<int>(std::ceil((POLL_SECONDS - since) * 1000));
    refreshWhileWaiting(n, SLEW_KEYS_ROW, DIALOG_COLUMN, untilPoll);
  }
}

// Polls the slew every POLL_SECONDS, showing where the mount points, until it arrives (true,
// with its last status), fails or is stopped by a key (false: the screen says which and the
// link is done with).
bool watchSlew(Noctaris& n, MountLink& link, const SkyPosition& target,
               const std::string& familyFailure, SlewStatus& status) {
  for (;;) {
    const double polledAt = n.platform.clock.utcSeconds();
    status = link.poll();
    if (status.state == SlewState::Failed) {
      showSlewFailure(n, link, pollFailureText(link, status, familyFailure));
      return false;
    }
    showPlace(n, status, target, status.state == SlewState::Slewing, link.placeFrame());
    if (status.state == SlewState::Arrived) return true;
    if (keyBeforeNextPoll(n, polledAt).empty()) continue;
    stoppedByKey(n, link, target, familyFailure);
    return false;
  }
}

}  // namespace

void followSlew(Noctaris& n, MountLink& link, const std::string& familyFailure) {
  if (!link.check()) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return;
  }
  // Known once the check has read what the mount is.
  const PlaceFrame frame = link.placeFrame();
  showSlewRow(n, SLEW_WARNING_ROW, link.clockAndSiteWarning());
  const SkyPosition target = targetNow(n, frame);
  if (!link.goTo(target)) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return;
  }
  showSlewRow(n, SLEW_STATE_ROW, "SLEWING TO OBJECT");
  showSlewRow(n, SLEW_KEYS_ROW, ANY_KEY_STOPS);
  SlewStatus status;
  if (!watchSlew(n, link, target, familyFailure, status)) return;
  // A mount that does not say where it points has only its word that it arrived.
  const double arcminutes =
      status.placeKnown ? separationDegrees(status.place, target) * 60.0 : 0.0;
  const bool far = arcminutes > ARRIVAL_LIMIT_ARCMINUTES;
  showSlewRow(
      n, SLEW_STATE_ROW,
      !status.placeKnown ? "ARRIVED" : arrivalText(arcminutes) + (far ? "" : frameSuffix(frame)));
  if (far) {
    endSlewWithKey(n, link);
    return;
  }
  centreAndSync(n, link, familyFailure);
}

}  // namespace noctaris
