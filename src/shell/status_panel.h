#pragma once
// The screen header and the status panel in the upper half of every screen.
#include "shell/noctaris.h"

namespace noctaris {

inline constexpr int PANEL_LEFT_COLUMN = 32;
inline constexpr int PANEL_RIGHT_COLUMN = 59;
inline constexpr int FOREGROUND_COLOR = 14;  // yellow

inline constexpr const char* BANNER_TEXT = "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO";

// Colours, clear screen, banner, panel.
void drawScreen(Noctaris& n);
// The panel again in place: no clearing, colours untouched.
void refreshStatus(Noctaris& n);

}  // namespace noctaris
