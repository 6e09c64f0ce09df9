// The catalogue record reader over any line, and the writer's round trip: a record written
// by formatCatalogRecord reads back to the same names, and to the same position and
// magnitude within what the written number fields can hold.
//
// Input: 16 bytes that make an object (names, position, magnitude, kind, epoch), then a
// source line for a catalogue object, which is also read as a record on its own.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "catalog/catalog_record.h"
#include "fuzz_check.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"

namespace {

using noctaris::CurrentObject;
using noctaris::EphemerisMode;
using noctaris::Noctaris;
using noctaris::ObjectKind;

// The last place of a number as written in a field: 10 to the minus its decimals.
double lastPlace(std::string_view field) {
  const size_t point = field.find('.');
  if (point == std::string_view::npos) return 1;
  size_t decimals = 0;
  while (point + 1 + decimals < field.size() && field[point + 1 + decimals] >= '0' &&
         field[point + 1 + decimals] <= '9') {
    ++decimals;
  }
  return std::pow(10.0, -static_cast<double>(decimals));
}

double declinationOf(const CurrentObject& o) {
  const double minutes = double(o.position.decMinutes) / 60;
  return (o.position.decDegrees < 0 || o.position.decSign < 0) ? o.position.decDegrees - minutes
                                                               : o.position.decDegrees + minutes;
}

std::string nameFrom(const uint8_t* bytes, size_t length) {
  std::string name;
  for (size_t i = 0; i < length; ++i) name += static_cast<char>(' ' + bytes[i] % 64);
  return name;
}

void checkSoundAfterReading(const Noctaris& n) {
  const CurrentObject& o = n.currentObject;
  FUZZ_CHECK(o.position.decSign == 1 || o.position.decSign == -1, "declination sign %g",
             o.position.decSign);
  FUZZ_CHECK(o.bodyNumber == 99 && o.kind == ObjectKind::None, "kind or body number set");
  FUZZ_CHECK(o.name1.size() <= 8 && o.name2.size() <= 8 && o.name3.size() <= 8, "long name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static noctaris::testing::TestRig* rig = new noctaris::testing::TestRig();
  if (size < 16) return 0;
  const std::string source(reinterpret_cast<const char*>(data) + 16, size - 16);

  // Any line reads without harm, and writes back keeping its free text and what lies past
  // column 100.
  {
    Noctaris n(rig->platform);
    n.ephemeris = EphemerisMode::Basic;  // the line's own numbers, precessed between epochs
    n.skyClock.epochOfDate = 2000;
    noctaris::loadCatalogRecord(n, source);
    checkSoundAfterReading(n);
    n.currentObject.kind = ObjectKind::Catalog;
    const std::string written = noctaris::formatCatalogRecord(n);
    FUZZ_CHECK(written.size() >= 96, "a line of %zu characters", written.size());
    if (source.size() > 52) {
      const std::string freeText = source.substr(52, 36);
      FUZZ_CHECK(written.compare(52, freeText.size(), freeText) == 0, "free text changed");
    }
    if (source.size() > 100) {
      FUZZ_CHECK(written.size() == source.size() &&
                     written.compare(100, std::string::npos, source, 100) == 0,
                 "columns past 100 changed");
    }
  }

  // The precise mode, the default, reads any line without harm too: huge or missing
  // numbers give no place, never a crash.
  {
    Noctaris n(rig->platform);
    n.skyClock.dateText = "06-15-2026";
    n.skyClock.timeText = "21:00:00";
    noctaris::updateClock(n);
    noctaris::loadCatalogRecord(n, source);
    checkSoundAfterReading(n);
    noctaris::updateAltAz(n);
  }

  // The round trip of an object as "A" writes it.
  Noctaris n(rig->platform);
  n.ephemeris = EphemerisMode::Basic;
  const float epochs[] = {0, 2000, 1950};
  n.settings.catalogEpoch = epochs[data[0] % 3];
  const float epoch = n.settings.catalogEpoch == 0 ? 2000 : n.settings.catalogEpoch;
  n.skyClock.epochOfDate = epoch;  // the position stands at the catalogue's epoch already
  CurrentObject& o = n.currentObject;
  const bool fromCatalog = data[1] & 1;
  o.kind = fromCatalog ? ObjectKind::Catalog : ObjectKind::Typed;
  o.sourceLine = fromCatalog ? source : std::string();
  o.name1 = nameFrom(data + 2, data[1] % 11);
  o.name2 = nameFrom(data + 2, (data[1] >> 4) % 9);
  o.name3 = nameFrom(data + 3, data[2] % 12);
  uint16_t raw[4];
  std::memcpy(raw, data + 8, sizeof raw);
  o.position.raHours = raw[0] % 24;
  o.position.raMinutes = static_cast<float>(raw[1] % 60000) / 1000;
  o.position.decDegrees = static_cast<float>(static_cast<int>(raw[2] % 179) - 89);
  o.position.decMinutes = static_cast<float>(raw[3] % 60000) / 1000;
  o.position.decSign = (o.position.decDegrees == 0 && (data[1] & 2)) ? -1 : 1;
  o.magnitude = static_cast<float>(static_cast<int>(data[6] | data[7] << 8) - 32768) / 1000;
  const double rightAscension = o.position.raHours + double(o.position.raMinutes) / 60;
  const double declination = declinationOf(o);
  const std::string names[3] = {o.name1, o.name2, o.name3};

  const std::string line = noctaris::formatCatalogRecord(n);
  const float magnitude = o.magnitude;  // cut to hundredths by the writer

  Noctaris back(rig->platform);
  back.ephemeris = EphemerisMode::Basic;
  back.skyClock.epochOfDate = epoch;
  noctaris::loadCatalogRecord(back, line);
  const CurrentObject& b = back.currentObject;
  FUZZ_CHECK(back.settings.catalogEpoch == epoch, "written at %g, read at %g", epoch,
             back.settings.catalogEpoch);
  const std::string* readNames[3] = {&b.name1, &b.name2, &b.name3};
  for (int i = 0; i < 3; ++i) {
    const size_t kept = std::min<size_t>(8, names[i].size());
    FUZZ_CHECK(readNames[i]->compare(0, kept, names[i], 0, kept) == 0,
               "name %d \"%s\" read back as \"%s\"", i + 1, names[i].c_str(),
               readNames[i]->c_str());
  }
  const double raBack = b.position.raHours + double(b.position.raMinutes) / 60;
  const double raPlace = lastPlace(std::string_view(line).substr(24, 13));
  FUZZ_CHECK(std::fabs(raBack - rightAscension) <= raPlace + 1e-5,
             "right ascension %.9g h written as \"%s\", read back as %.9g", rightAscension,
             line.substr(24, 13).c_str(), raBack);
  const double decBack = declinationOf(b);
  const double decPlace = lastPlace(std::string_view(line).substr(38, 14));
  FUZZ_CHECK(std::fabs(decBack - declination) <= decPlace + 1e-5,
             "declination %.9g written as \"%s\", read back as %.9g", declination,
             line.substr(38, 14).c_str(), decBack);
  const double magPlace = lastPlace(std::string_view(line).substr(88, 8));
  FUZZ_CHECK(std::fabs(double(b.magnitude) - magnitude) <= magPlace + 1e-6,
             "magnitude %.9g written as \"%s\", read back as %.9g", magnitude,
             line.substr(88, 8).c_str(), b.magnitude);
  return 0;
}
