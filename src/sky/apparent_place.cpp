#include "sky/apparent_place.h"

#include <erfam.h>

#include <cmath>

#include "sky/precise_ephemeris.h"

namespace noctaris {
namespace {

constexpr double kRadPerHour = ERFA_D2PI / 24;
constexpr double kModifiedJulianZero = 2400000.5;

// The precession matrix from the mean equator and equinox of J2000 to those of the Julian
// epoch: IAU 2006 precession-bias of the epoch, with the bias of J2000 taken out so that
// 2000 is the identity.
void precessionFromJ2000(double epoch, double matrix[3][3]) {
  double atEpoch[3][3], atJ2000[3][3], fromIcrs[3][3];
  double d1, d2;
  eraEpj2jd(epoch, &d1, &d2);
  eraPmat06(d1, d2, atEpoch);
  eraPmat06(ERFA_DJ00, 0, atJ2000);
  eraTr(atJ2000, fromIcrs);
  eraRxr(atEpoch, fromIcrs, matrix);
}

// The J2000 direction of a mean place of any epoch.
void j2000Vector(const MeanPlace& place, double vector[3]) {
  eraS2c(place.raHours * kRadPerHour, place.decDegrees * ERFA_DD2R, vector);
  if (place.epoch == 2000) return;
  double matrix[3][3], back[3][3];
  precessionFromJ2000(place.epoch, matrix);
  eraTr(matrix, back);
  eraRxp(back, vector, vector);
}

// eraAnp, the same bits: an angle within a turn of the range is moved by at most one turn,
// which fmod does exactly; only others need fmod itself.
double normalAngle(double a) {
  if (a >= 0 && a < ERFA_D2PI) return a;
  if (a < 0 && a > -ERFA_D2PI) return a + ERFA_D2PI;
  return eraAnp(a);
}

}  // namespace

ApparentFrame apparentFrameAt(double julianDayUt) {
  ApparentFrame frame;
  frame.julianDayUt = julianDayUt;
  const double tt = julianDayUt - kModifiedJulianZero + deltaTSeconds(julianDayUt) / ERFA_DAYSEC;
  eraApci13(kModifiedJulianZero, tt, &frame.astrom, &frame.equationOfOrigins);
  return frame;
}

ApparentPlace apparentPlaceOf(const ApparentFrame& frame, const MeanPlace& place) {
  double ra, dec;
  if (place.epoch == 2000) {
    ra = place.raHours * kRadPerHour;
    dec = place.decDegrees * ERFA_DD2R;
  } else {
    double vector[3];
    j2000Vector(place, vector);
    eraC2s(vector, &ra, &dec);
  }
  double ri, di;
  eraAtciqz(ra, dec, const_cast<eraASTROM*>(&frame.astrom), &ri, &di);
  // The CIRS right ascension counts from the origin of date; less the equation of the
  // origins it counts from the true equinox.
  const double raHours = normalAngle(ri - frame.equationOfOrigins) / kRadPerHour;
  return {raHours >= 24 ? 0 : raHours, di / ERFA_DD2R};
}

MeanPlace meanPlaceOfApparent(const ApparentFrame& frame, const ApparentPlace& place) {
  const double ri = place.raHours * kRadPerHour + frame.equationOfOrigins;
  double rc, dc;
  eraAticq(ri, place.decDegrees * ERFA_DD2R, const_cast<eraASTROM*>(&frame.astrom), &rc, &dc);
  const double raHours = eraAnp(rc) / kRadPerHour;
  return {raHours >= 24 ? 0 : raHours, dc / ERFA_DD2R, 2000};
}

MeanPlace meanPlaceAt(const MeanPlace& place, double toEpoch) {
  double vector[3];
  j2000Vector(place, vector);
  if (toEpoch != 2000) {
    double matrix[3][3];
    precessionFromJ2000(toEpoch, matrix);
    eraRxp(matrix, vector, vector);
  }
  double ra, dec;
  eraC2s(vector, &ra, &dec);
  const double raHours = eraAnp(ra) / kRadPerHour;
  return {raHours >= 24 ? 0 : raHours, dec / ERFA_DD2R, toEpoch};
}

}  // namespace noctaris
