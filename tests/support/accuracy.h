#pragma once
// Shared pieces of the accuracy tests: the bodies' names, a median-and-worst summary of
// errors with bounds to hold it to, and the committed PyEphem reference table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace noctaris::testing {

inline constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;

// Indexed by the program's body number.
inline const char* const BODY_NAMES[] = {"Sun",     "Mercury", "Venus",  "Moon",    "Mars",
                                         "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};

struct Errors {
  double median = 0, worst = 0;  // arcminutes
  int samples = 0;
};

inline Errors summarise(std::vector<double> errors) {
  Errors e;
  e.samples = static_cast<int>(errors.size());
  if (errors.empty()) return e;
  std::sort(errors.begin(), errors.end());
  e.median = errors[errors.size() / 2];
  e.worst = errors.back();
  return e;
}

struct Bound {
  double median, worst;  // arcminutes
};

struct BodyBounds {
  Bound from1950To2050, from1980To2199;
};

// Prints the figures (so a run shows what was measured) and holds them to the bound.
inline void expectWithin(const char* what, const char* span, const Errors& e, const Bound& b) {
  std::printf("%-8s %s  median %.3f'  worst %.3f'  (%d samples)\n", what, span, e.median, e.worst,
              e.samples);
  EXPECT_LT(e.median, b.median) << what << " " << span;
  EXPECT_LT(e.worst, b.worst) << what << " " << span;
}

// One row of tests/sky/pyephem_reference.csv (tools/make_pyephem_table.py).
struct PyEphemRow {
  int body;
  double jd;  // UT
  bool topocentric;
  double latitudeDegrees, longitudeWestDegrees, raHours, decDegrees;
};

inline std::vector<PyEphemRow> readPyEphemTable() {
  std::vector<PyEphemRow> rows;
  std::ifstream in(NOCTARIS_SKY_FIXTURES "/pyephem_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    PyEphemRow row{};
    std::istringstream fields(line);
    // Geocentric rows leave the two site fields empty: four numbers after the body.
    std::vector<double> values;
    double value;
    fields >> row.body;
    while (fields >> value) values.push_back(value);
    row.jd = values.at(0);
    row.topocentric = values.size() == 5;
    if (row.topocentric) {
      row.latitudeDegrees = values[1];
      row.longitudeWestDegrees = values[2];
    }
    row.raHours = values[values.size() - 2];
    row.decDegrees = values.back();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace noctaris::testing
