// The MPC's element lines. The input is one line (its bytes up to the first line end): the
// reader never reads past it, an orbit it accepts has its numbers in range and finite, and
// its place at the epoch and a year on is finite.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "sky/mpc_line.h"
#include "sky/two_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  const size_t end = line.find_first_of("\r\n");
  if (end != std::string_view::npos) line = line.substr(0, end);
  const noctaris::MpcLineReading r = noctaris::readMpcLine(line);
  if (r.kind != noctaris::MpcLineKind::Elements) return 0;
  const noctaris::OrbitalElements& e = r.elements;
  FUZZ_CHECK(e.eccentricity >= 0 && e.perihelionDistance > 0, "e %g, q %g accepted", e.eccentricity,
             e.perihelionDistance);
  FUZZ_CHECK(e.inclination >= 0 && e.inclination <= 180, "inclination %g", e.inclination);
  FUZZ_CHECK(!e.designation.empty(), "an orbit without a designation");
  const double start = noctaris::elementsReferenceMoment(e);
  FUZZ_CHECK(std::isfinite(start) && start != 0, "no moment of reference");
  // Orbits of any real body: their place is a number.
  const bool real = e.perihelionDistance > 1e-3 && e.perihelionDistance < 1e4 &&
                    e.eccentricity < 10 && (e.eccentricity < 0.999 || e.meanMotion == 0);
  if (!real) return 0;
  for (double days : {0.0, 365.25}) {
    const noctaris::HeliocentricPosition p = noctaris::heliocentricPositionAt(e, start + days);
    FUZZ_CHECK(std::isfinite(p.distance) && p.distance >= e.perihelionDistance * (1 - 1e-9),
               "distance %.17g for e %.17g q %.17g", p.distance, e.eccentricity,
               e.perihelionDistance);
  }
  return 0;
}
