#pragma once
// Made-up minor planets in MPCORB.DAT's columns, for the benches of the elements file: main
// belt orbits (a 2.1 to 3.5 AU, e under 0.3) with H from 10 to 19, numbered from 1.
#include <string>

namespace noctaris {

// One line of n's orbit, named "(n) Genn".
std::string generatedMpcorbLine(long n);

// A file of the lines 1 to count, CR LF ended.
void writeGeneratedMpcorb(const std::string& path, long count);

}  // namespace noctaris
