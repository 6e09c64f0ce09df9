#include "goto/centring.h"

#include <cmath>
#include <optional>

#include "goto/slew_rows.h"
#include "screen/screen_refresh.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr double POLL_SECONDS = 0.5;
// Rounding in the clock's seconds: a time this much past the press's end is still its end.
constexpr double CLOCK_SLACK_SECONDS = 0.001;
constexpr const char* SYNC_OFFER = "CENTRE IT, THEN 'S' SYNCS ON IT - ANY OTHER KEY RETURNS";
constexpr const char* KEYS_AND_SYNC =
    "ARROWS CENTRE IT, 1-9 RATE, 'S' SYNCS - ANY OTHER KEY RETURNS";
constexpr const char* KEYS_ONLY = "ARROWS CENTRE IT, 1-9 RATE - ANY OTHER KEY RETURNS";

struct Arrow {
  const char* key;  // the extended key: a zero byte and the PC scan code
  MotionDirection direction;
  const char* name;
};
// North up and east to the left, as the sky is drawn.
const Arrow ARROWS[] = {
    {"\0H", MotionDirection::North, "NORTH"},
    {"\0P", MotionDirection::South, "SOUTH"},
    {"\0K", MotionDirection::East, "EAST"},
    {"\0M", MotionDirection::West, "WEST"},
};

const Arrow* arrowOf(const std::string& key) {
  for (const Arrow& a : ARROWS) {
    if (key == std::string(a.key, 2)) return &a;
  }
  return nullptr;
}

// The centring's state: the rate, the direction moving (none at rest) and until when.
struct Centring {
  int rate = FIRST_CENTRING_RATE;
  const Arrow* moving = nullptr;
  double until = 0;
  double polledAt = 0;
};

void showRate(Noctaris& n, const MountLink& link, const Centring& c) {
  showSlewRow(n, SLEW_DISTANCE_ROW,
              centringRateText(link, c.rate, c.moving ? c.moving->name : nullptr));
}

// Stops a motion under way; false (the screen ended) when the mount could not be told.
bool stopMoving(Noctaris& n, MountLink& link, Centring& c, const std::string& familyFailure) {
  if (c.moving == nullptr) return true;
  c.moving = nullptr;
  if (!link.stopMotion()) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return false;
  }
  showRate(n, link, c);
  return true;
}

// The arrow pressed: moving that way for CENTRING_PRESS_SECONDS more.
bool pressArrow(Noctaris& n, MountLink& link, Centring& c, const Arrow& arrow,
                const std::string& familyFailure) {
  c.until = n.platform.clock.utcSeconds() + CENTRING_PRESS_SECONDS;
  if (c.moving == &arrow) return true;
  if (!stopMoving(n, link, c, familyFailure)) return false;
  if (!link.startMotion(arrow.direction, c.rate)) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return false;
  }
  c.moving = &arrow;
  showRate(n, link, c);
  return true;
}

// Where the mount points while it moves, about twice a second; false when the poll failed.
bool followMotion(Noctaris& n, MountLink& link, Centring& c, const std::string& familyFailure) {
  const double now = n.platform.clock.utcSeconds();
  if (now - c.polledAt < POLL_SECONDS && now >= c.polledAt) return true;
  c.polledAt = now;
  const SlewStatus status = link.poll();
  if (status.state == SlewState::Failed) {
    showSlewFailure(n, link,
                    status.message.empty() ? slewFailureOf(link, familyFailure) : status.message);
    return false;
  }
  if (status.placeKnown) {
    showSlewRow(n, SLEW_PLACE_ROW,
                telescopePlaceText(status.place) + frameSuffix(link.placeFrame()));
  }
  return true;
}

// Waits for a key; a motion is stopped when its time is up and followed while it runs.
// nullopt when the screen has ended on a failure.
std::optional<std::string> nextKey(Noctaris& n, MountLink& link, Centring& c,
                                   const std::string& familyFailure) {
  Clock& clock = n.platform.clock;
  for (;;) {
    std::string key = n.platform.keyboard.pollKey();
    if (!key.empty()) return key;
    int waitMillis = 1001;
    if (c.moving != nullptr) {
      const double now = clock.utcSeconds();
      // A clock set back while moving ends the motion rather than stretching it.
      if (now >= c.until || c.until - now > CENTRING_PRESS_SECONDS + CLOCK_SLACK_SECONDS) {
        if (!stopMoving(n, link, c, familyFailure)) return std::nullopt;
        continue;
      }
      if (!followMotion(n, link, c, familyFailure)) return std::nullopt;
      waitMillis = std::max(1, static_cast<int>(std::ceil((c.until - now) * 1000.0)));
      waitMillis = std::min(waitMillis, static_cast<int>(POLL_SECONDS * 1000));
    }
    refreshWhileWaiting(n, SLEW_KEYS_ROW, DIALOG_COLUMN, waitMillis);
  }
}

void syncNow(Noctaris& n, MountLink& link, const std::string& familyFailure) {
  // The object's place at the moment of the key, not the one of the GO-TO.
  if (!link.sync(targetNow(n, link.placeFrame()))) {
    showSlewFailure(n, link, slewFailureOf(link, familyFailure));
    return;
  }
  showSlewRow(n, SLEW_STATE_ROW, "SYNCED");
  endSlewWithKey(n, link);
}

}  // namespace

std::string centringRateText(const MountLink& link, int rate, const char* moving) {
  std::string text = "RATE " + std::to_string(rate) + " OF 9 (" + link.rateName(rate) + ")";
  if (moving != nullptr) text += std::string(" - MOVING ") + moving;
  return text;
}

void centreAndSync(Noctaris& n, MountLink& link, const std::string& familyFailure) {
  const bool keys = !link.rateName(1).empty();
  const bool syncs = link.syncRefusal().empty();
  showSlewRow(n, SLEW_KEYS_ROW,
              keys ? (syncs ? KEYS_AND_SYNC : KEYS_ONLY) : (syncs ? SYNC_OFFER : ANY_KEY_RETURNS));
  Centring c;
  if (keys) showRate(n, link, c);
  for (;;) {
    const std::optional<std::string> key = nextKey(n, link, c, familyFailure);
    if (!key) return;
    const Arrow* arrow = keys ? arrowOf(*key) : nullptr;
    if (arrow != nullptr) {
      if (!pressArrow(n, link, c, *arrow, familyFailure)) return;
      continue;
    }
    if (!stopMoving(n, link, c, familyFailure)) return;
    if (keys && key->size() == 1 && (*key)[0] >= '1' && (*key)[0] <= '9') {
      c.rate = (*key)[0] - '0';
      showRate(n, link, c);
      continue;
    }
    if (syncs && (*key == "S" || *key == "s")) {
      syncNow(n, link, familyFailure);
      return;
    }
    link.close();
    return;
  }
}

}  // namespace noctaris
