#pragma once
// The stop a mount must get when a signal (Ctrl-C, SIGTERM, SIGHUP) ends the program while
// it slews. A link arms it when a slew starts and disarms it when the slew ends; the signal
// path sends it, waiting a short while at most, before it gives the terminal back.
#include <string_view>

namespace noctaris {

// The longest the signal path waits for the mount's descriptor to take the stop.
inline constexpr int EXIT_STOP_MILLIS = 500;

// The bytes to write to the descriptor, and the traffic record's lines for them (made with
// any time: the first 23 characters of each line, its time stamp, are written when the stop
// is sent). Longer texts than the store holds arm nothing.
void armExitStop(int descriptor, std::string_view bytes, std::string_view recordLines);
void disarmExitStop();
// The traffic record's file, where the stop's lines go when it is sent; -1 for none.
void setExitStopRecord(int descriptor);
// Sends the armed stop once and disarms it; safe in a signal handler.
void sendExitStop();

}  // namespace noctaris
