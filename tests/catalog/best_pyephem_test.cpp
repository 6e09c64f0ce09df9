// The best-tonight ranking against PyEphem (tests/fixtures/pyephem_dark_hours.csv, written
// by tools/make_dark_hours_table.py): 12 random sites and nights from 1980 to 2099, 200
// objects of data/FULL.CAT each; the dark hours above 30 degrees within 2 minutes, the best
// altitude within 0.2 degree, and the first 20 of each night in PyEphem's order wherever
// their hours differ by more than 5 minutes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/best_ranking.h"

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

struct Reference {
  int lineNumber;
  double hours;
  double bestAltitude;  // NaN without hours
};
struct Night {
  double latitude, longitudeWest;
  int year, month, day, behind;
  std::vector<Reference> objects;
};

std::map<int, Night> readReference() {
  std::map<int, Night> nights;
  std::ifstream in(NOCTARIS_FIXTURES "/pyephem_dark_hours.csv");
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string field; std::getline(s, field, ',');) f.push_back(field);
    if (f.size() == 9) f.push_back("");
    Night& n = nights[std::stoi(f[0])];
    n = {std::stod(f[1]), std::stod(f[2]), std::stoi(f[3]), std::stoi(f[4]),
         std::stoi(f[5]), std::stoi(f[6]), n.objects};
    n.objects.push_back(
        {std::stoi(f[7]), std::stod(f[8]), f[9].empty() ? std::nan("") : std::stod(f[9])});
  }
  return nights;
}

std::vector<std::string> fullCatalog() {
  std::vector<std::string> lines;
  std::ifstream in(NOCTARIS_FULL_CAT);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

// Near a rounding edge of the half hours (x.25, x.75), two readings 2 minutes apart may
// round apart.
bool nearHalfHourEdge(double hours) {
  const double quarter = std::fmod(hours * 4, 2);
  return std::fabs(quarter - 1) < 4.0 / 60 * 4 / 2;
}

TEST(BestAgainstPyEphem, DarkHoursBestAltitudeAndOrder) {
  const std::map<int, Night> nights = readReference();
  ASSERT_EQ(nights.size(), 12u);
  const std::vector<std::string> catalog = fullCatalog();
  int compared = 0;
  for (const auto& [index, night] : nights) {
    SCOPED_TRACE(testing::Message() << "case " << index << " lat " << night.latitude << " "
                                    << night.year << "-" << night.month << "-" << night.day);
    const BestNight best =
        bestNightOf({night.latitude * kRadPerDeg, night.longitudeWest * kRadPerDeg},
                    nightContaining(night.year, night.month, night.day, 22, night.behind));
    const BestFilters filters;
    BestRanker ranker(best, filters, nullptr);
    for (const Reference& r : night.objects) ranker.add(catalog[r.lineNumber - 1]);
    const BestList list = ranker.finish();
    // The ranker's line numbers count the lines given to it: the objects in file order.
    std::map<long, const BestEntry*> byIndex;
    for (const BestEntry& e : list.entries) byIndex[e.lineNumber] = &e;
    if (best.darkness != Darkness::Astronomical) {
      for (const Reference& r : night.objects) EXPECT_EQ(r.hours, 0);
      continue;
    }
    std::map<long, const Reference*> reference;
    for (size_t i = 0; i < night.objects.size(); ++i) {
      const Reference& r = night.objects[i];
      reference[static_cast<long>(i + 1)] = &r;
      const auto found = byIndex.find(static_cast<long>(i + 1));
      const double hours = found == byIndex.end() ? 0 : found->second->darkHours;
      EXPECT_NEAR(hours, r.hours, 2.0 / 60) << "line " << r.lineNumber;
      if (r.hours > 1.0 / 60 && found != byIndex.end()) {
        EXPECT_NEAR(found->second->bestAltitude, r.bestAltitude, 0.2) << "line " << r.lineNumber;
        ++compared;
      }
    }
    // The first 20, with PyEphem's hours and altitudes in place of the list's.
    const size_t top = std::min<size_t>(20, list.entries.size());
    for (size_t i = 0; i < top; ++i) {
      for (size_t j = i + 1; j < top; ++j) {
        BestEntry a = list.entries[i], b = list.entries[j];
        const Reference &ra = *reference[a.lineNumber], &rb = *reference[b.lineNumber];
        if (std::fabs(ra.hours - rb.hours) <= 5.0 / 60) continue;
        if (nearHalfHourEdge(ra.hours) || nearHalfHourEdge(rb.hours)) continue;
        a.darkHours = static_cast<float>(ra.hours);
        b.darkHours = static_cast<float>(rb.hours);
        a.bestAltitude = static_cast<float>(ra.bestAltitude);
        b.bestAltitude = static_cast<float>(rb.bestAltitude);
        const bool tiedButForAltitude = halfHoursOf(a.darkHours) == halfHoursOf(b.darkHours) &&
                                        a.magnitude == b.magnitude &&
                                        std::fabs(a.bestAltitude - b.bestAltitude) < 0.4;
        if (tiedButForAltitude) continue;
        EXPECT_TRUE(rankedBefore(a, b)) << "lines " << ra.lineNumber << " " << rb.lineNumber;
      }
    }
  }
  EXPECT_GT(compared, 800);
}

}  // namespace
}  // namespace noctaris
