#include "goto/slew_screen.h"

#include <cmath>
#include <cstdio>

#include "base/constants.h"
#include "mount/nexstar_protocol.h"
#include "screen/screen_refresh.h"
#include "sky/degrees_minutes.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr size_t ROW_WIDTH = 71;  // from column 10 to the end of the row
constexpr double POLL_SECONDS = NEXSTAR_POLL_SECONDS;
constexpr const char* ANY_KEY_STOPS = "ANY KEY STOPS THE SLEW";
constexpr const char* ANY_KEY_RETURNS = "PRESS ANY KEY TO RETURN";
constexpr const char* SYNC_OFFER = "CENTRE IT, THEN 'S' SYNCS ON IT - ANY OTHER KEY RETURNS";
constexpr const char* STOPPING = "STOPPING";
constexpr const char* SLEW_STOPPED = "SLEW STOPPED";
constexpr const char* MAY_STILL_MOVE = "THE TELESCOPE MAY STILL BE MOVING";

// The row from column 10, what stood there before blanked.
void showRow(Noctaris& n, int row, const std::string& text) {
  std::string line = text.substr(0, ROW_WIDTH);
  line.resize(ROW_WIDTH, ' ');
  locate(n, row, DIALOG_COLUMN);
  printText(n, line);
}

// Waits for a key with the panel running; the key pressed.
std::string waitForKey(Noctaris& n) {
  for (;;) {
    std::string key = n.platform.keyboard.pollKey();
    if (!key.empty()) return key;
    refreshWhileWaiting(n, SLEW_KEYS_ROW, DIALOG_COLUMN);
  }
}

// The state row says the stop is on its way, and no key does anything more.
void showStopping(Noctaris& n) {
  showRow(n, SLEW_STATE_ROW, STOPPING);
  showRow(n, SLEW_KEYS_ROW, "");
  n.platform.console.flush();
}

void showPlace(Noctaris& n, const SlewStatus& status, const SkyPosition& target,
               bool withDistance) {
  if (!status.placeKnown) return;
  showRow(n, SLEW_PLACE_ROW, telescopePlaceText(status.place));
  showRow(n, SLEW_DISTANCE_ROW,
          withDistance ? distanceToGoText(separationDegrees(status.place, target)) : "");
}

void showFailure(Noctaris& n, MountLink& link, const std::string& text) {
  link.close();
  beep(n);
  // A text of several lines takes the rows below as well.
  int row = SLEW_STATE_ROW;
  for (size_t start = 0; row < SLEW_KEYS_ROW; ++row) {
    const size_t lineEnd = text.find('\n', start);
    showRow(n, row, text.substr(start, lineEnd - start));
    if (lineEnd == std::string::npos) break;
    start = lineEnd + 1;
  }
  showRow(n, SLEW_KEYS_ROW, "");
  locate(n, SLEW_KEYS_ROW, DIALOG_COLUMN);
  messagePause(n);
}

std::string failureOf(const MountLink& link, const std::string& familyFailure) {
  const std::string text = link.failureText();
  return text.empty() ? familyFailure : text;
}

// Ends a screen that has said its last word: the link closed, then a key returns.
void endWithKey(Noctaris& n, MountLink& link) {
  link.close();
  showRow(n, SLEW_KEYS_ROW, ANY_KEY_RETURNS);
  waitForKey(n);
}

double decimalDegrees(const SkyPosition& p) {
  return joinedAngle(p.decDegrees, p.decMinutes, isSouth(p));
}

double decimalHours(const SkyPosition& p) {
  return joinedAngle(p.raHours, p.raMinutes);
}

}  // namespace

std::string telescopePlaceText(const SkyPosition& place) {
  // Tenths of a minute, rounded once, so 59.97m shows as the next hour and never as 60.0m.
  const long long raTenths = std::llround(decimalHours(place) * 600.0) % (24 * 600);
  const double dec = decimalDegrees(place);
  const long long decTenths = std::llround(std::fabs(dec) * 600.0);
  const std::string degrees =
      (dec < 0 && decTenths > 0 ? "-" : "") + std::to_string(decTenths / 600);
  char text[80];
  std::snprintf(text, sizeof text, "TELESCOPE  R.A. = %2lldh %4.1fm   DEC = %3s%c %4.1f'",
                raTenths / 600, static_cast<double>(raTenths % 600) / 10.0, degrees.c_str(),
                DEGREE_SIGN, static_cast<double>(decTenths % 600) / 10.0);
  return text;
}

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
  return status.message.empty() ? failureOf(link, familyFailure) : status.message;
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
  showRow(n, SLEW_STATE_ROW, fault);
  showRow(n, SLEW_STATE_ROW + 1, STOPPING);
  showRow(n, SLEW_KEYS_ROW, "");
  n.platform.console.flush();
  showFailure(n, link, fault + "\n" + stopResultText(link.tryStop()));
}

// A key during the slew: "STOPPING" at once, then the stop; where it stopped once it has.
void stopOnKey(Noctaris& n, MountLink& link, const SkyPosition& target,
               const std::string& familyFailure) {
  showStopping(n);
  const StopResult result = link.tryStop();
  if (result != StopResult::Confirmed) return showFailure(n, link, stopResultText(result));
  showRow(n, SLEW_STATE_ROW, SLEW_STOPPED);
  const SlewStatus status = link.poll();
  if (status.state == SlewState::Failed) {
    return showFailure(n, link, pollFailureText(link, status, familyFailure) + "\n" + SLEW_STOPPED);
  }
  showPlace(n, status, target, true);
  endWithKey(n, link);
}

// Polls the slew every POLL_SECONDS, showing where the mount points, until it arrives (true,
// with its last status), fails or is stopped by a key (false: the screen says which and the
// link is done with).
bool watchSlew(Noctaris& n, MountLink& link, const SkyPosition& target,
               const std::string& familyFailure, SlewStatus& status) {
  Clock& clock = n.platform.clock;
  for (;;) {
    const double polledAt = clock.utcSeconds();
    status = link.poll();
    if (status.state == SlewState::Failed) {
      stopAfterFault(n, link, pollFailureText(link, status, familyFailure));
      return false;
    }
    showPlace(n, status, target, status.state == SlewState::Slewing);
    if (status.state == SlewState::Arrived) return true;
    std::string key;
    // A clock set back while waiting ends the wait rather than stretching it.
    for (;;) {
      key = n.platform.keyboard.pollKey();
      const double since = clock.utcSeconds() - polledAt;
      if (!key.empty() || since >= POLL_SECONDS || since < 0) break;
      // Awake again for the next poll of the mount, if that comes before the next second.
      const int untilPoll = static_cast<int>(std::ceil((POLL_SECONDS - since) * 1000));
      refreshWhileWaiting(n, SLEW_KEYS_ROW, DIALOG_COLUMN, untilPoll);
    }
    if (key.empty()) continue;
    stopOnKey(n, link, target, familyFailure);
    return false;
  }
}

// The arrival, and the sync offered when the mount is close enough to the target.
void arriveAndOfferSync(Noctaris& n, MountLink& link, const SkyPosition& target,
                        const std::string& familyFailure, const SlewStatus& status) {
  // A mount that does not say where it points has only its word that it arrived.
  const double arcminutes =
      status.placeKnown ? separationDegrees(status.place, target) * 60.0 : 0.0;
  showRow(n, SLEW_STATE_ROW, status.placeKnown ? arrivalText(arcminutes) : "ARRIVED");
  if (arcminutes > ARRIVAL_LIMIT_ARCMINUTES) {
    endWithKey(n, link);
    return;
  }
  showRow(n, SLEW_KEYS_ROW, SYNC_OFFER);
  const std::string key = waitForKey(n);
  if (key != "S" && key != "s") {
    link.close();
    return;
  }
  const std::string refusal = link.syncRefusal();
  if (!refusal.empty()) {
    beep(n);
    showRow(n, SLEW_STATE_ROW, refusal);
    endWithKey(n, link);
    return;
  }
  if (!link.sync(target)) {
    showFailure(n, link, failureOf(link, familyFailure));
    return;
  }
  showRow(n, SLEW_STATE_ROW, "SYNCED");
  endWithKey(n, link);
}

}  // namespace

namespace {

void followSlewSteps(Noctaris& n, MountLink& link, const std::string& familyFailure) {
  const SkyPosition target = n.currentObject.position;
  if (!link.check()) {
    showFailure(n, link, failureOf(link, familyFailure));
    return;
  }
  showRow(n, SLEW_WARNING_ROW, link.clockAndSiteWarning());
  if (!link.goTo(target)) {
    showFailure(n, link, failureOf(link, familyFailure));
    return;
  }
  showRow(n, SLEW_STATE_ROW, "SLEWING TO OBJECT");
  showRow(n, SLEW_KEYS_ROW, ANY_KEY_STOPS);
  SlewStatus status;
  if (watchSlew(n, link, target, familyFailure, status)) {
    arriveAndOfferSync(n, link, target, familyFailure, status);
  }
}

}  // namespace

void followSlew(Noctaris& n, MountLink& link, const std::string& familyFailure,
                LinkWaiter* waiter) {
  // A key pressed while the link waits for its mount shows "STOPPING" at once.
  if (waiter != nullptr) waiter->onKeyWaiting([&n] { showStopping(n); });
  followSlewSteps(n, link, familyFailure);
  if (waiter != nullptr) waiter->onKeyWaiting({});
}

}  // namespace noctaris
