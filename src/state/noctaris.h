#pragma once
// The program-wide state: the sky model, the screen's bookkeeping, and the platform they are
// shown on. A test builds a fresh one on a fake platform.
#include "platform/platform.h"
#include "state/screen_session.h"
#include "state/sky_model.h"

namespace noctaris {

struct Noctaris : SkyModel, ScreenSession {
  explicit Noctaris(Platform& p) : platform(p) {}

  Platform& platform;
};

}  // namespace noctaris
