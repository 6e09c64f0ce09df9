// The committed default catalogue with its name table (data/NAMES.TXT), read with the
// program's own record reader, name table and name matcher: the names observers type find the
// object they mean, checked by its position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/catalog_search.h"
#include "platform/greek_letters.h"
#include "state/name_table.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

constexpr size_t NOT_FOUND = static_cast<size_t>(-1);
constexpr size_t KEY_LENGTH = 3;
constexpr size_t WIDTH = 8;

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::stringstream data;
  data << file.rdbuf();
  return data.str();
}

std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string blankFree(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch != ' ') out += ch;
  }
  return out;
}

std::string upper(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

std::string field(const std::string& line, int column) {
  std::string text(catalogColumns(line, column, column + 7));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A field that fills its 8 columns: "F" with any longer name it begins also stops at it.
bool fillsItsColumns(const std::string& line, int column) {
  return field(line, column).size() == WIDTH;
}

// FULL.CAT, NAMES.TXT, and "F" over them: a typed name that is an alias is searched as the
// catalogue name it stands for, and a Greek letter spelt out as its short form, when some
// line holds that name; otherwise as typed.
class Catalogue {
 public:
  Catalogue()
      : lines(crlfLines(fileText(NOCTARIS_DATA "/FULL.CAT"))),
        tableLines(crlfLines(fileText(NOCTARIS_DATA "/NAMES.TXT"))),
        table(parseNameTable(fileText(NOCTARIS_DATA "/NAMES.TXT"))) {
    for (size_t i = 0; i < lines.size(); ++i) {
      for (int column : {1, 9, 17}) {
        const std::string key = blankFree(field(lines[i], column));
        if (key.empty()) continue;
        byKey[key.substr(0, KEY_LENGTH)].push_back(i);
        byName[key].push_back(i);
      }
    }
  }

  // The line the matcher stops at for the text, or NOT_FOUND. Only lines with a field whose
  // blank-free form agrees with the text's in the first KEY_LENGTH characters (or in all of
  // the shorter) can match; those are put to the matcher in line order.
  size_t search(const std::string& typed) const {
    CatalogSearch search;
    search.searchText = upper(typed);
    search.searchLength = static_cast<int>(search.searchText.size());
    const std::string key = blankFree(search.searchText);
    std::set<size_t> candidates;
    for (size_t length = 1; length <= std::min(key.size(), KEY_LENGTH); ++length) {
      const auto found = byKey.find(key.substr(0, length));
      if (found != byKey.end()) candidates.insert(found->second.begin(), found->second.end());
    }
    for (size_t i : candidates) {
      if (matchNameField(search, lines[i], 1) || matchNameField(search, lines[i], 9) ||
          matchNameField(search, lines[i], 17)) {
        return i;
      }
    }
    return NOT_FOUND;
  }

  size_t find(const std::string& typed) const {
    if (const std::optional<std::string> name = table.lookup(typed)) {
      const size_t at = search(*name);
      if (at != NOT_FOUND) return at;
    }
    const size_t at = search(withGreekShortForm(upper(typed)));
    return at != NOT_FOUND ? at : search(typed);
  }

  std::vector<std::string> lines;
  std::vector<std::string> tableLines;
  NameTable table;
  std::map<std::string, std::vector<size_t>> byKey;   // first characters of a name -> lines
  std::map<std::string, std::vector<size_t>> byName;  // blank-free name -> lines
};

const Catalogue& catalogue() {
  static const Catalogue loaded;
  return loaded;
}

struct Place {
  double raHours;
  double decDegrees;
};

Place placeOf(const std::string& line) {
  testing::TestRig rig;
  rig.n.skyClock.epochOfDate = 2000;
  loadCatalogRecord(rig.n, line);
  const CurrentObject& o = rig.n.currentObject;
  const double dec = (o.position.decDegrees < 0 || o.position.decSign < 0)
                         ? o.position.decDegrees - o.position.decMinutes / 60.0
                         : o.position.decDegrees + o.position.decMinutes / 60.0;
  return {o.position.raHours + o.position.raMinutes / 60.0, dec};
}

double degreesApart(Place a, Place b) {
  const double toRadians = M_PI / 180.0;
  const double ra1 = a.raHours * 15 * toRadians, ra2 = b.raHours * 15 * toRadians;
  const double d1 = a.decDegrees * toRadians, d2 = b.decDegrees * toRadians;
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(ra1 - ra2);
  return std::acos(std::min(1.0, std::max(-1.0, c))) / toRadians;
}

// Each typed name and where the object it means stands (J2000, from SIMBAD and the
// published Messier and Caldwell lists, not from FULL.CAT).
struct Case {
  const char* typed;
  double raHours;
  double decDegrees;
};

TEST(FullCatalogNames, ObserversNamesFindTheObjectTheyMean) {
  const std::vector<Case> cases = {
      {"OMEGA CEN", 13.4467, -47.479},
      {"OME CEN", 13.4467, -47.479},
      {"omegacen", 13.4467, -47.479},
      {"Omega Centauri", 13.4467, -47.479},
      {"47 TUC", 0.4014, -72.081},
      {"47 Tucanae", 0.4014, -72.081},
      {"ETA CAR", 10.7510, -59.685},
      {"eta carinae", 10.7510, -59.685},
      {"CARINA NEBULA", 10.7372, -59.867},
      {"ETA CAR NEBULA", 10.7372, -59.867},
      {"ALF CEN", 14.6601, -60.834},
      {"ALPHA CEN", 14.6601, -60.834},
      {"ALF1 CEN", 14.6601, -60.834},
      {"ALPHA CENTAURI", 14.6601, -60.834},
      {"ALF2 CEN", 14.6597, -60.837},
      {"JEWEL BOX", 12.8942, -60.362},
      {"LMC", 5.3929, -69.756},
      {"Large Magellanic Cloud", 5.3929, -69.756},
      {"SMC", 0.8772, -72.800},
      {"ALBIREO", 19.5120, 27.960},
      {"BET CYG", 19.5120, 27.960},
      {"C1", 0.8072, 85.255},
      {"C10", 1.7667, 61.229},
      {"C80", 13.4467, -47.479},
      {"C106", 0.4014, -72.081},
      {"M31", 0.7123, 41.269},
      {"M42", 5.5881, -5.391},
      {"HIP10438", 2.2414, 66.524},
      {"HIP 104382", 21.1463, -88.957},
      {"DOUBLE CLUSTER", 2.3167, 57.133},
      {"CHI PERSEI", 2.3731, 57.125},
      {"PLEIADES", 3.7833, 24.117},
      {"HYADES", 4.4500, 15.867},
      {"BEEHIVE", 8.6700, 19.667},
      {"COATHANGER", 19.4233, 20.183},
      {"CATS EYE", 17.9757, 66.633},
      {"CENTAURUS A", 13.4244, -43.019},
      {"SOUTHERN PLEIADES", 10.7161, -64.400},
      {"COALSACK", 12.8333, -62.500},
      {"TARANTULA NEBULA", 5.6450, -69.100},
      {"BUTTERFLY CLUSTER", 17.6683, -32.253},
      {"ACRUX", 12.4433, -63.099},
      {"BETELGEUSE", 5.9195, 7.407},
      {"SIRIUS", 6.7525, -16.716},
      {"MIZAR", 13.3988, 54.925},
      {"NEEDLE GALAXY", 12.6058, 25.988},
      {"CAVE NEBULA", 22.9500, 62.617},
      {"C9", 22.9500, 62.617},
  };
  const Catalogue& c = catalogue();
  for (const Case& one : cases) {
    const size_t at = c.find(one.typed);
    ASSERT_NE(at, NOT_FOUND) << one.typed;
    EXPECT_LT(degreesApart(placeOf(c.lines[at]), {one.raHours, one.decDegrees}), 0.25)
        << one.typed << " found line " << at + 1 << ": " << c.lines[at];
  }
}

// Every line of the table is the one its name is found by (no earlier line takes its key),
// and its catalogue name finds a line that holds that name whole, not a longer one.
// A Bayer name of the catalogue: letter, superscript number and constellation.
struct BayerName {
  std::string name;  // "ALF1 CEN"
  const GreekLetter* letter;
  std::string number, constellation;
};

std::vector<BayerName> bayerNames(const Catalogue& c) {
  std::vector<BayerName> names;
  std::set<std::string> seen;
  for (const std::string& line : c.lines) {
    for (int column : {1, 9, 17}) {
      const std::string name = field(line, column);
      const size_t blank = name.find(' ');
      if (blank == std::string::npos || name.size() != blank + 4 || !seen.insert(name).second) {
        continue;
      }
      const std::string word = name.substr(0, blank);
      for (const GreekLetter& letter : greekAlphabet()) {
        const std::string number = word.substr(std::min(word.size(), letter.shortForm.size()));
        if (word.starts_with(letter.shortForm) &&
            number.find_first_not_of("0123456789") == std::string::npos) {
          names.push_back({name, &letter, number, name.substr(blank + 1)});
          break;
        }
      }
    }
  }
  return names;
}

// Every Bayer name of the catalogue is found by its letter spelt out, in its short form, and
// as the Greek letter typed (the key decoder's form), with its superscript number, in any
// letter case: "F" lands on a line that holds the name, or on the object the name table
// says it is (ALPHA1 CEN is RIGIL KENTAURUS, which holds ALF1 CEN).
TEST(FullCatalogNames, EveryBayerNameIsFoundByItsLetterSpeltOutOrShort) {
  const Catalogue& c = catalogue();
  const std::vector<BayerName> names = bayerNames(c);
  std::set<std::string> letters;
  for (const BayerName& b : names) letters.insert(std::string(b.letter->spelt));
  EXPECT_EQ(letters.size(), 24u);
  EXPECT_GT(names.size(), 1000u);
  for (const BayerName& b : names) {
    const std::string tail = b.number + " " + b.constellation;
    const std::string spelt(b.letter->spelt), shortForm(b.letter->shortForm);
    std::string typedGreek = shortForm;  // what a small Greek letter types
    for (char& ch : typedGreek) ch = static_cast<char>(ch - 'A' + 'a');
    const std::vector<size_t>& holders = c.byName.at(blankFree(b.name));
    for (const std::string& typed :
         {spelt + tail, shortForm + tail, typedGreek + tail, "  " + upper(spelt) + tail}) {
      std::string lower = typed;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
      const size_t at = c.find(lower);
      ASSERT_NE(at, NOT_FOUND) << typed;
      const bool holdsIt = std::find(holders.begin(), holders.end(), at) != holders.end();
      const bool tableSaysSo = c.table.lookup(typed).has_value();
      EXPECT_TRUE(holdsIt || tableSaysSo) << typed << " found line " << at + 1;
    }
  }
  // A star's proper name that begins like a letter is not read as one.
  EXPECT_EQ(withGreekShortForm("ALPHARD"), "ALPHARD");
  EXPECT_EQ(withGreekShortForm("MUSCA"), "MUSCA");
  EXPECT_EQ(withGreekShortForm("ALPHA1"), "ALF1");
}

TEST(FullCatalogNames, EveryAliasFindsTheLineThatHoldsItsName) {
  const Catalogue& c = catalogue();
  ASSERT_GT(c.table.size(), 3000u);
  std::map<std::string, size_t> targets;
  for (const std::string& line : c.tableLines) {
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE(line);
    const std::string target = field(line, 1);
    const std::string alias = line.substr(9);
    EXPECT_EQ(c.table.lookup(alias).value_or(""), target);
    auto [at, fresh] = targets.emplace(target, NOT_FOUND);
    if (fresh) at->second = c.search(target);
    ASSERT_NE(at->second, NOT_FOUND);
    EXPECT_TRUE(c.byName.count(blankFree(target)) &&
                c.byName.at(blankFree(target)).front() == at->second);
  }
}

// No name field is cut from a longer name so that it reads as another object's name: a field
// cut from its own object's longer name (HIP 104382 as HIP10438) is no other line's name and
// means no other object in the table; and a field that begins a longer name of another
// object does not take that name from it, because the table sends the longer name there.
TEST(FullCatalogNames, NoCutNameReadsAsAnotherObjectsName) {
  const Catalogue& c = catalogue();
  int longNames = 0;
  for (const std::string& entry : c.tableLines) {
    if (entry.empty() || entry[0] == '#') continue;
    const std::string alias = blankFree(entry.substr(9));
    if (alias.size() <= WIDTH) continue;
    ++longNames;
    SCOPED_TRACE(entry);
    const size_t owner = c.find(entry.substr(9));
    ASSERT_NE(owner, NOT_FOUND);
    for (size_t length = 1; length < alias.size() && length <= WIDTH; ++length) {
      const auto holders = c.byName.find(alias.substr(0, length));
      if (holders == c.byName.end()) continue;
      for (size_t line : holders->second) {
        for (int column : {1, 9, 17}) {
          if (!fillsItsColumns(c.lines[line], column) ||
              blankFree(field(c.lines[line], column)) != alias.substr(0, length)) {
            continue;
          }
          if (line == owner) {
            // A cut of its own longer name: no other line holds it, and the table, when it
            // knows it, means this object.
            const std::string cut = field(c.lines[line], column);
            EXPECT_EQ(c.byName.at(blankFree(cut)).size(), 1u) << cut;
            EXPECT_EQ(c.find(cut), line) << cut;
          } else {
            EXPECT_NE(c.find(entry.substr(9)), line) << "line " << line + 1;
          }
        }
      }
    }
  }
  EXPECT_GT(longNames, 1000);
}

// The Caldwell numbers run from north to south; each C object lies south of the one before,
// except three the published list itself has out of order: C27 (NGC 6888, north of C26,
// NGC 4244), C42 (NGC 7006, north of C41, the Hyades) and C99 (the Coalsack, whose centre
// the list gives north of C98, NGC 4609).
TEST(FullCatalogNames, CaldwellNumbersRunFromNorthToSouth) {
  const Catalogue& c = catalogue();
  const std::set<int> outOfOrder = {27, 42, 99};
  std::set<size_t> seen;
  double before = 90;
  for (int number = 1; number <= 109; ++number) {
    const std::string name = "C" + std::to_string(number);
    const size_t at = c.find(name);
    ASSERT_NE(at, NOT_FOUND) << name;
    EXPECT_TRUE(seen.insert(at).second) << name << " is another C number's line";
    const double dec = placeOf(c.lines[at]).decDegrees;
    if (outOfOrder.count(number)) {
      EXPECT_GT(dec, before) << name << " is no longer out of order";
    } else {
      EXPECT_LT(dec, before) << name << ": " << c.lines[at];
    }
    before = dec;
  }
}

}  // namespace
}  // namespace noctaris
