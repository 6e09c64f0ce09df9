#pragma once
// How a link passes the time while its mount answers: asleep on the mount's descriptor and
// the keyboard, awake at least once a second so that the screen can redraw its clock. Keys
// are left for the screen, except the key that ends a pause.
#include <functional>
#include <string>

#include "platform/platform.h"

namespace noctaris {

class LinkWaiter {
 public:
  // eachSecond runs after a wait in which the clock's second changed (the screen redraws
  // there); none for a link with no screen around it.
  explicit LinkWaiter(Platform& platform, std::function<void()> eachSecond = {})
      : platform_(platform), eachSecond_(std::move(eachSecond)) {}

  Platform& platform() { return platform_; }
  // Waits until the descriptor (-1 for none) can be read or a key arrives, at most maxMillis
  // and never past the clock's next second; then eachSecond, the first time and whenever the
  // clock's second has changed since.
  void waitFor(int descriptor, int maxMillis);
  // Waits at most maxMillis until the descriptor can be read or a key arrives, with nothing
  // redrawn (for waits the caller bounds itself); while a key waits unread, which would end
  // the wait at once, it sleeps a little instead, so that the clock, not the loop, passes
  // the time.
  void waitQuietly(int descriptor, int maxMillis);
  // Lets the clock's seconds change `seconds` times; a key ends it at once and is taken.
  void pause(int seconds);
  // Whether a key waits unread, which the screen takes as a stop: a link asks nothing more
  // of its mount then, so that the stop goes out at once.
  bool keyWaiting();
  // Runs when a wait first finds a key waiting (the screen says "STOPPING" there), once for
  // each key; none by default.
  void onKeyWaiting(std::function<void()> shown) { onKey_ = std::move(shown); }

 private:
  Platform& platform_;
  // A wait found a key waiting: onKey_ runs once, again only after a wait with none.
  void keySeen(bool waiting);

  std::function<void()> eachSecond_;
  std::function<void()> onKey_;
  bool keyShown_ = false;
  std::string shownTime_;
};

}  // namespace noctaris
