#pragma once
// Where the sky chart's things stand, from the sky model: places of date as the panel's
// (the apparent place of the clock's moment in the precise mode, precession to the epoch of
// date in the basic mode), then apparent altitude and azimuth as the panel's (horizontalOf).
#include <optional>
#include <vector>

#include "chart/constellation_lines.h"
#include "sky/sky_projection.h"
#include "state/noctaris.h"
#include "view/chart_catalog.h"

namespace noctaris {

// A mean place's position of date for the sky clock.
SkyPosition positionOfDate(Noctaris& n, const MeanPlace& place);

// The apparent altitude and azimuth of a position of date for the site and the sky clock.
SkyDirection directionOf(const Noctaris& n, const SkyPosition& position);

// A body's (0 Sun .. 9 Pluto) position of date from the ephemeris in force.
SkyPosition bodyPosition(const Noctaris& n, int body);
// The basic model's, good to a degree or two and far quicker: where a body may be, before
// its place is worked out.
SkyPosition roughBodyPosition(const Noctaris& n, int body);

// A position of date as a unit vector (x toward 0 h, z toward the north pole), for a quick
// look at what can be near a point before its altitude and azimuth are worked out.
struct UnitVector {
  double x = 0, y = 0, z = 0;
  double dot(const UnitVector& o) const { return x * o.x + y * o.y + z * o.z; }
};
UnitVector unitVectorOf(const SkyPosition& position);
// The zenith's unit vector for the site and the sky clock.
UnitVector zenithVector(const Noctaris& n);

// The positions of date of the catalogue's entries and the constellation file's points,
// kept for a moment and made again when the sky clock has moved an hour or more from it
// (in an hour an apparent place moves by under 0.01"; a chart cell is a degree or more);
// and the bodies', made again a minute on, as the panel's place of a body.
class ChartPositions {
 public:
  void update(Noctaris& n, const std::vector<ChartEntry>& entries,
              const ConstellationLines& constellations);
  const std::vector<SkyPosition>& entries() const { return entries_; }
  const std::vector<UnitVector>& entryVectors() const { return vectors_; }
  const std::vector<std::vector<SkyPosition>>& lines() const { return lines_; }
  const std::vector<SkyPosition>& names() const { return names_; }
  // A body's position of date, computed the first time it is asked for in the minute.
  const SkyPosition& body(const Noctaris& n, int body);

 private:
  double moment_ = 0;  // Julian day (UT); 0 before the first update
  EphemerisMode mode_ = EphemerisMode::Precise;
  std::vector<SkyPosition> entries_;
  std::vector<UnitVector> vectors_;
  std::vector<std::vector<SkyPosition>> lines_;
  std::vector<SkyPosition> names_;
  double bodiesMoment_ = 0;
  std::vector<std::optional<SkyPosition>> bodies_;
};

}  // namespace noctaris
