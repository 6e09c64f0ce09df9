/*
 * Turns the fake console into UTF-8 text and compares it byte for byte with a stored file, or
 * writes that file when the environment asks for it. Splitting into lines serves only the failure
 * message, after the comparison has failed.
 */
#include "support/golden_screen.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/cp437.h"

namespace noctaris::testing {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string readableScreen(const ScreenBuffer& screen) {
  std::string text;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    std::string line;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const Cell& cell = screen.cell(row, column);
      const auto ch = cell.byte;
      const char byte = static_cast<char>(ch);
      // Checked first, because a braille cell is drawn from its dots and its byte is ignored.
      if (cell.braille) {
        line += brailleGlyph(cell.dots);
      } else if (ch >= 32 && ch < 127) {
        line += byte;
      } else {
        line += cp437Glyph(ch);
      }
    }
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is erased
    // and only the newline remains.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + '\n';
  }
  return text;
}

::testing::AssertionResult matchesGoldenScreen(const ScreenBuffer& screen,
                                               const std::string& name) {
  const std::string path = std::string(NOCTARIS_GOLDEN) + "/" + name + ".txt";
  const std::string actual = readableScreen(screen);
  const char* update = std::getenv("NOCTARIS_UPDATE_GOLDEN");
  // Only the exact value 1 writes; it then succeeds without comparing anything.
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return ::testing::AssertionFailure()
           << "no golden screen " << path << " (NOCTARIS_UPDATE_GOLDEN=1 writes it)\n"
           << actual;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (bytes.str() == actual) return ::testing::AssertionSuccess();

  const std::vector<std::string> expected = linesOf(bytes.str());
  const std::vector<std::string> shown = linesOf(actual);
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "screen differs from " << path << ":\n";
  // Runs to the longer of the two, so a golden file with 26 lines against 25 shown reports row 26
  // as "(no row)" on the screen's side. A difference in the final newline alone fails with no row
  // listed, since linesOf drops it.
  for (size_t i = 0; i < std::max(expected.size(), shown.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(no row)";
    const std::string got = i < shown.size() ? shown[i] : "(no row)";
    if (want == got) continue;
    failure << "row " << i + 1 << "\n  expected |" << want << "|\n  shown    |" << got << "|\n";
  }
  return failure;
}

}  // namespace noctaris::testing
