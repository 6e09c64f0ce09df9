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

std::string keyName(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    return "ext " + std::to_string(static_cast<unsigned char>(key[1]));
  }
  return "'" + escaped(key) + "'";
}

// Colours of one row as runs "foreground/background x count".
std::string rowColours(const ScreenBuffer& screen, int row) {
  std::string text;
  int run = 0;
  Cell last = screen.cell(row, 1);
  for (int column = 1; column <= SCREEN_COLUMNS + 1; ++column) {
    const bool end = column > SCREEN_COLUMNS;
    const Cell& cell = end ? last : screen.cell(row, column);
    if (!end && cell.foreground == last.foreground && cell.background == last.background) {
      ++run;
      continue;
    }
    text += " " + std::to_string(last.foreground) + "/" + std::to_string(last.background) + "x" +
            std::to_string(run);
    last = cell;
    run = 1;
  }
  return text;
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

// One session: the fakes, the state over them, and what has been recorded so far.
struct Session {
  ScreenBuffer screen;
  RecordingClock clock;
  RecordingKeyboard keys{clock};
  FakeFileSystem files;
  FakeSerialPort serial;
  Platform platform{screen, keys, clock, files, serial};
  Noctaris n{platform};

  std::string transcript;
  ScreenBuffer::Grid shown{};
  int shownRow = 0, shownColumn = 0, shownBeeps = 0;
  size_t serialSent = 0;
  std::string shownClock, shownObject, shownClockFields, shownSettings;

  Session() {
    n.ephemeris = EphemerisMode::Basic;  // the sessions record the basic model's places
    for (auto& row : shown) {
      for (Cell& cell : row) cell.byte = 0;  // so the first frame shows every row
    }
  }

  void record(const std::string& event) {
    std::string frame = event + "\n";
    const ScreenBuffer::Grid& grid = screen.grid();
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      if (grid[row - 1] == shown[row - 1]) continue;
      std::string text = screen.rowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      std::string readable;
      for (const char byte : text) {
        const auto ch = static_cast<unsigned char>(byte);
        readable += ch >= 32 && ch < 127 ? std::string(1, byte) : cp437Glyph(ch);
      }
      char label[8];
      std::snprintf(label, sizeof label, "%02d", row);
      frame += std::string(" row ") + label + "|" + readable + "\n";
      bool coloursChanged = false;
      for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        const Cell &now = grid[row - 1][column], &before = shown[row - 1][column];
        if (now.foreground != before.foreground || now.background != before.background) {
          coloursChanged = true;
        }
      }
      if (coloursChanged) frame += std::string(" colour ") + label + rowColours(screen, row) + "\n";
    }
    shown = grid;
    if (screen.cursorRow() != shownRow || screen.cursorColumn() != shownColumn) {
      shownRow = screen.cursorRow();
      shownColumn = screen.cursorColumn();
      frame += " cursor " + std::to_string(shownRow) + "," + std::to_string(shownColumn) + "\n";
    }
    if (screen.beeps() != shownBeeps) {
      frame += " beeps " + std::to_string(screen.beeps() - shownBeeps) + "\n";
      shownBeeps = screen.beeps();
    }
    const SkyClock& c = n.skyClock;
    const std::string clockTexts = c.dateText + " " + c.timeText + " gmt '" + c.gmtText + "' " +
                                   (c.realTime ? "real" : "fixed");
    if (clockTexts != shownClock) {
      frame += " clock " + clockTexts + "\n";
      shownClock = clockTexts;
    }
    if (serial.sent.size() > serialSent) {
      frame += " serial " + escaped(std::string_view(serial.sent).substr(serialSent)) + "\n";
      serialSent = serial.sent.size();
    }
    const std::string object = objectFields(n.currentObject);
    if (object != shownObject) frame += shownObject = object;
    const std::string reading = clockFields(n.skyClock);
    if (reading != shownClockFields) frame += shownClockFields = reading;
    const std::string settings = settingsFields(n);
    if (settings != shownSettings) frame += shownSettings = settings;
    transcript += frame;
  }
};

// Turns a script's text into keys: "{w}" makes the next key wait for a few idle polls (so a
// catalogue search does not take it as a key that stops it), "{ext N}" is an extended key,
// "{esc}" and "{bs}" are Escape and Backspace; every other byte is one key.
void typeScript(FakeKeyboard& keys, const std::string& script) {
  int wait = 0;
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
      if (token == "esc") key = "\x1b";
      if (token == "bs") key = "\b";
      if (token.rfind("ext ", 0) == 0) {
        key = extendedKey(static_cast<unsigned char>(std::stoi(token.substr(4))));
      }
    }
    keys.press(key, wait);
    wait = 0;
  }
}

std::string runScript(const ReplayScript& script) {
  Session s;
  s.clock.set("01-01-2000", "21:30:00");
  for (const auto& [name, bytes] : replayFiles(script.files)) s.files.files[name] = bytes;
  const std::map<std::string, std::string> before = s.files.files;
  script.setup(s.files, s.serial);
  typeScript(s.keys, script.keys);
  s.keys.onKey = [&s](const std::string& key) { s.record("key " + keyName(key)); };
  // A pause records only what changed on the screen since the last record.
  s.clock.onSleep = [&s] {
    if (s.screen.grid() != s.shown) s.record("pause");
  };
  std::string ending = "end: the menu returned";
  try {
    startUp(s.n);
    mainMenu(s.n);
  } catch (const ScriptExhausted&) {
    ending = "end: waiting for a key";
  }
  s.record(ending);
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

TEST(Replay, EverySessionMatchesItsTranscript) {
  const bool update = environmentSet("NOCTARIS_UPDATE_REPLAY");
  const bool full = environmentSet("NOCTARIS_REPLAY_FULL");
  std::filesystem::create_directories(transcriptFolder());
  for (const ReplayScript& script : replayScripts()) {
    const std::string transcript = runScript(script);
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
