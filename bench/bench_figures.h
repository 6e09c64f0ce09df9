#pragma once
// Figures of the benchmarks: the spread of repeated timings, ratios from pairs run in turn,
// and goals that are all reported before the program's exit status says whether any missed.
#include <string>
#include <vector>

namespace bench {

// The least, the median and the greatest of a set of samples.
struct Spread {
  double min = 0, median = 0, max = 0;
};
Spread spreadOf(std::vector<double> samples);

// Each sample's own ratio (a[i] / b[i]): pairs run one after the other, so that a load on the
// machine that changes slowly weighs on both members of a pair alike.
std::vector<double> pairRatios(const std::vector<double>& a, const std::vector<double>& b);

// "median 1.234 (min 1.100, max 1.500)" with the number of decimals given, each value scaled.
std::string spreadText(const Spread& s, int decimals, double scale = 1);

// Goals met or missed, printed as they are judged; allMet() at the end gives the exit status.
class Goals {
 public:
  // Prints "  goal: <what> ... met" or "MISSED".
  void judge(const std::string& what, bool met);
  bool allMet() const { return missed_ == 0; }
  int missed() const { return missed_; }

 private:
  int missed_ = 0;
};

}  // namespace bench
