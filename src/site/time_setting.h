#pragma once
// Fixed-time mode: "T" sets the local time, "D" the date, and "R" goes back to following the
// computer's clock. Each brings the current object to the new moment.
#include "state/noctaris.h"

namespace noctaris {

void setTime(Noctaris& n);
void setDate(Noctaris& n);
void returnToRealTime(Noctaris& n);

}  // namespace noctaris
