/*
 * Times ERFA's transformation over a list of places, one at a time, to give the rate that the
 * precise search is measured against.
 */
#include "erfa_limit.h"

#include <erfa.h>
#include <erfam.h>

#include <chrono>

namespace bench {

double erfaLoopSeconds(const std::vector<CataloguePlace>& places) {
  double utc1 = 0, utc2 = 0, eo = 0;
  eraDtf2d("UTC", 2000, 1, 1, 12, 0, 0, &utc1, &utc2);
  eraASTROM astrom{};
  eraApco13(utc1, utc2, 0, 0, 0, 0, 0, 0, 1013.25, 10, 0.5, 0.55, &astrom, &eo);
  const double radPerHour = ERFA_D2PI / 24;
  // The sum of the zenith distances ends up in a volatile, so the compiler cannot drop the loop as
  // work whose results nobody uses.
  volatile double sink = 0;
  const auto start = std::chrono::steady_clock::now();
  double sum = 0;
  for (const CataloguePlace& p : places) {
    double ri, di, aob, zob, hob, dob, rob;
    eraAtciqz(p.raHours * radPerHour, p.decDegrees * ERFA_DD2R, &astrom, &ri, &di);
    eraAtioq(ri, di, &astrom, &aob, &zob, &hob, &dob, &rob);
    sum += zob;
  }
  sink = sum;
  (void)sink;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
