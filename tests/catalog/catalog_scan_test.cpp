// The search's fast paths against the plain ones: the number reader against leadingNumber,
// the name test against matchNameField, the filter values against loadCatalogRecord and
// updateAltAz, and a whole "M" search against the plain examination of every line, over
// generated catalogues; and a key typed during a long search.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "base/number_forms.h"
#include "catalog/altitude_bound.h"
#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_record.h"
#include "catalog/catalog_search.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/memory_input_file.h"
#include "support/result_commands.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::TestRig;

// Values are compared as bit patterns because == calls 0.0 and -0.0 equal and a NaN unequal to
// itself. A fast path that lost the sign of "-0" would pass with == and fails here.
uint64_t bitsOf(double x) {
  return std::bit_cast<uint64_t>(x);
}
uint32_t bitsOf(float x) {
  return std::bit_cast<uint32_t>(x);
}

// Field texts: numbers as catalogues write them, and odd ones.
std::string randomField(std::mt19937& random) {
  static const char* const fixed[] = {"",
                                      " ",
                                      "-",
                                      "+",
                                      ".",
                                      "-.",
                                      "0",
                                      "-0",
                                      "+0.0",
                                      "5.",
                                      ".5",
                                      "-.5",
                                      "12.34.5",
                                      "1e3",
                                      "-2.5E-3",
                                      "1d2",
                                      "7e",
                                      "1e99999",
                                      "1e-400",
                                      "99999999e9",
                                      "0000000001.5",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.1234567890123",
                                      "\t 4.25",
                                      "\n-3",
                                      "12ab",
                                      "ab12",
                                      " + 5",
                                      "-+5"};
  std::uniform_int_distribution<int> pick(0, 3);
  // pick gives 0 to 3, so about one text in four comes from the fixed list and the others are
  // random strings of 0 to 14 characters.
  if (pick(random) == 0) return fixed[random() % std::size(fixed)];
  // The digits stand here four times over, so 40 of the 46 characters are digits and many random
  // texts hold a readable number. The "- 1" below keeps the terminating NUL out of the draw.
  static const char alphabet[] = "0123456789012345678901234567890123456789.-+ eE";
  std::string text;
  const int length = static_cast<int>(random() % 15);
  for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
  return text;
}

TEST(CatalogScan, FieldNumberReadsAsLeadingNumber) {
  // The seed is fixed, so a failing text turns up again on the next run of the same build.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::string text = randomField(random);
    ASSERT_EQ(bitsOf(fieldNumber(text)), bitsOf(leadingNumber(text))) << "'" << text << "'";
  }
  // Every way of writing a right ascension with up to 15 digits.
  for (int i = 0; i < 200000; ++i) {
    char text[32];
    // The precision runs from 0 to 12 decimals. Both draws are arguments of one call and their
    // order is unspecified, so compilers may generate different texts; the comparison holds for
    // any of them.
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 13),
                  std::uniform_real_distribution<double>(-100, 100)(random));
    ASSERT_EQ(bitsOf(fieldNumber(text)), bitsOf(leadingNumber(text))) << text;
  }
}

// Catalogue lines with names of every shape the matcher treats differently, and positions,
// magnitudes and epochs of every kind, including out-of-range and unreadable ones.
std::vector<std::string> generatedCatalogue(int count, unsigned seed) {
  std::mt19937 random(seed);
  // These are names with leading, inner and trailing blanks, lower case, a literal star, a control
  // byte and a tab, next to near misses such as M3, M31 and M31A that tell a prefix from a whole
  // name.
  static const char* const names[] = {
      "M31", "M3",       "M 31",    "  M31",    "M31A", "NGC224", "NGC 224", "N",
      "NO",  "NOSUCH",   "NOSUCHX", "NOSU CH",  "m31",  "*",      "A*B",     "ANDROMED",
      "",    "       X", "ALF LYR", "HIP12345", "\x01", "M\t31",  "NGC7331", "31"};
  static const char* const numbers[] = {"0",    "23.999999", "24",  "12.5", "-0.5",
                                        "-0",   "89.99",     "90",  "-90",  "95",
                                        "-123", "1e3",       "abc", "",     "6.75"};
  static const char* const epochs[] = {"", "2000", "1950", "0", "1900.5", "2100", "x"};
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // Each call draws afresh, so the three name fields of a line are independent and a search text
    // may match in any one of them.
    auto name = [&] { return std::string(names[random() % std::size(names)]); };
    char ra[32], dec[32], magnitude[32];
    std::snprintf(ra, sizeof ra, "%.6f", 24 * unit(random));
    std::snprintf(dec, sizeof dec, "%.5f", 180 * unit(random) - 90);
    std::snprintf(magnitude, sizeof magnitude, "%5.2f", 18 * unit(random) - 2);
    // About one line in eight takes its three numbers from the odd list, each drawn separately.
    // The others stay in range: right ascension 0 to 24, declination -90 to 90, magnitude -2 to
    // 16.
    const bool odd = random() % 8 == 0;
    std::string line =
        catalogLine(name(), name(), name(), odd ? numbers[random() % std::size(numbers)] : ra,
                    odd ? numbers[random() % std::size(numbers)] : dec,
                    odd ? numbers[random() % std::size(numbers)] : magnitude,
                    epochs[random() % std::size(epochs)]);
    // The new length is at most one less than the old, so the cut removes at least one character
    // and may leave an empty line. A cut can fall inside a field, which the column readers have to
    // survive.
    if (random() % 16 == 0) line.resize(random() % line.size());  // a line cut short
    lines.push_back(line);
  }
  return lines;
}

bool plainNameMatch(const CatalogSearch& s, const std::string& line) {
  // The three name fields start at columns 1, 9 and 17, eight characters apart. This is the plain
  // answer that LineNameTest is held to, and the later search test picks its expected lines with
  // it.
  return matchNameField(s, line, 1) || matchNameField(s, line, 9) || matchNameField(s, line, 17);
}

TEST(CatalogScan, NameTestMatchesAsMatchNameField) {
  const std::vector<std::string> lines = generatedCatalogue(20000, 11);
  // Among these are texts with blanks, with stars at the start, middle and end, and longer than an
  // eight-character field, such as ANDROMEDA against the stored ANDROMED.
  const char* const texts[] = {"M31",      "M3",         "M 31",   " M31",  "M31 ",      "NOSUCH",
                               "NOSUCHXY", "N",          "NGC224", "NGC 2", "*",         "M*",
                               "*31",      "A*B",        " ",      "  *",   "ANDROMEDA", "M31X",
                               "ALFLYR",   "ABCDEFGHIJ", "\x01",   "**",    "HIP1234*"};
  int texts_that_match = 0;
  for (const char* text : texts) {
    CatalogSearch s;
    s.searchText = text;
    s.searchLength = static_cast<int>(s.searchText.size());
    // The test object is built from the search, so searchText and searchLength have to be set
    // first. One object then serves all the lines.
    const LineNameTest names(s);
    int matched = 0;
    for (const std::string& line : lines) {
      ASSERT_EQ(names.matches(line), plainNameMatch(s, line)) << "'" << text << "' '" << line;
      matched += plainNameMatch(s, line);
    }
    texts_that_match += matched > 0;
    // Even "*" has to miss some line. Without such misses, a matcher that accepted everything
    // would agree with the plain one.
    EXPECT_LT(matched, static_cast<int>(lines.size())) << text;
  }
  // At least 18 of the 23 texts must match something, so that the agreement above isn't mostly
  // between two refusals.
  EXPECT_GE(texts_that_match, 18);
}

// The same line with its name fields moved right by some blanks, within their 8 bytes.
std::string withFieldsIndented(const std::string& line, size_t blanks) {
  std::string moved = line;
  for (size_t at = 0; at + 8 <= moved.size() && at < 24; at += 8) {
    moved.replace(at, 8, (std::string(blanks, ' ') + line.substr(at, 8)).substr(0, 8));
  }
  return moved;
}

TEST(CatalogScan, TheSievePassesOverNoLineTheNameTestMatches) {
  std::vector<std::string> lines = generatedCatalogue(20000, 17);
  for (size_t i = 0; i < 4000; ++i) lines.push_back(withFieldsIndented(lines[i], 1 + i % 3));
  const char* const texts[] = {"M31",  "M3",  "M 31",     " M31", "NOSUCH", "NOSUCHXY",
                               "N",    "NGC", "NGC 2",    "M*",   "A*B",    "ANDROMEDA",
                               "M31X", "31",  "HIP1234*", "\x01", "m31"};
  for (const char* text : texts) {
    CatalogSearch s;
    s.searchText = text;
    s.searchLength = static_cast<int>(s.searchText.size());
    const LineNameTest names(s);
    ASSERT_NE(names.sieve(), nullptr) << text;
    for (const std::string& line : lines) {
      if (names.matches(line)) {
        ASSERT_TRUE(names.sieve()->mayWant(line)) << text << " " << line;
      }
      // A short line reads as if padded with blanks, whichever way it is tested.
      if (line.size() < 24) {
        ASSERT_EQ(names.sieve()->mayWant(line), names.sieve()->mayWant(line + std::string(24, ' ')))
            << text << " '" << line << "'";
      }
    }
  }
  // A name that no line holds leaves only lines with fields led by blanks to test; a text that
  // starts with "*" has no sieve.
  CatalogSearch absent;
  absent.searchText = "QQ";
  const LineNameTest names(absent);
  const auto wanted = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return names.sieve()->mayWant(line);
  });
  EXPECT_LT(wanted, static_cast<long>(lines.size() / 2));
  CatalogSearch star;
  star.searchText = "*31";
  EXPECT_EQ(LineNameTest(star).sieve(), nullptr);
}

// The site of 40 degrees north whose local sidereal time is 12 h at 2000-01-01 12:00 UTC.
void siteOf40North(TestRig& rig) {
  Noctaris& n = rig.n;
  n.observerSite.latitudeRadians = 0.6981317f;
  n.observerSite.longitudeRadians = 1.753404f;
  n.observerSite.longitude = angleOf({100, 27.79f});
}

TEST(CatalogScan, FilterValuesAreThoseOfTheRecordReader) {
  const std::vector<std::string> lines = generatedCatalogue(20000, 5);
  // The latitudes take in the equator, both poles (plus and minus a quarter turn) and 34 degrees
  // south, where the terms of the altitude formula vanish or change sign.
  const struct {
    const char* date;
    float latitude;  // radians
  } skies[] = {{"01-01-2000", 0.6981317f},
               {"07-15-2026", -0.5934119f},
               {"03-20-1990", 0},
               {"12-31-2099", 1.5707964f},
               {"06-01-1950", -1.5707964f}};
  for (const auto& sky : skies) {
    TestRig rig;
    siteOf40North(rig);
    // This replaces the latitude that siteOf40North has just set, so it must come after that call.
    rig.n.observerSite.latitudeRadians = sky.latitude;
    rig.clock.set(sky.date, "21:37:00");
    drawScreen(rig.n);  // the clock and the sidereal time, as a search starts
    for (const std::string& line : lines) {
      // The reader fills the current object from the line and updateAltAz then works out the
      // altitude from it, so the order matters. catalogMagnitude and catalogAltitude are given the
      // line itself and must reach the same bits.
      loadCatalogRecord(rig.n, line);
      updateAltAz(rig.n);
      const CurrentObject& o = rig.n.currentObject;
      ASSERT_EQ(bitsOf(catalogMagnitude(line)), bitsOf(o.magnitude)) << line;
      // Equality to the last bit is needed because the filters compare against a limit: a tiny
      // difference could put a line on the other side of it.
      ASSERT_EQ(bitsOf(catalogAltitude(rig.n, line)), bitsOf(o.altitude))
          << sky.date << " '" << line << "'";
    }
  }
}

TEST(CatalogScan, TheDeclinationBoundRejectsOnlyLinesThatCannotReachTheMinimum) {
  // Every line the bound rejects stands below the minimum altitude by the full computation,
  // in both modes, at poles, equator and mid-latitudes, from the horizon to 89 degrees; and
  // the bound does reject most lines far from the zenith.
  const std::vector<std::string> lines = generatedCatalogue(4000, 9);
  const float latitudes[] = {0.6981317f, -0.5934119f, 0, 1.5707964f, -1.5707964f};
  const float minimums[] = {0, 0.5f, 10, 45, 89};
  for (const EphemerisMode mode : {EphemerisMode::Basic, EphemerisMode::Precise}) {
    for (const float latitude : latitudes) {
      TestRig rig;
      siteOf40North(rig);
      rig.n.ephemeris = mode;
      rig.n.observerSite.latitudeRadians = latitude;
      rig.clock.set("07-15-2026", "21:37:00");
      drawScreen(rig.n);
      for (const float minimum : minimums) {
        const AltitudeBound bound = altitudeBoundOf(rig.n, minimum);
        long rejected = 0, usable = 0;
        for (const std::string& line : lines) {
          // The search tests only lines with a usable position.
          if (!catalogPositionUsable(line)) continue;
          ++usable;
          const bool rejects = altitudeBoundRejects(bound, line);
          if (catalogEpochOf(line) == 2000) {
            const double dec = static_cast<float>(readNumberField(line, DEC_FIELD).value);
            ASSERT_EQ(altitudeBoundRejectsAt2000(bound, dec), rejects) << minimum << " " << line;
          }
          if (!rejects) continue;
          ++rejected;
          ASSERT_LT(catalogAltitude(rig.n, line), minimum) << minimum << " '" << line << "'";
        }
        if (minimum == 89) {
          EXPECT_GT(rejected, usable / 2) << latitude;
        }
      }
      EXPECT_FALSE(altitudeBoundRejects(altitudeBoundOf(rig.n, -90), lines.front()));
    }
  }
}

// At every result prompt, what the current object is, then "N".
struct Shown {
  std::string sourceLine;
  // The numbers are kept as bit patterns, so the defaulted == compares them exactly.
  uint32_t altitude, raMinutes, decMinutes;
  bool operator==(const Shown&) const = default;
};
// The altitude only when the search computes it (otherwise it is what the panel left).
Shown shownOf(const CurrentObject& o, bool altitude) {
  return {o.sourceLine, altitude ? bitsOf(o.altitude) : 0, bitsOf(o.position.raMinutes),
          bitsOf(o.position.decMinutes)};
}

// A keyboard that first hands out the queued answers and then plays the user at the result prompt.
// It knows the prompt by the text on row 24, records the current object and answers "N". Anywhere
// else it reports no key, because a key during the scan would end the search.
class NextAtEveryPrompt : public testing::FakeKeyboard {
 public:
  NextAtEveryPrompt(testing::FakeClock& clock, const ScreenBuffer& screen, Noctaris*& n,
                    bool altitude)
      : FakeKeyboard(clock), screen_(screen), n_(n), altitude_(altitude) {}
  std::vector<Shown> shown;
  std::string pollKey() override {
    if (!empty()) return FakeKeyboard::pollKey();
    if (screen_.rowText(24).find("FIND NEXT MATCHING OBJECT") == std::string::npos) return "";
    shown.push_back(shownOf(n_->currentObject, altitude_));
    return "N";
  }
  bool waitUntilKeyReady(int maxMillis) override {
    // With the queue empty the wait ends at once, and pollKey then decides from the screen whether
    // there is a key.
    return empty() ? true : FakeKeyboard::waitUntilKeyReady(maxMillis);
  }

 private:
  const ScreenBuffer& screen_;
  // A reference to the caller's pointer, not to a Noctaris: the keyboard has to exist before the
  // Platform, and the Platform before the Noctaris whose object is recorded. The test redirects
  // the pointer once that one is built.
  Noctaris*& n_;
  bool altitude_;
};

// The sky held still at 2000-01-01 12:00 over the site of 40 degrees north, or over its
// longitude at another latitude, in the mode, the screen drawn.
void holdTheSky(TestRig& rig, EphemerisMode mode, float latitudeRadians = 0.6981317f) {
  rig.n.ephemeris = mode;
  siteOf40North(rig);
  rig.n.observerSite.latitudeRadians = latitudeRadians;
  rig.n.skyClock.realTime = false;
  rig.n.skyClock.dateText = "01-01-2000";
  rig.n.skyClock.timeText = "12:00:00";
  drawScreen(rig.n);
}

TEST(CatalogScan, SearchShowsWhatThePlainExaminationAccepts) {
  const std::vector<std::string> lines = generatedCatalogue(6000, 3);
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  const struct {
    const char *text, *altitude, *magnitude;
  } searches[] = {{"*", "30", ""}, {"M3", "0", "8"}, {"N", "", "5"}, {"*", "45", "100"}};
  int endsOnARejectedLine = 0;
  for (const EphemerisMode mode : {EphemerisMode::Basic, EphemerisMode::Precise})
    for (const auto& search : searches) {
      // What examineCandidate makes of every line whose name matches, in a sky held still.
      TestRig plain;
      holdTheSky(plain, mode);
      CatalogSearch s;
      s.searchText = search.text;
      s.searchLength = static_cast<int>(s.searchText.size());
      const float minimum = search.altitude[0] ? std::stof(search.altitude) : -90;
      const float limit = search.magnitude[0] ? std::stof(search.magnitude) : 100;
      std::vector<Shown> expected;
      Shown last{};
      bool lastAccepted = false;
      for (const std::string& line : lines) {
        if (!plainNameMatch(s, line) || !catalogPositionUsable(line)) continue;
        loadCatalogRecord(plain.n, line);
        if (minimum >= 0) updateAltAz(plain.n);
        const CurrentObject& o = plain.n.currentObject;
        last = shownOf(o, minimum >= 0);
        lastAccepted =
            !(minimum >= 0 && minimum > o.altitude) && !(limit < 100 && o.magnitude > limit);
        if (lastAccepted) expected.push_back(last);
      }
      ASSERT_GT(expected.size(), 10u) << search.text;

      TestRig rig;
      Noctaris* state = &rig.n;
      NextAtEveryPrompt keys(rig.clock, rig.screen, state, minimum >= 0);
      Platform platform{rig.screen, keys, rig.clock, rig.files, rig.serial};
      Noctaris n{platform};
      n.ephemeris = mode;
      state = &n;
      n.observerSite = plain.n.observerSite;
      n.skyClock = plain.n.skyClock;
      rig.files.files["FULL.CAT"] = file;
      keys.typeLine(search.text);
      keys.typeLine(search.altitude[0] ? "Y" : "N");
      if (search.altitude[0]) keys.typeLine(search.altitude);
      keys.typeLine(search.magnitude[0] ? "Y" : "N");
      if (search.magnitude[0]) keys.typeLine(search.magnitude);
      searchCatalog(n, false, testing::RESULT_COMMANDS);

      EXPECT_EQ(keys.shown, expected) << search.text;
      EXPECT_EQ(rig.screen.rowText(18).find("NO MORE MATCHES"), 9u) << search.text;
      // The object the search leaves is that of the last line examined; one that was accepted
      // the panel has run on since.
      if (lastAccepted) continue;
      ++endsOnARejectedLine;
      EXPECT_EQ(shownOf(n.currentObject, minimum >= 0), last) << search.text;
      EXPECT_EQ(n.currentObject.name1, plain.n.currentObject.name1);
      EXPECT_EQ(n.currentObject.position.decDegreesText,
                plain.n.currentObject.position.decDegreesText);
      if (minimum >= 0) {
        EXPECT_EQ(n.currentObject.altitudeDegreesText, plain.n.currentObject.altitudeDegreesText);
        EXPECT_EQ(n.currentObject.altitudeMinutesText, plain.n.currentObject.altitudeMinutesText);
      }
      EXPECT_EQ(n.settings.catalogEpoch, plain.n.settings.catalogEpoch);
      EXPECT_EQ(n.currentObject.kind, plain.n.currentObject.kind);
    }
  EXPECT_GE(endsOnARejectedLine, 4);
}

TEST(CatalogScan, HighMinimumsSkipAndLeaveWhatThePlainExaminationDoes) {
  // Minimums where the declination bound rejects nearly every line, north and south: lines
  // whose declination the bound rejects but whose right ascension is no usable number are
  // still counted as skipped, and the search leaves the object of the last line examined.
  std::vector<std::string> lines = generatedCatalogue(6000, 21);
  // Bound-rejected declinations beside right ascensions of every odd kind.
  for (const char* ra : {"24", "-0.5", "abc", "", "1e3", "23.9999999", "-0", "+5", "25"}) {
    lines.push_back(catalogLine("ODD", "", "", ra, "-80.5", "5"));
  }
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  const struct {
    const char* text;
    const char* altitude;
    float latitude;  // radians
  } searches[] = {
      {"*", "89", 0.6981317f}, {"*", "75", -0.5934119f}, {"N", "89", 0.6981317f}, {"*", "89", 0}};
  for (const EphemerisMode mode : {EphemerisMode::Basic, EphemerisMode::Precise})
    for (const auto& search : searches) {
      TestRig plain;
      holdTheSky(plain, mode, search.latitude);
      CatalogSearch s;
      s.searchText = search.text;
      s.searchLength = static_cast<int>(s.searchText.size());
      const float minimum = std::stof(search.altitude);
      std::vector<Shown> expected;
      Shown last{};
      long skipped = 0;
      for (const std::string& line : lines) {
        if (!plainNameMatch(s, line)) continue;
        if (!catalogPositionUsable(line)) {
          ++skipped;
          continue;
        }
        loadCatalogRecord(plain.n, line);
        updateAltAz(plain.n);
        last = shownOf(plain.n.currentObject, true);
        if (!(minimum > plain.n.currentObject.altitude)) expected.push_back(last);
      }
      ASSERT_GT(skipped, 9) << search.text;

      TestRig rig;
      Noctaris* state = &rig.n;
      NextAtEveryPrompt keys(rig.clock, rig.screen, state, true);
      Platform platform{rig.screen, keys, rig.clock, rig.files, rig.serial};
      Noctaris n{platform};
      n.ephemeris = mode;
      state = &n;
      n.observerSite = plain.n.observerSite;
      n.skyClock = plain.n.skyClock;
      rig.files.files["FULL.CAT"] = file;
      for (const char* answer : {search.text, "Y", search.altitude, "N"}) keys.typeLine(answer);
      searchCatalog(n, false, testing::RESULT_COMMANDS);

      const std::string where = std::string(search.text) + " above " + search.altitude;
      EXPECT_EQ(keys.shown, expected) << where;
      EXPECT_NE(rig.screen.rowText(20).find(std::to_string(skipped) +
                                            " LINES SKIPPED: POSITION NOT A NUMBER IN RANGE"),
                std::string::npos)
          << where << ": " << rig.screen.rowText(20);
      if (expected.empty() || !(expected.back() == last)) {
        EXPECT_EQ(shownOf(n.currentObject, true), last) << where;
      }
    }
}

// ---- a key typed during a long search ----

// The catalogue's lines are counted as they are read; at the line typeAt the user types a
// key (0: before the search reads anything).
class TypingWhileRead : public InputFile {
 public:
  TypingWhileRead(std::string bytes, long typeAt, std::string& typed, long& read)
      : file_(std::move(bytes)), typeAt_(typeAt), typed_(typed), read_(read) {}
  bool readLine(std::string& line) override { return count(file_.readLine(line)); }
  bool readLineView(std::string_view& line) override { return count(file_.readLineView(line)); }
  bool failed() const override { return false; }

 private:
  bool count(bool more) {
    // Only lines really delivered count, not the end of the file. The count passes typeAt once, so
    // the key is typed once; with typeAt 0 it never matches, as the first line makes it 1.
    if (more && ++read_ == typeAt_) typed_ = "q";
    return more;
  }
  testing::MemoryInputFile file_;
  long typeAt_;
  // The key and the count belong to TypingFiles, because the search owns this file object and the
  // test reads the count after the search has returned.
  std::string& typed_;
  long& read_;
};

struct TypingFiles : testing::FakeFileSystem {
  std::string catalogue;
  long typeAt = 0;
  std::string typed;  // the key typed and not yet read
  long read = 0;
  std::unique_ptr<InputFile> openReadPath(const std::string& name) override {
    if (name != "FULL.CAT") return FakeFileSystem::openReadPath(name);
    // For typeAt 0 the key is already waiting when the file is opened.
    if (typeAt == 0) typed = "q";
    return std::make_unique<TypingWhileRead>(catalogue, typeAt, typed, read);
  }
};

class TypedKeys : public testing::FakeKeyboard {
 public:
  TypedKeys(testing::FakeClock& clock, std::string& typed) : FakeKeyboard(clock), typed_(typed) {}
  std::string pollKey() override {
    if (!empty()) return FakeKeyboard::pollKey();
    // Taking the key also clears it, so one press is seen by one poll only.
    return std::exchange(typed_, "");
  }

 private:
  std::string& typed_;
};

TEST(CatalogScan, AKeyTypedDuringASearchStopsItSoon) {
  constexpr long LINES = 100000;
  std::string catalogue;
  for (long i = 0; i < LINES; ++i) {
    catalogue += catalogLine("STAR" + std::to_string(i), "", "", "1", "1") + "\r\n";
  }
  catalogue += catalogLine("M31", "", "", "0.7", "41.3") + "\r\n";  // found unless stopped
  // The positions cover the start, the middle and a point near the end. With the last, 98000, the
  // M31 line is number 100001, so a search that looked at the keyboard too rarely would find it
  // and fail the test.
  for (long typeAt : {0L, 1L, 2L, 1000L, 1024L, 1025L, 54321L, LINES - 2000}) {
    TestRig rig;
    TypingFiles files;
    files.catalogue = catalogue;
    files.typeAt = typeAt;
    TypedKeys keys(rig.clock, files.typed);
    Platform platform{rig.screen, keys, rig.clock, files, rig.serial};
    Noctaris n{platform};
    // A kind other than None, so that the check below shows the stopped search clearing it.
    n.currentObject.kind = ObjectKind::Typed;
    keys.typeLine("M31");
    EXPECT_EQ(searchCatalog(n, true, testing::RESULT_COMMANDS), "q") << typeAt;
    EXPECT_EQ(n.currentObject.kind, ObjectKind::None) << typeAt;
    // A stopped search leaves the message row blank and doesn't beep: it is not reported as an
    // object not found.
    EXPECT_EQ(rig.screen.rowText(18), std::string(80, ' ')) << typeAt;
    EXPECT_EQ(rig.screen.beeps(), 0) << typeAt;
    // Stopped within the lines read between two looks at the keyboard.
    EXPECT_GE(files.read, std::max(typeAt, 1L)) << typeAt;
    EXPECT_LE(files.read, std::max(typeAt, 1L) + KEY_CHECK_LINES) << typeAt;
  }
}

}  // namespace
}  // namespace noctaris
