#pragma once
// The catalogues the search benchmark reads: generated lines in the catalogue's columns, or
// the lines of data/FULL.CAT copied over and over.
#include <filesystem>
#include <vector>

namespace bench {

// A place as a catalogue line holds it: right ascension in hours, declination in degrees (J2000).
struct CataloguePlace {
  double raHours = 0, decDegrees = 0;
};

// A new folder under the system's temporary folder.
std::filesystem::path makeBenchFolder();

// Lines of 100 characters: names in three fields, position, free text, magnitude, epoch. No
// name starts with NOSUCH, many start with its first letter; no declination lies within 1.5
// degrees of the equator, so that from latitude 0 nothing stands at 89 degrees or higher.
void generateCatalogue(const std::filesystem::path& file, long lines);

// Lines of the same kind whose places all stand below the horizon of latitude 0 at the
// sidereal time given: right ascension 10 to 14 hours from it, declination -85 to 85. Gives
// the places written, as the lines read back.
std::vector<CataloguePlace> generateBelowHorizonCatalogue(const std::filesystem::path& file,
                                                          long lines, double siderealHours);

// data/FULL.CAT's lines, copies times over, into the file; lines: how many in all.
bool copyFullCatalogue(const std::filesystem::path& file, int copies, long& lines);

// Reads the file once, so that the runs that follow find it in the page cache.
void warmPageCache(const std::filesystem::path& file);

}  // namespace bench
