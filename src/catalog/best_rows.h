#pragma once
// The rows of the best-tonight list, in fixed columns (from 1): the first name 1-8, the
// type 10-25, the magnitude 27-31, the dark hours 33-37 ("3.5H"), the best moment's local
// time 39-43 ("HH:MM") and altitude 45-47, the Moon's distance then 49-52, the other names
// (or a body's rise and set) 54-78; column 80 marks the chosen row. Pure: the list in, CP437
// texts out.
#include <string>

#include "catalog/best_ranking.h"

namespace noctaris {

inline constexpr int BEST_MARK_COLUMN = 80;

// The heading row above the list.
std::string bestHeadingRow();
// A catalogue object's row.
std::string bestEntryRow(const BestList& list, const BestEntry& e, double hoursBehindGmt);
// The Moon's or a planet's row, with its rise and set (the Moon's lit part too).
std::string bestBodyRow(const BestList& list, const BestBody& b, double hoursBehindGmt);
// The Sun's row: sunset, the dark stretch (or the nautical one) and sunrise.
std::string bestSunRow(const BestNight& night, double hoursBehindGmt);
// The first row: the filters in force, what darkness is used, and the place in the list
// (row number and count), or "NO DARK HOURS TONIGHT".
std::string bestFirstRow(const BestNight& night, const BestFilters& filters, bool horizon,
                         size_t marked, size_t count);
// The first row while the catalogue is read: the lines so far.
std::string bestProgressRow(long lines);

}  // namespace noctaris
