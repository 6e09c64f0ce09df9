#pragma once
// One search in a process of its own, on an in-memory screen with typed answers and a clock
// that stands at 01-01-2000 12:00:00 (GMT, longitude 0).
#include <string>

namespace bench {

// option: --find ("F" NOSUCH), --zenith ("M" * above 89, basic, latitude 0), --below ("M" *
// above 0, precise, latitude 0), --full-basic and --full-precise ("M" * above 89, latitude
// 50); the search reads FULL.CAT in the folder. Prints the seconds from the Enter that ends
// the answers to the closing message, and this process's VmHWM in kilobytes, read after the
// search. Exit status 0 when the search ended with its not-found message.
int runSearchChild(const std::string& option, const std::string& folder);

// The local sidereal time (hours) that the searches run at.
double searchChildSiderealHours();

}  // namespace bench
