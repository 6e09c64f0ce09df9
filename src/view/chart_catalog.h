#pragma once
// What the sky chart takes from the current catalogue: its stars and its deep-sky objects
// with a known magnitude, each with its place and the line it came from.
#include <string>
#include <vector>

#include "sky/apparent_place.h"
#include "state/noctaris.h"

namespace noctaris {

// Stars to this magnitude are read (the whole catalogue's); the chart shows fewer.
inline constexpr float CHART_FAINTEST_STAR = 6.5f;
// Deep-sky objects to this magnitude, shown zoomed.
inline constexpr float CHART_FAINTEST_DEEP_SKY = 10.0f;

struct ChartEntry {
  std::string name;  // the first name field without trailing blanks; empty for a star
                     // known only by a catalogue number (HD, HIP, HR)
  MeanPlace place;
  float magnitude = 0;
  bool star = false;  // the free text starts with "STAR"
  std::string line;   // for making it the current object
};

// The current catalogue's lines that the chart can show, in the file's order; empty when it
// cannot be read.
std::vector<ChartEntry> readChartEntries(Noctaris& n);

// Makes a catalogue line the current object, as "F" finds it.
void makeCatalogLineCurrent(Noctaris& n, const std::string& line);

}  // namespace noctaris
