#include "goto/slew_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/constants.h"
#include "goto/centring.h"
#include "goto/slew_chart.h"
#include "goto/slew_rows.h"
#include "mount/nexstar_protocol.h"
#include "screen/screen_refresh.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr double POLL_SECONDS = NEXSTAR_POLL_SECONDS;
constexpr const char* ANY_KEY_STOPS = "V SHOWS THE SKY CHART - ANY OTHER KEY STOPS THE SLEW";
constexpr const char* STOPPING = "STOPPING";
constexpr const char* SLEW_STOPPED = "SLEW STOPPED";
constexpr const char* MAY_STILL_MOVE = "THE TELESCOPE MAY STILL BE MOVING";

// The state row says the stop is on its way, and no key does anything more.
void showStopping(Noctaris& n) {
  showSlewRow(n, SLEW_STATE_ROW, STOPPING);
  showSlewRow(n, SLEW_KEYS_ROW, "");
  n.platform.console.flush();
}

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

// What the watch of a slew keeps: where it goes, the mount's clock-and-site warning, the
// last status, and the sky chart when it is shown over the screen.
struct SlewWatch {
  const SkyPosition& target;
  PlaceFrame frame;
  std::string warning;
  SlewStatus status;
  SlewChart& chart;
};

// The GO-TO screen drawn again when the chart leaves it.
void drawProgress(Noctaris& n, const SlewWatch& w) {
  w.chart.hide();
  drawScreen(n);
  showSlewRow(n, SLEW_WARNING_ROW, w.warning);
  showSlewRow(n, SLEW_STATE_ROW, "SLEWING TO OBJECT");
  showPlace(n, w.status, w.target, true, w.frame);
  showSlewRow(n, SLEW_KEYS_ROW, ANY_KEY_STOPS);
}

// What a key does to the watch: nothing more ("" back), or the key that stops the slew.
std::string keyDuringSlew(Noctaris& n, SlewWatch& w, const std::string& key) {
  if (!w.chart.shown()) {
    if (key != "V" && key != "v") return key;
    w.chart.show(w.status);
    return "";
  }
  switch (w.chart.key(key)) {
    case SlewChartKey::Used:
      return "";
    case SlewChartKey::Back:
      drawProgress(n, w);
      return "";
    case SlewChartKey::Stop:
      break;
  }
  drawProgress(n, w);
  return key;
}

// Waits for the next poll: "" when it is due, or the key that stops the slew.
std::string waitForPoll(Noctaris& n, SlewWatch& w, double polledAt) {
  Clock& clock = n.platform.clock;
  for (;;) {
    const std::string key = n.platform.keyboard.pollKey();
    if (!key.empty()) {
      const std::string stop = keyDuringSlew(n, w, key);
      if (!stop.empty()) return stop;
      continue;
    }
    const double since = clock.utcSeconds() - polledAt;
    // A clock set back while waiting ends the wait rather than stretching it.
    if (since >= POLL_SECONDS || since < 0) return "";
    // Awake again for the next poll of the mount, if that comes before the next second.
    const int untilPoll = static_cast<int>(std::ceil((POLL_SECONDS - since) * 1000));
    if (w.chart.shown()) {
      const int wait = std::min(untilPoll, clock.millisToNextSecond() + 1);
      n.platform.keyboard.waitUntilKeyReady(std::max(wait, 1));
    } else {
      refreshWhileWaiting(n, SLEW_KEYS_ROW, DIALOG_COLUMN, untilPoll);
    }
  }
}

// What a stop came to, for the screen: the mount may still be moving unless it said it
// stopped.
std::string stopResultText(StopResult result) {
  switch (result) {
    case StopResult::Confirmed:
      return SLEW_STOPPED;
    case StopResult::NoAnswer:
      return "NO ANSWER - STOP SENT, CHECK THE TELESCOPE\n" + std::string(MAY_STILL_MOVE);
    case StopResult::Unconfirmed:
      return "STOP SENT, NOT CONFIRMED - " + std::string(MAY_STILL_MOVE);
    case StopResult::NotSent:
      return "STOP NOT SENT - " + std::string(MAY_STILL_MOVE);
  }
  return MAY_STILL_MOVE;
}

// After a fault in the middle of a slew the mount may still be moving: one stop is tried,
// and the screen says what came of it below the fault. A key pressed while the mount did not
// answer asked for that stop; it is taken, so that it does not end the pause over the words.
void stopAfterFault(Noctaris& n, MountLink& link, const std::string& fault) {
  n.platform.keyboard.pollKey();
  showSlewRow(n, SLEW_STATE_ROW, fault);
  showSlewRow(n, SLEW_STATE_ROW + 1, STOPPING);
  showSlewRow(n, SLEW_KEYS_ROW, "");
  n.platform.console.flush();
  showSlewFailure(n, link, fault + "\n" + stopResultText(link.tryStop()));
}

// The slew stopped by a key: "STOPPING" at once, then the one stop; where it stopped once
// the mount has confirmed it, and the link done with.
void stopSlew(Noctaris& n, MountLink& link, SlewWatch& w, const std::string& familyFailure) {
  showStopping(n);
  const StopResult result = link.tryStop();
  if (result != StopResult::Confirmed) return showSlewFailure(n, link, stopResultText(result));
  showSlewRow(n, SLEW_STATE_ROW, SLEW_STOPPED);
  w.status = link.poll();
  if (w.status.state == SlewState::Failed) {
    return showSlewFailure(n, link,
                           pollFailureText(link, w.status, familyFailure) + "\n" + SLEW_STOPPED);
  }
  showPlace(n, w.status, w.target, true, w.frame);
  endSlewWithKey(n, link);
}

// Polls the slew every POLL_SECONDS, showing where the mount points (on the GO-TO screen or
// on the chart), until it arrives (true, with its last status, the GO-TO screen shown),
// fails or is stopped by a key (false: the screen says which and the link is done with).
bool watchSlew(Noctaris& n, MountLink& link, const std::string& familyFailure, SlewWatch& w) {
  for (;;) {
    const double polledAt = n.platform.clock.utcSeconds();
    w.status = link.poll();
    if (w.status.state == SlewState::Failed) {
      if (w.chart.shown()) drawProgress(n, w);
      stopAfterFault(n, link, pollFailureText(link, w.status, familyFailure));
      return false;
    }
    if (w.chart.shown()) {
      w.chart.follow(w.status);
    } else {
      showPlace(n, w.status, w.target, w.status.state == SlewState::Slewing, w.frame);
    }
    if (w.status.state == SlewState::Arrived) {
      if (w.chart.shown()) drawProgress(n, w);
      return true;
    }
    const std::string key = waitForPoll(n, w, polledAt);
    if (key.empty()) continue;
    stopSlew(n, link, w, familyFailure);
    return false;
  }
}

// The arrival, then the centring keys and the sync when the mount is close enough.
void arrive(Noctaris& n, MountLink& link, const SlewWatch& w, const std::string& familyFailure) {
  const SlewStatus& status = w.status;
  // A mount that does not say where it points has only its word that it arrived.
  const double arcminutes =
      status.placeKnown ? separationDegrees(status.place, w.target) * 60.0 : 0.0;
  const bool far = arcminutes > ARRIVAL_LIMIT_ARCMINUTES;
  showSlewRow(
      n, SLEW_STATE_ROW,
      !status.placeKnown ? "ARRIVED" : arrivalText(arcminutes) + (far ? "" : frameSuffix(w.frame)));
  if (far) {
    endSlewWithKey(n, link);
    return;
  }
  centreAndSync(n, link, familyFailure);
}

}  // namespace

void followSlew(Noctaris& n, MountLink& link, const std::string& familyFailure,
                std::function<void()>& eachSecond, LinkWaiter* waiter) {
  if (!link.check()) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return;
  }
  // Known once the check has read what the mount is.
  const PlaceFrame frame = link.placeFrame();
  const std::string warning = link.clockAndSiteWarning();
  showSlewRow(n, SLEW_WARNING_ROW, warning);
  const SkyPosition target = targetNow(n, frame);
  if (!link.goTo(target)) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return;
  }
  showSlewRow(n, SLEW_STATE_ROW, "SLEWING TO OBJECT");
  showSlewRow(n, SLEW_KEYS_ROW, ANY_KEY_STOPS);
  SlewChart chart(n, eachSecond);
  SlewWatch watch{target, frame, warning, SlewStatus{}, chart};
  // A key pressed while the link waits for its mount shows "STOPPING" at once (over the
  // GO-TO screen; the chart's own keys are read when the wait ends).
  if (waiter != nullptr) {
    waiter->onKeyWaiting([&] {
      if (!chart.shown()) showStopping(n);
    });
  }
  const bool arrived = watchSlew(n, link, familyFailure, watch);
  if (waiter != nullptr) waiter->onKeyWaiting({});
  if (arrived) arrive(n, link, watch, familyFailure);
}

}  // namespace noctaris
