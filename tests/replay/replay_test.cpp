// Whole sessions replayed on the fake platform with a fixed clock: start-up, the main menu and
// a script of keys (tests/replay/scripts.h). Each run writes a transcript of what happened at
// every key read: the screen rows that changed, their colours, the cursor, beeps, the clock
// texts, the bytes sent to the telescope, and at the end every file written. The transcripts
// under tests/replay/transcripts/ must come out the same.
//
// Lines starting with "~" hold the program's internal fields (the current object, the clock
// reading and the settings, floats as hex): compared only with NOCTARIS_REPLAY_FULL=1, to prove
// that a change of structure moved nothing. NOCTARIS_UPDATE_REPLAY=1 writes the transcripts
// instead; review the difference with git before committing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen_buffer.h"
#include "replay/scripts.h"
#include "shell/main_menu.h"
#include "support/fake_platform.h"

namespace noctaris::testing {
namespace {

std::filesystem::path transcriptFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "transcripts";
}

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::string(value) != "0";
}

std::string hexFloat(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Bytes as text: printable ASCII as itself, anything else (and the backslash) as \xNN.
std::string escaped(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto ch = static_cast<unsigned char>(byte);
    if (ch >= 32 && ch < 127 && ch != '\\') {
      text += byte;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", ch);
      text += code;
    }
  }
  return text;
}

// A key as the scripts write it.
std::string keyText(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    return "{ext " + std::to_string(static_cast<unsigned char>(key[1])) + "}";
  }
  return escaped(key);
}

std::string objectFields(const CurrentObject& o) {
  const SkyPosition& p = o.position;
  std::ostringstream out;
  out << "~object kind " << static_cast<int>(o.kind) << " names '" << escaped(o.name1) << "' '"
      << escaped(o.name2) << "' '" << escaped(o.name3) << "' mag " << hexFloat(o.magnitude)
      << " body " << hexFloat(o.bodyNumber) << "\n"
      << "~object source '" << escaped(o.sourceLine) << "'\n"
      << "~object ra " << hexFloat(p.raHours) << " " << hexFloat(p.raMinutes) << " dec "
      << hexFloat(p.decDegrees) << " " << hexFloat(p.decMinutes) << " sign " << hexFloat(p.decSign)
      << " '" << escaped(p.decDegreesText) << "'\n"
      << "~object alt " << hexFloat(o.altitude) << " '" << escaped(o.altitudeDegreesText) << "' '"
      << escaped(o.altitudeMinutesText) << "' az " << hexFloat(o.azimuthDegrees) << " "
      << hexFloat(o.azimuthMinutes) << "\n";
  return out.str();
}

std::string clockFields(const SkyClock& c) {
  std::ostringstream out;
  out << "~clock " << hexFloat(c.year) << " " << hexFloat(c.month) << " " << hexFloat(c.day) << " "
      << hexFloat(c.hour) << " " << hexFloat(c.minute) << " " << hexFloat(c.second) << " gmt "
      << hexFloat(c.gmtHour) << " " << c.gmtNextDay << c.gmtPrevDay << " day "
      << hexFloat(c.dayNumber) << " lst " << hexFloat(c.siderealTime) << " epoch "
      << hexFloat(c.epochOfDate) << "\n";
  return out.str();
}

std::string settingsFields(const Noctaris& n) {
  const Settings& s = n.settings;
  const ObserverSite& site = n.observerSite;
  const DegreesMinutes latitude = latitudeOf(site), longitude = longitudeOf(site);
  std::ostringstream out;
  out << "~settings colour " << hexFloat(s.backgroundColor) << " scope " << s.scopeType << " port "
      << s.comPort << " spare " << hexFloat(s.spareValue) << " home '" << escaped(s.homeFileName)
      << "' catalog '" << escaped(s.catalogName) << "' default '" << escaped(s.defaultCatalogName)
      << "' epoch " << hexFloat(s.catalogEpoch) << " " << hexFloat(s.defaultCatalogEpoch)
      << " log '" << escaped(s.logFileName) << "' logged '"
      << escaped(n.lastLoggedName.value_or("")) << "'\n"
      << "~site " << hexFloat(site.latitudeRadians) << " " << hexFloat(site.longitudeRadians) << " "
      << hexFloat(latitude.degrees) << " " << hexFloat(latitude.minutes) << " "
      << hexFloat(longitude.degrees) << " " << hexFloat(longitude.minutes) << " "
      << hexFloat(site.hoursBehindGmt) << "\n";
  return out.str();
}

// The keyboard of a replay: the fake keyboard, telling the recorder of each key it gives.
class RecordingKeyboard : public FakeKeyboard {
 public:
  using FakeKeyboard::FakeKeyboard;
  std::function<void(const std::string&)> onKey;
  std::string pollKey() override {
    std::string key = FakeKeyboard::pollKey();
    if (!key.empty() && onKey) onKey(key);
    return key;
  }
};

// The clock of a replay: the fake clock, telling the recorder of each sleep (a message's
// pause), so that a message the program clears again before the next key is recorded too.
class RecordingClock : public FakeClock {
 public:
  std::function<void()> onSleep;
  void sleepMillis(int millis) override {
    if (onSleep) onSleep();
    FakeClock::sleepMillis(millis);
  }
};

// What a look sees: the screen, the cursor, and the counts of what went out so far.
struct Snapshot {
  ScreenBuffer::Grid grid{};
  int cursorRow = 0, cursorColumn = 0, beeps = 0;
  size_t serialSent = 0;
  std::string clock;
  bool atMenu = false;  // the main menu waits for a command
};

std::string readableRow(const ScreenBuffer::Grid& grid, int row) {
  std::string text;
  for (const Cell& cell : grid[row - 1]) {
    const auto ch = static_cast<unsigned char>(cell.byte);
    text += ch >= 32 && ch < 127 ? std::string(1, static_cast<char>(ch)) : cp437Glyph(ch);
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Colours of one row as runs "foreground/background x count".
std::string rowColours(const ScreenBuffer::Grid& grid, int row) {
  std::string text;
  const auto& cells = grid[row - 1];
  for (size_t start = 0, end = 0; start < cells.size(); start = end) {
    while (end < cells.size() && cells[end].foreground == cells[start].foreground &&
           cells[end].background == cells[start].background) {
      ++end;
    }
    text += " " + std::to_string(cells[start].foreground) + "/" +
            std::to_string(cells[start].background) + "x" + std::to_string(end - start);
  }
  return text;
}

bool coloursDiffer(const ScreenBuffer::Grid& before, const ScreenBuffer::Grid& now, int row) {
  for (size_t column = 0; column < now[row - 1].size(); ++column) {
    const Cell &was = before[row - 1][column], &is = now[row - 1][column];
    if (is.foreground != was.foreground || is.background != was.background) return true;
  }
  return false;
}

// The rows of `now` whose text differs from `before`, then the colours of the rows whose
// colours changed, then the cursor where it moved. Consecutive rows that are blanked, or that share
// the same new colours, take one line ("rows 13-25|", "colours 01-25 14/0x80").
std::string screenDifference(const Snapshot& before, const Snapshot& now) {
  auto label = [](int row) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", row);
    return std::string(text);
  };
  auto span = [&](int first, int last) {
    return first == last ? " " + label(first) : "s " + label(first) + "-" + label(last);
  };
  auto changed = [&](int row) {
    return readableRow(before.grid, row) != readableRow(now.grid, row);
  };
  auto text = [&](int row) { return readableRow(now.grid, row); };
  auto colours = [&](int row) {
    return coloursDiffer(before.grid, now.grid, row) ? rowColours(now.grid, row) : "";
  };
  std::string lines;
  for (int row = 1, last = 1; row <= SCREEN_ROWS; row = last + 1) {
    last = row;
    if (!changed(row)) continue;
    while (text(row).empty() && last < SCREEN_ROWS && changed(last + 1) && text(last + 1).empty())
      ++last;
    lines += " row" + span(row, last) + "|" + text(row) + "\n";
  }
  for (int row = 1, last = 1; row <= SCREEN_ROWS; row = last + 1) {
    last = row;
    const std::string runs = colours(row);
    if (runs.empty()) continue;
    while (last < SCREEN_ROWS && colours(last + 1) == runs) ++last;
    lines += " colour" + span(row, last) + runs + "\n";
  }
  if (now.cursorRow != before.cursorRow || now.cursorColumn != before.cursorColumn) {
    lines +=
        " cursor " + std::to_string(now.cursorRow) + "," + std::to_string(now.cursorColumn) + "\n";
  }
  return lines;
}

// One session: the fakes, the state over them, and what has been recorded so far.
//
// The screen is recorded only where a look is taken: when the main menu waits for a command,
// at the last key a command reads before the menu comes back, at the key after a beep (a
// refusal), during a message's pause, at a "{look}" of the script, and at the end. A look at
// the menu shows what differs from the menu as last seen; any other look what differs from
// the look before it. Beeps, the clock texts and the bytes sent are those since the last
// look; the "~" lines are written at any key where the internal fields changed.
struct Session {
  ScreenBuffer screen;
  RecordingClock clock;
  RecordingKeyboard keys{clock};
  FakeFileSystem files;
  FakeSerialPort serial;
  Platform platform{screen, keys, clock, files, serial};
  Noctaris n{platform};

  std::string transcript;
  Snapshot lastLook, lastMenu, lastKey;
  bool lastKeyLooked = true;
  std::string keysSinceLook, keysBeforeLastKey;
  std::vector<bool> marked;  // per key read: the script asks for a look there
  size_t keysRead = 0;
  std::string shownObject, shownClockFields, shownSettings;

  explicit Session(const Snapshot& startingScreen)
      : lastLook(startingScreen), lastMenu(startingScreen) {
    n.ephemeris = EphemerisMode::Basic;  // the sessions record the basic model's places
  }

  Snapshot take() const {
    Snapshot s;
    s.grid = screen.grid();
    s.cursorRow = screen.cursorRow();
    s.cursorColumn = screen.cursorColumn();
    s.beeps = screen.beeps();
    s.serialSent = serial.sent.size();
    const SkyClock& c = n.skyClock;
    s.clock = c.dateText + " " + c.timeText + " gmt '" + c.gmtText + "' " +
              (c.realTime ? "real" : "fixed");
    s.atMenu = readableRow(s.grid, 13).rfind(std::string(31, ' ') + "SELECT OPTION:", 0) == 0;
    return s;
  }

  void look(const Snapshot& now, const std::string& reason, const std::string& after) {
    std::string frame = "look " + reason + " after '" + after + "'\n";
    const bool menu = now.atMenu && reason != "pause";
    frame += screenDifference(menu ? lastMenu : lastLook, now);
    if (now.beeps != lastLook.beeps) {
      frame += " beeps " + std::to_string(now.beeps - lastLook.beeps) + "\n";
    }
    if (now.clock != lastLook.clock) frame += " clock " + now.clock + "\n";
    if (now.serialSent > lastLook.serialSent) {
      frame += " serial " +
               escaped(std::string_view(serial.sent)
                           .substr(lastLook.serialSent, now.serialSent - lastLook.serialSent)) +
               "\n";
    }
    transcript += frame;
    lastLook = now;
    if (menu) lastMenu = now;
  }

  void internalFields() {
    const std::string object = objectFields(n.currentObject);
    if (object != shownObject) transcript += shownObject = object;
    const std::string reading = clockFields(n.skyClock);
    if (reading != shownClockFields) transcript += shownClockFields = reading;
    const std::string settings = settingsFields(n);
    if (settings != shownSettings) transcript += shownSettings = settings;
  }

  // The program asks for a key and is given `key`: the screen it shows is looked at where
  // that is due, before the key is taken.
  void keyRead(const std::string& key) {
    const Snapshot now = take();
    if (now.atMenu && !lastKeyLooked && !lastKey.atMenu) {
      look(lastKey, "command ends", keysBeforeLastKey);
      keysSinceLook = keysSinceLook.substr(keysBeforeLastKey.size());
      keysBeforeLastKey.clear();
    }
    const bool wanted = keysRead < marked.size() && marked[keysRead];
    const char* reason = wanted                       ? "asked"
                         : now.beeps > lastLook.beeps ? "refused"
                         : now.atMenu                 ? "menu"
                                                      : nullptr;
    if (reason != nullptr) {
      look(now, reason, keysSinceLook);
      keysSinceLook.clear();
    }
    lastKey = now;
    lastKeyLooked = reason != nullptr;
    keysBeforeLastKey = keysSinceLook;
    keysSinceLook += keyText(key);
    ++keysRead;
    internalFields();
  }

  void pause() {
    const Snapshot now = take();
    if (now.grid == lastLook.grid) return;
    look(now, "pause", keysSinceLook);
    keysSinceLook.clear();
    keysBeforeLastKey.clear();
    lastKeyLooked = true;
  }
};

// Turns a script's text into keys: "{w}" makes the next key wait for a few idle polls (so a
// catalogue search does not take it as a key that stops it), "{look}" records the screen
// when the program asks for the next key, "{ext N}" is an extended key, "{esc}" and "{bs}"
// are Escape and Backspace; every other byte is one key. Gives, for each key, whether it is
// looked at.
std::vector<bool> typeScript(FakeKeyboard& keys, const std::string& script) {
  std::vector<bool> looks;
  int wait = 0;
  bool lookNext = false;
  for (size_t i = 0; i < script.size(); ++i) {
    std::string key(1, script[i]);
    if (script[i] == '{') {
      const size_t end = script.find('}', i);
      const std::string token = script.substr(i + 1, end - i - 1);
      i = end;
      if (token == "w") {
        wait = 3;
        continue;
      }
      if (token == "look") {
        lookNext = true;
        continue;
      }
      if (token == "esc") key = "\x1b";
      if (token == "bs") key = "\b";
      if (token.rfind("ext ", 0) == 0) {
        key = extendedKey(static_cast<unsigned char>(std::stoi(token.substr(4))));
      }
    }
    keys.press(key, wait);
    looks.push_back(lookNext);
    wait = 0;
    lookNext = false;
  }
  return looks;
}

std::string runScript(const ReplayScript& script, const Snapshot& startingScreen,
                      Snapshot* firstScreen = nullptr) {
  Session s(startingScreen);
  s.clock.set("01-01-2000", "21:30:00");
  for (const auto& [name, bytes] : replayFiles(script.files)) s.files.files[name] = bytes;
  const std::map<std::string, std::string> before = s.files.files;
  script.setup(s.files, s.serial);
  s.marked = typeScript(s.keys, script.keys);
  s.keys.onKey = [&s, firstScreen](const std::string& key) {
    if (firstScreen != nullptr && s.keysRead == 0) *firstScreen = s.take();
    s.keyRead(key);
  };
  s.clock.onSleep = [&s] { s.pause(); };
  std::string ending = "end: the menu returned";
  try {
    startUp(s.n);
    mainMenu(s.n);
  } catch (const ScriptExhausted&) {
    ending = "end: waiting for a key";
  }
  s.look(s.take(), ending, s.keysSinceLook);
  s.internalFields();
  for (const auto& [name, bytes] : s.files.files) {
    const auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    s.transcript += "file " + name + "\n";
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) s.transcript += " |" + escaped(line) + "\n";
  }
  for (const auto& [name, bytes] : before) {
    if (!s.files.files.count(name)) s.transcript += "file " + name + " removed\n";
  }
  return "script " + escaped(script.keys) + "\n" + s.transcript;
}

std::string visibleOnly(const std::string& transcript) {
  std::istringstream in(transcript);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != '~') kept += line + "\n";
  }
  return kept;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The first line that differs, with a few lines around it.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string lineA, lineB;
  for (int number = 1;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(number) + "\n expected: " + (moreA ? lineA : "(end)") +
             "\n   actual: " + (moreB ? lineB : "(end)");
    }
  }
}

// The first session starts from a blank screen and so records the whole start-up menu; every
// other starts from that menu, so that its transcript holds only what differs from it.
TEST(Replay, EverySessionMatchesItsTranscript) {
  const bool update = environmentSet("NOCTARIS_UPDATE_REPLAY");
  const bool full = environmentSet("NOCTARIS_REPLAY_FULL");
  std::filesystem::create_directories(transcriptFolder());
  Snapshot blank;
  for (auto& row : blank.grid) {
    for (Cell& cell : row) cell.byte = 0;
  }
  Snapshot startUpMenu;
  bool first = true;
  for (const ReplayScript& script : replayScripts()) {
    const std::string transcript =
        first ? runScript(script, blank, &startUpMenu) : runScript(script, startUpMenu);
    first = false;
    const std::filesystem::path path = transcriptFolder() / (std::string(script.name) + ".txt");
    if (update) {
      std::ofstream(path, std::ios::binary) << transcript;
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " (NOCTARIS_UPDATE_REPLAY=1 writes it)";
    const std::string expected = full ? readFile(path) : visibleOnly(readFile(path));
    const std::string actual = full ? transcript : visibleOnly(transcript);
    EXPECT_TRUE(expected == actual) << script.name << ": " << firstDifference(expected, actual);
  }
}

// Each transcript on disk belongs to a script: a renamed script leaves no stale file behind.
TEST(Replay, EveryTranscriptHasItsScript) {
  std::map<std::string, bool> names;
  for (const ReplayScript& script : replayScripts())
    names[std::string(script.name) + ".txt"] = true;
  for (const auto& entry : std::filesystem::directory_iterator(transcriptFolder())) {
    EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
  }
}

}  // namespace
}  // namespace noctaris::testing
