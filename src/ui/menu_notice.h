#pragma once
// A notice over the menu: shown while the menu waits for a key, it takes no key and holds
// nothing up; the next key or NOTICE_SECONDS clear it.
#include <string>

#include "state/noctaris.h"

namespace noctaris {

inline constexpr double NOTICE_SECONDS = 5;
// The notice's cells: row 12 from column 1 (the row between the panel and the menu), and
// row 13 from column 1 up to the blank before "SELECT OPTION:" at column 32.
inline constexpr int NOTICE_ROW = 12;
inline constexpr int NOTICE_COLUMN = 1;
inline constexpr int NOTICE_SECOND_WIDTH = 30;

// Beeps and keeps the notice for the menu to show for NOTICE_SECONDS from now. A second
// part longer than NOTICE_SECOND_WIDTH is cut there, so it never reaches "SELECT OPTION:".
void postMenuNotice(Noctaris& n, const std::string& first, const std::string& second);

// Draws the notice, if one is kept, leaving the cursor where it was.
void drawMenuNotice(Noctaris& n);

// Once the notice's time is up, blanks its cells and drops it; the cursor stays where it was.
void expireMenuNotice(Noctaris& n);

// Drops the notice without touching the screen: a key was pressed, the screen is drawn anew.
void dropMenuNotice(Noctaris& n);

}  // namespace noctaris
