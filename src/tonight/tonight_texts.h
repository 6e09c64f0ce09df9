#pragma once
// The texts of the tonight screens, made from one night's events: the first page's lines
// below the panel and the altitude chart's rows. Pure: a night in, CP437 lines out.
#include <string>
#include <vector>

#include "sky/night_events.h"

namespace noctaris {

// The first page, from row 13 down: the heading, the object's line (when there is an
// object), the Sun, twilight, the Moon, the dark hours with the object high (with an
// object) and the keys. objectName: as the panel shows it (cut to 8 characters).
std::vector<std::string> tonightLines(const Tonight& night, const std::string& objectName);

// The chart page's layout: one column per step from the first moment, sampled at the
// column's middle.
struct ChartSpan {
  double firstJd = 0;   // the start of the first column (a whole step of local time)
  double stepDays = 0;  // 10 or 15 minutes
  int columns = 0;      // at most CHART_COLUMNS
};
inline constexpr int CHART_COLUMNS = 75;  // screen columns 6 to 80
inline constexpr int CHART_FIRST_COLUMN = 6;
inline constexpr int CHART_TOP_ROW = 3;      // 90 degrees
inline constexpr int CHART_BOTTOM_ROW = 21;  // 0 degrees; 5 degrees a row

// From sunset to sunrise at 10 minutes a column, or 12 or 15 when that does not fit; a
// longer night is cut to the width around its middle, and one without sunset or sunrise
// is the 12 hours around local midnight.
ChartSpan chartSpanOf(const Tonight& night);

// All 25 rows of the chart page. nowJd: the clock's moment (Julian day, UT), marked when it
// falls in the chart; NaN for none.
std::vector<std::string> chartRows(const Tonight& night, const std::string& objectName,
                                   double nowJd);

// The screen column of a moment in the chart, 0 when it is outside.
int chartColumnOf(const ChartSpan& span, double jd);

}  // namespace noctaris
