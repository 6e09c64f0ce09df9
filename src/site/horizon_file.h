#pragma once
// The observer's horizon file, HORIZON.TXT in the current folder (any letter case): lines of
// an azimuth and an altitude in degrees (north 0, east 90), blanks or commas between, "#"
// to the end of a line a comment. Only ever read.
#include <string>

#include "platform/files.h"
#include "sky/horizon_profile.h"
#include "state/noctaris.h"

namespace noctaris {

inline constexpr const char* HORIZON_FILE_NAME = "HORIZON.TXT";

struct HorizonReading {
  bool usable = false;  // the file held points and no bad line
  HorizonProfile profile;
  int badLine = 0;     // the first bad line's number, from 1; 0 for none
  std::string reason;  // why it is bad, as the message says it
};

// readHorizonFile
//   Every line: blank or a comment, or two numbers; the first line that is neither stops
//   the reading with its number and the reason, and the file is not used.
HorizonReading readHorizonFile(InputFile& file);

// The message for a bad line: "HORIZON.TXT LINE 3: ALTITUDE NOT FROM -90 TO 90 - NOT USED".
std::string horizonRefusalText(const HorizonReading& reading);

// At start-up: the model's horizon from the file when it is there and good. A bad line is
// said on the screen (rows 12 and 13, with a beep) for a pause that any key ends; the
// model keeps no horizon then. No file: nothing said.
void loadHorizonFile(Noctaris& n);

}  // namespace noctaris
