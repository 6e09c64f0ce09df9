// The whole program on the fake platform, driven by any keys: start-up, the menu and every
// command it reaches, with a home file and a small catalogue in memory. Whatever is typed,
// nothing crashes, no undefined behaviour happens, every wait ends (the fuzzer's time-out
// catches a hang) and the cursor stays on the 80 x 25 screen.
//
// Input: the first byte picks the starting moment; then each byte is a key, except that a
// zero byte and the byte after it make one extended key, and 0xFE and the byte after it let
// that many idle polls (clock time) pass before the next key.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/keyboard.h"
#include "shell/main_menu.h"
#include "support/fake_platform.h"

namespace {

const char* const MOMENTS[][2] = {{"01-01-2000", "12:00:00"}, {"12-31-1999", "23:59:50"},
                                  {"06-30-2026", "23:59:58"}, {"02-29-2024", "00:00:05"},
                                  {"03-08-1980", "04:30:00"}, {"10-15-2099", "18:45:30"}};

const char* const HOME =
    " .6981317      1.753404      0             4             3"
    "             1             0 \r\n";

std::string catalogue() {
  std::string lines;
  auto add = [&](std::string line) { lines += line + "\r\n"; };
  add("M31     NGC224  ANDROMED  .7123        41.269                                        "
      "      3.4");
  add("M42     NGC1976 ORION     5.5881       -5.391                                        "
      "      4   1950");
  add("POLARIS ALPHAUMI          2.5303       89.264");
  add("SHORT");
  add("");
  add("BAD     NUMBERS           1E39         -1E39                                         "
      "      1E39 9999");
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  noctaris::testing::TestRig rig;
  const auto& moment = MOMENTS[data[0] % (sizeof MOMENTS / sizeof MOMENTS[0])];
  rig.clock.set(moment[0], moment[1]);
  rig.files.files["NX.HOM"] = HOME;
  rig.files.files["FULL.CAT"] = catalogue();
  int idlePolls = 0;
  for (size_t i = 1; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if ((byte == 0 || byte == 0xFE) && i + 1 < size) {
      const auto next = static_cast<unsigned char>(data[++i]);
      if (byte == 0xFE) {
        idlePolls += next;
        continue;
      }
      rig.keys.press(noctaris::extendedKey(next), idlePolls);
    } else {
      rig.keys.press(std::string(1, static_cast<char>(byte)), idlePolls);
    }
    idlePolls = 0;
  }
  try {
    noctaris::startUp(rig.n);
    noctaris::mainMenu(rig.n);
  } catch (const noctaris::testing::ScriptExhausted&) {
    // The keys ran out while the program waited for one: the normal end of a run here.
  }
  const int row = rig.screen.cursorRow();
  const int column = rig.screen.cursorColumn();
  FUZZ_CHECK(row >= 1 && row <= 25 && column >= 1 && column <= 81, "cursor at %d, %d", row, column);
  return 0;
}
