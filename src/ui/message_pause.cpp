/*
 * Hands the pause to pauseForSeconds on the state's platform.
 */
#include "ui/message_pause.h"

#include "platform/clock_pause.h"

namespace noctaris {

void messagePause(Noctaris& n, int pauseSeconds) {
  pauseForSeconds(n.platform, pauseSeconds);
}

}  // namespace noctaris
