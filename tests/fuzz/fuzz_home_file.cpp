// The home file reader over any bytes. A file it takes gives a site whose degrees and
// minutes describe its radians, a background of 0, 4 or 8, and values that the writer puts
// back into a line the reader takes again to the very same values.
#include <cmath>
#include <cstdint>
#include <string>

#include "base/constants.h"
#include "fuzz_check.h"
#include "platform/screen_buffer.h"
#include "site/home_file.h"
#include "support/fake_platform.h"
#include "support/memory_input_file.h"

namespace {

using noctaris::HomeFileUnreadable;
using noctaris::testing::MemoryInputFile;

// The angle in degrees that the degrees and minutes stand for (the degrees with the sign, or
// the flag for "-0", the minutes the rest of the magnitude) is the angle of the radians. Only
// for angles a site can have, give or take many turns: far beyond, a float cannot hold the
// whole degrees, and the reader takes such a file without a range check.
void checkAngle(float radians, const noctaris::DegreesMinutes& split) {
  const float degrees = split.degrees, minutes = split.minutes;
  const bool negative = noctaris::isNegative(split);
  if (std::fabs(radians) > 1000) return;
  FUZZ_CHECK(minutes >= 0 && minutes <= 60, "minutes %.9g", minutes);
  FUZZ_CHECK(degrees == std::floor(degrees), "degrees %.9g not whole", degrees);
  FUZZ_CHECK(degrees == 0 || (degrees < 0) == negative, "degrees %.9g with the flag %d", degrees,
             int(negative));
  const double angle = double(noctaris::DEG_PER_RAD) * radians;
  const double magnitude = std::fabs(double(degrees)) + double(minutes) / 60;
  const double shown = negative ? -magnitude : magnitude;
  FUZZ_CHECK(std::fabs(angle - shown) <= 1e-6 * std::fmax(1.0, std::fabs(angle)),
             "%.9g rad is %.9g deg, shown as %.9g deg %.9g min", radians, angle, degrees, minutes);
}

bool readInto(noctaris::Noctaris& n, std::string_view bytes) {
  MemoryInputFile file{std::string(bytes)};
  try {
    noctaris::readHomeFileValues(n, file);
    return true;
  } catch (const HomeFileUnreadable&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static noctaris::testing::TestRig* rig = new noctaris::testing::TestRig();
  noctaris::Noctaris n(rig->platform);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!readInto(n, bytes)) return 0;

  const noctaris::ObserverSite& site = n.observerSite;
  FUZZ_CHECK(n.settings.backgroundColor == 0 || n.settings.backgroundColor == 4 ||
                 n.settings.backgroundColor == 8,
             "background %.9g", n.settings.backgroundColor);
  checkAngle(site.latitudeRadians, latitudeOf(site));
  checkAngle(site.longitudeRadians, longitudeOf(site));

  // Saved and read back, the settings stay as they were and the site and spare value move
  // by no more than their seventh digit; a second save writes what the first one wrote,
  // but for the rare value where floats lie further apart than that digit (near 1E+28),
  // which moves once to its neighbour and stays there.
  const std::string line = noctaris::homeFileLine(n);
  noctaris::Noctaris again(rig->platform);
  FUZZ_CHECK(readInto(again, line), "the written line \"%s\" does not read back", line.c_str());
  FUZZ_CHECK(again.settings.scopeType == n.settings.scopeType &&
                 again.settings.comPort == n.settings.comPort &&
                 again.settings.backgroundColor == n.settings.backgroundColor,
             "settings changed on the way through \"%s\"", line.c_str());
  const float before[] = {site.latitudeRadians, site.longitudeRadians, site.hoursBehindGmt,
                          n.settings.spareValue};
  const float after[] = {again.observerSite.latitudeRadians, again.observerSite.longitudeRadians,
                         again.observerSite.hoursBehindGmt, again.settings.spareValue};
  for (int i = 0; i < 4; ++i) {
    const double slack = std::fabs(double(before[i])) * 1.2e-6;
    FUZZ_CHECK(std::fabs(double(after[i]) - before[i]) <= slack, "value %d: %.9g came back as %.9g",
               i, before[i], after[i]);
  }
  const std::string second = noctaris::homeFileLine(again);
  noctaris::Noctaris third(rig->platform);
  FUZZ_CHECK(readInto(third, second), "\"%s\" does not read back", second.c_str());
  FUZZ_CHECK(noctaris::homeFileLine(third) == second, "\"%s\" read back writes \"%s\"",
             second.c_str(), noctaris::homeFileLine(third).c_str());
  return 0;
}
