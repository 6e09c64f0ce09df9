#pragma once
// A link to a telescope mount, open from its family's open to close: GO-TO a position of
// date, follow the slew, stop, sync, and what the mount can tell of its own clock and site.
#include <string>

#include "sky/position.h"

namespace noctaris {

enum class SlewState { Slewing, Arrived, Failed };

// What a mount says of the last GO-TO.
struct SlewStatus {
  SlewState state = SlewState::Arrived;
  bool placeKnown = false;  // the mount told where it points
  SkyPosition place;        // of date, when placeKnown
  std::string message;      // for Failed: what went wrong, as the screen shows it
};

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

class MountLink {
 public:
  virtual ~MountLink() = default;
  // Starts a slew to the position of date; false when the mount could not be told.
  virtual bool goTo(const SkyPosition& ofDate) = 0;
  // Where the slew stands, at once, without waiting.
  virtual SlewStatus poll() = 0;
  // Stops a slew; false when the family cannot.
  virtual bool stop() = 0;
  // Tells the mount it points at the position of date; false when the family cannot.
  virtual bool sync(const SkyPosition& ofDate) = 0;
  // False where the mount cannot tell them.
  virtual bool mountClock(MountClock&) { return false; }
  virtual bool mountSite(MountSite&) { return false; }
  // A descriptor that becomes readable when the mount has something to say, for the key
  // wait to watch; -1 when the link never talks back.
  virtual int wakeDescriptor() const { return -1; }
  virtual void close() = 0;
};

}  // namespace noctaris
