#include "site/home_file.h"

#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/integer_conversions.h"
#include "base/number_forms.h"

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
  // error, or when the item holds a control byte (a binary file, not a text one).
  double next() {
    skipSeparators();
    const size_t start = position_;
    while (position_ < line_.size() && line_[position_] != ' ' && line_[position_] != '\t' &&
           line_[position_] != ',') {
      const auto ch = static_cast<unsigned char>(line_[position_]);
      if (ch < 32 || ch == 127) throw HomeFileUnreadable();
      ++position_;
    }
    const std::string_view item = std::string_view(line_).substr(start, position_ - start);
    while (position_ < line_.size() && (line_[position_] == ' ' || line_[position_] == '\t')) {
      ++position_;
    }
    if (position_ < line_.size() && line_[position_] == ',') ++position_;
    return leadingNumber(item);
  }

 private:
  void skipSeparators() {
    for (;;) {
      while (position_ < line_.size() && (line_[position_] == ' ' || line_[position_] == '\t')) {
        ++position_;
      }
      if (position_ < line_.size()) return;
      if (ended_ || !file_.readLine(line_) || file_.failed()) throw HomeFileUnreadable();
      const size_t end = line_.find(END_OF_TEXT);
      if (end != std::string::npos) {
        line_.resize(end);
        ended_ = true;
      }
      position_ = 0;
    }
  }

  InputFile& file_;
  std::string line_;
  size_t position_ = 0;
  bool ended_ = false;
};

// A single-precision field from a number item; a value that is not finite as a float
// (1E999, 1E39) makes the file unreadable.
float finiteFloat(double value) {
  const auto single = static_cast<float>(value);
  if (!std::isfinite(single)) throw HomeFileUnreadable();
  return single;
}

}  // namespace

DegreesMinutes splitDegrees(float radians) {
  // The angle in degrees stays in double within the step, so 37 52' read back from its
  // radians gives 51.99994 minutes, which every display rounds to 52.
  return degreesMinutesOf(double(DEG_PER_RAD) * radians);
}

void readHomeFileValues(Noctaris& n, InputFile& file) {
  ObserverSite& site = n.observerSite;
  Settings& settings = n.settings;
  NumberItems items(file);
  site.latitudeRadians = finiteFloat(items.next());
  site.longitudeRadians = finiteFloat(items.next());
  site.hoursBehindGmt = finiteFloat(items.next());
  settings.backgroundColor = finiteFloat(items.next());
  // Out-of-range types and ports are kept at the nearest 16-bit value; the GO-TO command
  // reports them as not valid.
  settings.scopeType = roundToInt16(finiteFloat(items.next()));
  settings.comPort = roundToInt16(finiteFloat(items.next()));
  settings.spareValue = finiteFloat(items.next());
  static_assert(VALUES_IN_HOME_FILE == 7);

  if (settings.backgroundColor != 0) settings.backgroundColor = 4;
  setLatitude(site, splitDegrees(site.latitudeRadians));
  setLongitude(site, splitDegrees(site.longitudeRadians));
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

bool loadHomeFile(Noctaris& n) {
  try {
    std::unique_ptr<InputFile> file = n.platform.files.openRead(n.settings.homeFileName);
    if (!file) return false;
    readHomeFileValues(n, *file);
    return true;
  } catch (const HomeFileUnreadable&) {
    return false;  // the file is closed as it goes out of scope
  }
}

}  // namespace noctaris
