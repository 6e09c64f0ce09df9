/*
 * Reduces repeated measurements to their least, median and greatest, puts them into text, and
 * counts missed goals so that a run can go on to its end.
 */
#include "bench_figures.h"

#include <algorithm>
#include <cstdio>

namespace bench {

Spread spreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  // An even count has no middle sample, so the two around the centre are averaged: 1, 2, 4, 9
  // gives 3.
  const double median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  return {samples.front(), median, samples.back()};
}

std::vector<double> pairRatios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  // Stops at the shorter list, since a surplus sample has no partner.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
  return ratios;
}

std::string spreadText(const Spread& s, int decimals, double scale) {
  char text[128];
  std::snprintf(text, sizeof text, "median %.*f (min %.*f, max %.*f)", decimals, s.median * scale,
                decimals, s.min * scale, decimals, s.max * scale);
  return text;
}

void Goals::judge(const std::string& what, bool met) {
  std::printf("  goal: %s ... %s\n", what.c_str(), met ? "met" : "MISSED");
  std::fflush(stdout);
  if (!met) ++missed_;
}

}  // namespace bench
