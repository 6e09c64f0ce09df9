#include "site/home_file.h"

#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/integer_conversions.h"
#include "base/number_forms.h"
#include "site/site_ranges.h"

namespace noctaris {
namespace {

constexpr int VALUES_IN_HOME_FILE = 7;
constexpr size_t ZONE_WIDTH = 14;
constexpr char END_OF_TEXT = 26;  // Ctrl-Z: DOS editors end a text file with it

// Number items read one at a time across lines: blanks, tabs and line ends before an item
// are skipped, the item runs to the next blank, comma or line end, and one comma after it
// is taken with it.
class NumberItems {
 public:
  explicit NumberItems(InputFile& file) : file_(file) {}

  // The next item's value by leadingNumber; throws at the end of the data or on a read
  // error, when the item holds a control byte (a binary file, not a text one), or when it
  // does not start with a number (a word, "nan", "inf").
  double next() {
    skipSeparators();
    ++items_;
    const size_t start = position_;
    while (position_ < line_.size() && line_[position_] != ' ' && line_[position_] != '\t' &&
           line_[position_] != ',') {
      const auto ch = static_cast<unsigned char>(line_[position_]);
      if (ch < 32 || ch == 127) throw HomeFileUnreadable("NOT A TEXT FILE");
      ++position_;
    }
    const std::string_view item = std::string_view(line_).substr(start, position_ - start);
    while (position_ < line_.size() && (line_[position_] == ' ' || line_[position_] == '\t')) {
      ++position_;
    }
    if (position_ < line_.size() && line_[position_] == ',') ++position_;
    if (!startsWithNumber(item)) {
      throw HomeFileUnreadable("ITEM " + std::to_string(items_) + " IS NOT A NUMBER");
    }
    return leadingNumber(item);
  }
  int items() const { return items_; }

 private:
  void skipSeparators() {
    for (;;) {
      while (position_ < line_.size() && (line_[position_] == ' ' || line_[position_] == '\t')) {
        ++position_;
      }
      if (position_ < line_.size()) return;
      if (!ended_ && !file_.readLine(line_)) ended_ = true;
      if (file_.failed()) throw HomeFileUnreadable("READ ERROR", true);
      if (ended_) {
        throw HomeFileUnreadable(std::to_string(items_) + " OF " +
                                 std::to_string(VALUES_IN_HOME_FILE) + " NUMBERS");
      }
      const size_t end = line_.find(END_OF_TEXT);
      if (end != std::string::npos) {
        line_.resize(end);
        ended_ = true;
      }
      position_ = 0;
    }
  }

  // An optional sign, then a digit, or a point and a digit.
  static bool startsWithNumber(std::string_view item) {
    size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    if (i < item.size() && item[i] == '.') ++i;
    return i < item.size() && item[i] >= '0' && item[i] <= '9';
  }

  InputFile& file_;
  std::string line_;
  size_t position_ = 0;
  int items_ = 0;  // items begun so far
  bool ended_ = false;
};

// A single-precision value from a number item; a value that is not finite as a float
// (1E999, 1E39) makes the file unreadable.
float finiteFloat(double value, int item) {
  const auto single = static_cast<float>(value);
  if (!std::isfinite(single)) {
    throw HomeFileUnreadable("ITEM " + std::to_string(item) + " IS OUT OF RANGE");
  }
  return single;
}

// The value a save writes for a single (plainForm, seven digits) as the next load reads it.
float savedAgain(float value) {
  return static_cast<float>(leadingNumber(plainForm(value)));
}

// The site's values outside what the options dialog accepts make the file no home file: a
// latitude of 114 degrees, or hours that put the date days ahead, are no site. The value a
// save would write must pass too, so that a file that loads loads again once saved.
void checkSiteRanges(const float values[]) {
  const auto accepted = [&](int item, bool (*inRange)(double), double scale) {
    return inRange(scale * values[item]) && inRange(scale * savedAgain(values[item]));
  };
  const double degrees = DEG_PER_RAD;
  if (!accepted(0, latitudeAccepted, degrees)) {
    throw HomeFileUnreadable("ITEM 1 (LATITUDE) IS OUT OF RANGE");
  }
  if (!accepted(1, longitudeAccepted, degrees)) {
    throw HomeFileUnreadable("ITEM 2 (LONGITUDE) IS OUT OF RANGE");
  }
  if (!accepted(2, hoursBehindGmtAccepted, 1)) {
    throw HomeFileUnreadable("ITEM 3 (HOURS BEHIND GMT) IS OUT OF RANGE");
  }
}

}  // namespace

DegreesMinutes splitDegrees(float radians) {
  // The angle in degrees stays in double within the step, so 37 52' read back from its
  // radians gives 51.99994 minutes, which every display rounds to 52.
  return degreesMinutesOf(double(DEG_PER_RAD) * radians);
}

void readHomeFileValues(Noctaris& n, InputFile& file) {
  // All seven are read before any field changes: a file that fails loads nothing.
  NumberItems items(file);
  float values[VALUES_IN_HOME_FILE];
  for (int i = 0; i < VALUES_IN_HOME_FILE; ++i) values[i] = finiteFloat(items.next(), i + 1);
  checkSiteRanges(values);

  ObserverSite& site = n.observerSite;
  Settings& settings = n.settings;
  setSiteRadians(site, values[0], values[1]);
  site.hoursBehindGmt = values[2];
  settings.backgroundColor = values[3];
  // Out-of-range types and ports are kept at the nearest 16-bit value; the GO-TO command
  // reports them as not valid.
  settings.scopeType = roundToInt16(values[4]);
  settings.comPort = roundToInt16(values[5]);
  settings.spareValue = values[6];

  settings.backgroundColor = knownBackground(settings.backgroundColor);
}

std::string homeFileLine(const Noctaris& n) {
  const ObserverSite& site = n.observerSite;
  const Settings& settings = n.settings;
  const float values[VALUES_IN_HOME_FILE] = {site.latitudeRadians,
                                             site.longitudeRadians,
                                             site.hoursBehindGmt,
                                             settings.backgroundColor,
                                             static_cast<float>(settings.scopeType),
                                             static_cast<float>(settings.comPort),
                                             settings.spareValue};
  std::string line;
  for (int i = 0; i < VALUES_IN_HOME_FILE; ++i) {
    line += plainForm(values[i]);
    if (i + 1 < VALUES_IN_HOME_FILE) {
      // Blanks up to the next multiple of 14 columns; a full 14 when already on one.
      line.append(ZONE_WIDTH - line.size() % ZONE_WIDTH, ' ');
    }
  }
  return line + "\r\n";
}

std::string homeFileProblem(const std::string& name, const std::string& systemReason) {
  return "UNABLE TO READ " + name + ": " + systemReason;
}

std::string homeFileProblem(const std::string& name, const HomeFileUnreadable& failure) {
  if (failure.readFailed) return homeFileProblem(name, "Input/output error");
  return name + " IS NOT A HOME FILE: " + failure.what();
}

bool loadHomeFile(Noctaris& n, std::string* problem) {
  const std::string& name = n.settings.homeFileName;
  try {
    std::unique_ptr<InputFile> file = n.platform.files.openRead(name);
    if (!file) {
      const std::string why = n.platform.files.whyUnreadable(name);
      if (problem != nullptr && !why.empty()) *problem = homeFileProblem(name, why);
      return false;
    }
    readHomeFileValues(n, *file);
    return true;
  } catch (const HomeFileUnreadable& failure) {
    // The file is closed as it goes out of scope.
    if (problem != nullptr) *problem = homeFileProblem(name, failure);
    return false;
  }
}

}  // namespace noctaris
