#pragma once
// A link to a telescope mount, open from its family's open to close: GO-TO a position of
// date, follow the slew, stop, sync, and what the mount can tell of its own clock and site.
#include <cstdint>
#include <string>

#include "sky/position.h"

namespace noctaris {

enum class SlewState { Slewing, Arrived, Failed };

// What a mount says of the last GO-TO.
struct SlewStatus {
  SlewState state = SlewState::Arrived;
  bool placeKnown = false;  // the mount told where it points
  SkyPosition place;        // in the link's placeFrame(), when placeKnown
  std::string message;      // for Failed: what went wrong, as the screen shows it
};

// The frame of the places a link sends and reads: the place of date (Celestron, LX200,
// INDI's EOD coordinates) or J2000 (a SynScan hand controller works in J2000).
enum class PlaceFrame { OfDate, J2000 };

// The directions of the centring keys: north and south in declination, east and west in
// right ascension (east is where right ascension grows).
enum class MotionDirection { North, South, East, West };

// The name of a centring rate as the screen shows it, for the families whose rates have no
// names of their own: 1-2 GUIDING, 3-4 CENTRING, 5-7 FINDING, 8-9 SLEWING ("" outside 1-9).
inline std::string centringRateName(int rate) {
  if (rate < 1 || rate > 9) return "";
  return rate <= 2 ? "GUIDING" : rate <= 4 ? "CENTRING" : rate <= 7 ? "FINDING" : "SLEWING";
}

// The mount's own clock, where it can tell it.
struct MountClock {
  std::string dateText;  // "MM-DD-YYYY", local
  std::string timeText;  // "HH:MM:SS", local
  float hoursBehindGmt = 0;
};

// The mount's own site, where it can tell it: degrees, north and west positive.
struct MountSite {
  float latitudeDegrees = 0;
  float longitudeDegrees = 0;
};

// A link of a family that answers back (TelescopeFamily::followsSlew) runs the "G" progress screen:
// check(), goTo(), then poll() about twice a second until Arrived or Failed, stop() on a key, and
// after arrival sync() on "S" unless syncRefusal() says why not. Every false or Failed leaves its
// words in failureText(); the screen then closes the link and sends nothing more.
// The bytes of a one-shot family's GO-TO command (after the "?" byte), from the counts of a
// right ascension and declination of date.
using GoToEncoder = std::string (*)(uint16_t raCount, uint16_t decCount);

// How a stop went: the mount confirmed it; it was sent and no answer came within the limit;
// it was sent and the answer was not the confirmation; or it could not be sent at all.
enum class StopResult { Confirmed, NoAnswer, Unconfirmed, NotSent };

class MountLink {
 public:
  virtual ~MountLink() = default;
  // Checks, before any GO-TO, that the mount is there and ready (it answers, it is aligned);
  // false with the reason in failureText().
  virtual bool check() { return true; }
  // The screen's words for the last failure, at most 71 characters; "" for the family's own
  // failure text.
  virtual std::string failureText() const { return ""; }
  // Why "S" cannot sync on this mount ("THIS HAND CONTROL CANNOT SYNC"), or "" when it can.
  virtual std::string syncRefusal() const { return ""; }
  // One line, at most 71 characters, saying where the mount's own clock, site or hours from
  // GMT differ from the program's; "" when they agree or the mount cannot tell.
  virtual std::string clockAndSiteWarning() const { return ""; }
  // The frame goTo, sync and poll's places are in.
  virtual PlaceFrame placeFrame() const { return PlaceFrame::OfDate; }
  // Starts a slew to the position (in placeFrame()); false when the mount could not be told.
  virtual bool goTo(const SkyPosition& place) = 0;
  // Where the slew stands: at once for a mount that never answers; for one that does, after
  // its questions are answered (each within its time limit, the screen kept running).
  virtual SlewStatus poll() = 0;
  // Stops a slew; false when the family cannot.
  virtual bool stop() = 0;
  // Tells the mount it points at the position (in placeFrame()); false when it cannot.
  virtual bool sync(const SkyPosition& place) = 0;
  // Centring after arrival: the name of a rate 1 (guiding) to 9 (the fastest slew) as the
  // family calls it ("" for a family with no centring keys); motion in a direction at a
  // rate until stopMotion(). False when the mount could not be told.
  virtual std::string rateName(int rate) const {
    (void)rate;
    return "";
  }
  virtual bool startMotion(MotionDirection direction, int rate) {
    (void)direction;
    (void)rate;
    return false;
  }
  virtual bool stopMotion() { return false; }
  // One stop, also after a fault, when what the mount does is not known: on the link still
  // open, or on its port opened again when it was lost. Never more than one command.
  virtual StopResult tryStop() { return stop() ? StopResult::Confirmed : StopResult::NotSent; }
  // False where the mount cannot tell them.
  virtual bool mountClock(MountClock&) { return false; }
  virtual bool mountSite(MountSite&) { return false; }
  // A descriptor that becomes readable when the mount has something to say, for the key
  // wait to watch; -1 when the link never talks back.
  virtual int wakeDescriptor() const { return -1; }
  virtual void close() = 0;
};

}  // namespace noctaris
