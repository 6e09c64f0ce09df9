// The default mode against PyEphem (tests/fixtures/pyephem_apparent_places.csv, written by
// tools/make_apparent_table.py): catalogue stars taken from FULL.CAT, positions typed with
// "S" and every solar-system body, at six sites in all four quadrants, 1950 to 2099. The
// place of date within 1'; above 10 degrees the altitude and the azimuth (along the
// horizon) within 1.5'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "place_entry/manual_entry.h"
#include "shell/command_line.h"
#include "site/home_file.h"
#include "state/sky_update.h"
#include "support/accuracy.h"
#include "support/fake_platform.h"
#include "support/memory_input_file.h"

namespace noctaris {
namespace {

using testing::RAD_PER_DEG;

struct Row {
  std::string kind, name;
  double sourceRa = 0, sourceDec = 0, sourceEpoch = 0;
  std::string date, time;
  double latitude = 0, longitudeWest = 0;
  double ra = 0, dec = 0, altitude = 0, azimuth = 0;
};

std::vector<Row> readRows() {
  std::vector<Row> rows;
  std::ifstream in(NOCTARIS_FIXTURES "/pyephem_apparent_places.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    auto number = [&](size_t i) { return f.at(i).empty() ? 0.0 : std::stod(f.at(i)); };
    Row r;
    r.kind = f.at(0);
    r.name = f.at(1);
    r.sourceRa = number(2), r.sourceDec = number(3), r.sourceEpoch = number(4);
    r.date = f.at(5), r.time = f.at(6);
    r.latitude = number(7), r.longitudeWest = number(8);
    r.ra = number(9), r.dec = number(10), r.altitude = number(11), r.azimuth = number(12);
    rows.push_back(r);
  }
  return rows;
}

// The FULL.CAT line of each first name (the first one that has it).
std::map<std::string, std::string> catalogueLines() {
  std::map<std::string, std::string> lines;
  std::ifstream in(NOCTARIS_FULL_CAT, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name = line.substr(0, 8);
    name.erase(name.find_last_not_of(' ') + 1);
    lines.emplace(name, line);
  }
  return lines;
}

// Angle between two directions, arcminutes.
double separation(double ra1Hours, double dec1, double ra2Hours, double dec2) {
  const double a1 = ra1Hours * 15 * RAD_PER_DEG, a2 = ra2Hours * 15 * RAD_PER_DEG;
  const double d1 = dec1 * RAD_PER_DEG, d2 = dec2 * RAD_PER_DEG;
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
  return std::acos(std::clamp(c, -1.0, 1.0)) / RAD_PER_DEG * 60;
}

// The site as a home file gives it (radians), so that its degrees and minutes come out as
// the program derives them; 0 hours behind GMT, so the clock's texts are UTC.
void placeSite(Noctaris& n, double latitude, double longitudeWest) {
  char line[128];
  std::snprintf(line, sizeof line, "%.9g %.9g 0 4 0 0 0\r\n", latitude * RAD_PER_DEG,
                longitudeWest * RAD_PER_DEG);
  testing::MemoryInputFile file(line);
  readHomeFileValues(n, file);
}

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Types the position with "S": whole hours and decimal minutes, the degrees as text (its
// sign from the text) and decimal minutes, and the epoch.
void typePosition(testing::TestRig& rig, const Row& r) {
  const double hours = std::floor(r.sourceRa);
  const double magnitude = std::fabs(r.sourceDec);
  const double degrees = std::floor(magnitude);
  rig.keys.typeLine(fixed(hours, 0));
  rig.keys.typeLine(fixed((r.sourceRa - hours) * 60, 6));
  rig.keys.typeLine((r.sourceDec < 0 ? "-" : "") + fixed(degrees, 0));
  rig.keys.typeLine(fixed((magnitude - degrees) * 60, 6));
  rig.keys.typeLine(r.name);
  rig.keys.typeLine(fixed(r.sourceEpoch, 0));
  specifyObject(rig.n);
}

struct Worst {
  double place = 0, altitude = 0, azimuth = 0;
  int rows = 0, horizonRows = 0;
};

TEST(DefaultMode, PlacesAndAltitudesAgreeWithPyEphemFor1950To2099) {
  const std::vector<Row> rows = readRows();
  ASSERT_GT(rows.size(), 1400u);
  const std::map<std::string, std::string> lines = catalogueLines();
  std::map<std::string, Worst> worst;  // by kind, and by body name
  for (const Row& r : rows) {
    testing::TestRig rig;
    Noctaris& n = rig.n;
    n.ephemeris = CommandLine{}.ephemeris;  // the mode a user gets without asking
    placeSite(n, r.latitude, r.longitudeWest);
    n.skyClock.realTime = false;
    n.skyClock.dateText = r.date;
    n.skyClock.timeText = r.time;
    updateClock(n);
    std::string key = r.kind;
    if (r.kind == "catalog") {
      ASSERT_TRUE(lines.count(r.name)) << r.name;
      loadCatalogRecord(n, lines.at(r.name));
      n.currentObject.kind = ObjectKind::Catalog;
    } else if (r.kind == "typed") {
      typePosition(rig, r);
    } else {
      const int body = std::stoi(r.name);
      key = testing::BODY_NAMES[body];
      n.currentObject.kind = ObjectKind::SolarSystem;
      n.currentObject.bodyNumber = static_cast<float>(body);
      computeSolarSystemBody(n);
    }
    updateSky(n);
    const CurrentObject& o = n.currentObject;
    const std::string where = r.kind + " " + r.name + " " + r.date + " " + r.time + " at " +
                              fixed(r.latitude, 4) + " " + fixed(r.longitudeWest, 4);
    const double place =
        separation(decimalRightAscension(o.position), decimalDeclination(o.position), r.ra, r.dec);
    EXPECT_LT(place, 1.0) << where;
    for (const std::string& k : {key, std::string("all")}) {
      Worst& w = worst[k];
      w.place = std::max(w.place, place);
      ++w.rows;
    }
    if (r.altitude <= 10) continue;
    const double altitude = std::fabs(o.altitude - r.altitude) * 60;
    double azimuth = std::fabs(o.azimuthDegrees - r.azimuth);
    azimuth = std::min(azimuth, 360 - azimuth) * 60 * std::cos(r.altitude * RAD_PER_DEG);
    EXPECT_LT(altitude, 1.5) << where;
    EXPECT_LT(azimuth, 1.5) << where;
    for (const std::string& k : {key, std::string("all")}) {
      Worst& w = worst[k];
      w.altitude = std::max(w.altitude, altitude);
      w.azimuth = std::max(w.azimuth, azimuth);
      ++w.horizonRows;
    }
  }
  for (const auto& [name, w] : worst) {
    std::printf(
        "%-8s place worst %.3f' (%d rows); above 10 deg: altitude %.3f', azimuth %.3f'"
        " (%d rows)\n",
        name.c_str(), w.place, w.rows, w.altitude, w.azimuth, w.horizonRows);
  }
}

}  // namespace
}  // namespace noctaris
