#pragma once
// What the chart's tests set up alike: a rig with FULL.CAT and CONSTELL.TXT at a site and a
// fixed moment in the precise mode, on a braille screen, and a catalogue object made current.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "state/sky_model.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "view/chart_catalog.h"

namespace noctaris::testing {

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The site in single-precision radians (west positive), its zone, and the clock standing at
// the date and time.
inline void setChartRig(TestRig& rig, float latitudeRadians, float longitudeRadiansWest,
                        float hoursBehindGmt, const char* date, const char* time) {
  static const std::string catalogue = fileText(NOCTARIS_FULL_CAT);
  static const std::string constellations = fileText(NOCTARIS_DATA "/CONSTELL.TXT");
  rig.files.files["FULL.CAT"] = catalogue;
  rig.files.files["CONSTELL.TXT"] = constellations;
  setSiteRadians(rig.n.observerSite, latitudeRadians, longitudeRadiansWest);
  rig.n.observerSite.hoursBehindGmt = hoursBehindGmt;
  rig.n.ephemeris = EphemerisMode::Precise;  // the program's own default
  rig.n.skyClock.realTime = false;
  rig.n.skyClock.dateText = date;
  rig.n.skyClock.timeText = time;
  rig.n.settings.backgroundColor = 0;
  rig.screen.setShowsBraille(true);
  updateSky(rig.n);
}

// The catalogue line whose first name is the given one, made the current object.
inline void makeCurrent(TestRig& rig, const std::string& name) {
  std::istringstream in(rig.files.files["FULL.CAT"]);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 8, (name + "        ").substr(0, 8)) == 0) {
      makeCatalogLineCurrent(rig.n, line);
      updateSky(rig.n);
      return;
    }
  }
  FAIL() << name;
}

}  // namespace noctaris::testing
