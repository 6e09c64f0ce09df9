#pragma once
// The elements file of comets and minor planets (ORBITS.TXT, or the file of --orbits): read
// once, at its first use, into a name index that keeps for each orbit only its line, its
// names and the two numbers a list of bright ones needs; an orbit's elements are read again
// from its line when it is chosen.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "sky/orbital_elements.h"

namespace noctaris {

// The file read when no other is named, in the current folder in any letter case.
inline constexpr const char* DEFAULT_ORBITS_FILE = "ORBITS.TXT";

// One orbit of the index. Names are kept upper case without blanks, as "F" compares them.
struct OrbitEntry {
  uint32_t line = 0;       // its line in the file, from 1
  uint32_t keyOffset = 0;  // its designation and then its name: a place in OrbitIndex::keys
  uint8_t designationLength = 0;
  uint8_t nameLength = 0;
  bool comet = false;
  float absoluteMagnitude = 0;   // H (minor planets) or g (comets); NaN when the line has none
  float perihelionDistance = 0;  // q, AU
};

struct OrbitIndex {
  bool read = false;         // the file was looked for (whether or not there was one)
  bool found = false;        // there was a file, and it was read to its end
  std::string path;          // the file's name as given
  std::string failure;       // why it could not be read: the system's reason; empty if none
  long skippedLines = 0;     // lines that are neither format, or out of range
  bool skippedSaid = false;  // the count was said at the first use
  // Both grow by blocks, never by copying the whole: the index's peak is its size.
  std::deque<OrbitEntry> entries;
  std::vector<std::string> keys;  // blocks of ORBIT_KEY_BLOCK bytes; a place is block and offset
};

// A key place: the block's number above its ORBIT_KEY_BITS low bits of offset.
inline constexpr int ORBIT_KEY_BITS = 20;
inline constexpr size_t ORBIT_KEY_BLOCK = size_t{1} << ORBIT_KEY_BITS;

// Called every ORBIT_PROGRESS_LINES lines of a read with the lines read so far.
inline constexpr long ORBIT_PROGRESS_LINES = 65536;
using OrbitProgress = std::function<void(long linesRead)>;

// readOrbitIndex
//   Reads the whole file into the index (whatever it held before is dropped): MPCORB.DAT's
//   header lines (those before its line of hyphens) and blank lines passed over, every
//   other line that is not an orbit counted in skippedLines.
//   Returned (function value): false when the file could not be opened or read to its end
//   (the index then holds nothing and failure says why, "" for no file)
bool readOrbitIndex(FileSystem& files, const std::string& path, OrbitIndex& index,
                    const OrbitProgress& progress = nullptr);

// The typed text as the index keeps names: upper case, blanks dropped.
std::string orbitKey(std::string_view typed);

// findOrbit
//   The orbit a typed name stands for: the first whose designation, name, or designation
//   and name as the MPC writes them ("12P/Pons-Brooks", "C/2023 A3 (Tsuchinshan-ATLAS)",
//   "(1) Ceres") is the text, blanks and case ignored; failing that the first whose name
//   begins with it (a designation only matches whole: "1" is not "12P"). None for an empty
//   text or no match.
std::optional<size_t> findOrbit(const OrbitIndex& index, std::string_view typed);

// The orbit's designation and name as the index keeps them.
std::string_view orbitDesignationKey(const OrbitIndex& index, const OrbitEntry& entry);
std::string_view orbitNameKey(const OrbitIndex& index, const OrbitEntry& entry);

// orbitElementsOf
//   The elements of the entries given, read again from their lines in one pass.
//   Returned (function value): one for each entry in the order given; none for an entry
//   whose line no longer holds that orbit (the file changed since it was read)
std::vector<std::optional<OrbitalElements>> orbitElementsOf(
    FileSystem& files, const OrbitIndex& index, const std::vector<size_t>& which,
    const OrbitProgress& progress = nullptr);

// orbitCouldBeBrighter
//   Whether the orbit could show brighter than the magnitude anywhere in its orbit, from q
//   and H (or g) alone: the phase only dims, r is at least q and Delta at least r - 1.017 AU
//   (the Earth's greatest distance from the Sun). An orbit without a magnitude never is.
bool orbitCouldBeBrighter(const OrbitEntry& entry, float magnitude);

}  // namespace noctaris
