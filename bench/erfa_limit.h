#pragma once
// The limit of the precise search's astrometry: ERFA's own catalogue-to-observed step.
#include <vector>

#include "catalog_bench_files.h"

namespace bench {

// Seconds for eraAtciqz + eraAtioq over every place (J2000 to observed, refraction included),
// with the frame of eraApco13 for 2000-01-01 12:00 UTC at latitude 0, longitude 0, made
// once before the loop as the search makes its own.
double erfaLoopSeconds(const std::vector<CataloguePlace>& places);

}  // namespace bench
