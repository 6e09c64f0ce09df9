#pragma once
// The constellation file (CONSTELL.TXT, installed beside FULL.CAT): the lines between the
// stars of each constellation and where its name goes, J2000. Lines starting with "#" and
// blank lines are comments; the others, fields separated by blanks:
//   L ABR RA DEC RA DEC ...  one line through two or more stars: right ascension in decimal
//                            hours, declination in decimal degrees
//   N ABR RA DEC NAME        where the constellation's name is centred; NAME upper case, may
//                            hold blanks
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "sky/apparent_place.h"

namespace noctaris {

inline constexpr const char* CONSTELLATION_FILE = "CONSTELL.TXT";

struct ConstellationName {
  std::string abbreviation;  // "UMA"
  std::string name;          // "URSA MAJOR"
  MeanPlace at;
};

struct ConstellationLines {
  std::vector<std::vector<MeanPlace>> lines;
  std::vector<ConstellationName> names;
};

// The file's text read; a line that is not of either form is skipped.
ConstellationLines parseConstellationLines(std::string_view text);

// The file of the current folder (in any letter case), else the installed one; empty when
// there is neither.
ConstellationLines loadConstellationLines(FileSystem& files);

}  // namespace noctaris
