/*
 * Lists the orbits brighter than a limit in two stages: a test on the index entry alone picks
 * candidates, and only those have their elements read, their place computed and their magnitude at
 * the moment compared.
 */
#include "state/bright_orbits.h"

#include <algorithm>

#include "sky/precise_ephemeris.h"

namespace noctaris {

std::vector<BrightOrbit> orbitsBrighterThan(FileSystem& files, const OrbitIndex& index,
                                            float magnitude, const ApparentFrame& frame,
                                            double latitude, double longitudeWest) {
  std::vector<size_t> candidates;
  for (size_t i = 0; i < index.entries.size(); ++i)
    if (orbitCouldBeBrighter(index.entries[i], magnitude)) candidates.push_back(i);
  // elements[i] belongs to candidates[i]: the loop below relies on that pairing and skips a slot
  // that holds no elements.
  const auto elements = orbitElementsOf(files, index, candidates);
  const double momentTt = frame.julianDayUt + deltaTSeconds(frame.julianDayUt) / 86400;
  // The Earth and the site once for them all.
  const MinorBodyViewpoint from = minorBodyViewpoint(frame, latitude, longitudeWest);
  std::vector<BrightOrbit> bright;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!elements[i]) continue;
    const MinorBodyPlace p = minorBodyPlace(*elements[i], frame, from);
    // Written as a negated "less than" so that a NaN magnitude is dropped too, along with one
    // equal to the limit.
    if (!p.valid || !p.hasMagnitude || !(p.magnitude < magnitude)) continue;
    bright.push_back({candidates[i], elements[i]->designation, elements[i]->name, *elements[i], p,
                      momentTt - elementsReferenceMoment(*elements[i])});
  }
  // Stable, so orbits of equal magnitude stay in index order.
  std::stable_sort(bright.begin(), bright.end(), [](const BrightOrbit& a, const BrightOrbit& b) {
    return a.place.magnitude < b.place.magnitude;
  });
  return bright;
}

}  // namespace noctaris
