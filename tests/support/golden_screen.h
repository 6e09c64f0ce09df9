#pragma once
// Whole-screen tests: all 25 rows of the fake console against a golden text file under
// tests/golden/, one file per screen, that reads as the screen itself (CP437 glyphs such as
// the degree sign in UTF-8, braille cells as their Unicode dots, trailing blanks dropped). With
// NOCTARIS_UPDATE_GOLDEN=1 in the environment the files are written from the screens instead;
// review the difference with git before committing it.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_buffer.h"

namespace noctaris::testing {

// The screen as the golden file holds it: 25 lines, each ended by '\n'.
std::string readableScreen(const ScreenBuffer& screen);

// Success when the screen equals tests/golden/<name>.txt; otherwise each row that differs,
// with what was expected and what the screen shows.
::testing::AssertionResult matchesGoldenScreen(const ScreenBuffer& screen, const std::string& name);

}  // namespace noctaris::testing
