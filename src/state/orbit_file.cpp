/*
 * Reads the elements file into an index of packed names and finds orbits by typed name.
 * readOrbitIndex fills the entries and key blocks line by line, findOrbit brings typed text to the
 * same key form and returns a position in the entries, and orbitElementsOf takes such positions
 * and opens the file again for the full elements. An entry holds an offset into the key blocks, so
 * it has meaning only with the index it came from.
 */
#include "state/orbit_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sky/mpc_line.h"

namespace noctaris {
namespace {

// The Earth's greatest distance from the Sun, AU.
constexpr double EARTH_APHELION = 1.017;
// How far into a file MPCORB.DAT's header may reach: a line of hyphens after this ends no
// header, and the lines before it have been counted as they came.
constexpr uint32_t HEADER_LINES_AT_MOST = 100;

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

void appendKey(std::string& keys, std::string_view text) {
  for (char c : text)
    if (c != ' ') keys += upper(c);
}

// Adds the orbit of a line to the index; a designation or name longer than 255 is cut there.
void addEntry(OrbitIndex& index, const OrbitalElements& e, uint32_t line) {
  std::string designation = orbitKey(e.designation), name = orbitKey(e.name);
  designation.resize(std::min<size_t>(designation.size(), 255));
  name.resize(std::min<size_t>(name.size(), 255));
  const size_t length = designation.size() + name.size();
  // A new block is begun when the two keys together would not fit, so an entry's text never runs
  // across two blocks and one view can cover it.
  if (index.keys.empty() || index.keys.back().size() + length > ORBIT_KEY_BLOCK) {
    index.keys.emplace_back();
    index.keys.back().reserve(ORBIT_KEY_BLOCK);
  }
  OrbitEntry entry;
  entry.line = line;
  // The offset is taken before the keys are appended. With three blocks, the last holding 100
  // bytes, it is 2 << 20 | 100 = 2097252. The upper 12 bits leave room for 4096 blocks.
  entry.keyOffset =
      static_cast<uint32_t>((index.keys.size() - 1) << ORBIT_KEY_BITS | index.keys.back().size());
  entry.designationLength = static_cast<uint8_t>(designation.size());
  entry.nameLength = static_cast<uint8_t>(name.size());
  entry.comet = e.format == OrbitFormat::Comet;
  entry.absoluteMagnitude = e.hasMagnitude ? static_cast<float>(e.absoluteMagnitude)
                                           : std::numeric_limits<float>::quiet_NaN();
  entry.perihelionDistance = static_cast<float>(e.perihelionDistance);
  index.keys.back() += designation;
  index.keys.back() += name;
  index.entries.push_back(entry);
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && text.substr(0, start.size()) == start;
}

// The designation and name as one text, the way the MPC joins them: "(1)CERES",
// "12P/PONS-BROOKS", "C/2023A3(TSUCHINSHAN-ATLAS)".
std::string wholeKey(std::string_view designation, std::string_view name, bool comet) {
  std::string whole(designation);
  if (name.empty()) return whole;
  if (!comet) return whole + std::string(name);
  if (!designation.empty() && designation.find('/') != std::string_view::npos)
    return whole + "(" + std::string(name) + ")";
  return whole + "/" + std::string(name);
}

}  // namespace

std::string orbitKey(std::string_view typed) {
  std::string key;
  appendKey(key, typed);
  return key;
}

namespace {

std::string_view keysAt(const OrbitIndex& index, const OrbitEntry& entry) {
  // Undoes the packing of addEntry: 2097252 gives block 2, offset 100. The view runs on to the end
  // of the block, so the callers cut it to the entry's lengths.
  const std::string& block = index.keys[entry.keyOffset >> ORBIT_KEY_BITS];
  return std::string_view(block).substr(entry.keyOffset & (ORBIT_KEY_BLOCK - 1));
}

}  // namespace

// The view points into index.keys and must not be used after the index is read anew.
std::string_view orbitDesignationKey(const OrbitIndex& index, const OrbitEntry& entry) {
  return keysAt(index, entry).substr(0, entry.designationLength);
}

std::string_view orbitNameKey(const OrbitIndex& index, const OrbitEntry& entry) {
  return keysAt(index, entry).substr(entry.designationLength, entry.nameLength);
}

bool readOrbitIndex(FileSystem& files, const std::string& path, OrbitIndex& index,
                    const OrbitProgress& progress) {
  // The path must not be a reference to index.path, which this line empties.
  index = OrbitIndex{};
  // Set before the file is opened, so that a failed attempt counts as read too and
  // ensureOrbitsRead does not repeat it.
  index.read = true;
  index.path = path;
  std::unique_ptr<InputFile> in = files.openReadPath(files.resolvePath(path));
  if (!in) {
    index.failure = files.whyUnreadable(path);
    return false;
  }
  uint32_t lineNumber = 0;
  long skippedBeforeHeaderEnd = 0;
  std::string_view line;
  while (in->readLineView(line)) {
    // Header and blank lines are numbered too, because orbitElementsOf counts lines the same way
    // to find an entry again.
    ++lineNumber;
    if (progress && lineNumber % ORBIT_PROGRESS_LINES == 0) progress(lineNumber);
    if (lineNumber <= HEADER_LINES_AT_MOST && endsMpcHeader(line)) {
      // What came before was MPCORB.DAT's header: not counted.
      index.skippedLines -= skippedBeforeHeaderEnd;
      skippedBeforeHeaderEnd = 0;
      continue;
    }
    const MpcLineReading r = readMpcLine(line);
    if (r.kind == MpcLineKind::Elements) {
      addEntry(index, r.elements, lineNumber);
    } else if (r.kind != MpcLineKind::Blank) {
      ++index.skippedLines;
      if (lineNumber <= HEADER_LINES_AT_MOST) ++skippedBeforeHeaderEnd;
    }
  }
  // The loop ends alike at the end of the file and on an error. After an error the part read is
  // dropped, so that no search runs on half an index.
  if (in->failed()) {
    index.entries = {};
    index.keys = {};
    index.skippedLines = 0;
    index.failure = "read error";
    return false;
  }
  index.found = true;
  // The last block may be nearly empty, so its unused reserve is given back.
  if (!index.keys.empty()) index.keys.back().shrink_to_fit();
  return true;
}

std::optional<size_t> findOrbit(const OrbitIndex& index, std::string_view typed) {
  const std::string key = orbitKey(typed);
  // An empty key would equal the name of an orbit without one, and would begin every name.
  if (key.empty()) return std::nullopt;
  // The first name that begins with the text is only remembered while the scan goes on, since a
  // full match further down wins: "HAL" may meet HALE-BOPP first and still find a later orbit
  // named HAL.
  std::optional<size_t> begins;
  for (size_t i = 0; i < index.entries.size(); ++i) {
    const OrbitEntry& e = index.entries[i];
    const std::string_view designation = orbitDesignationKey(index, e);
    const std::string_view name = orbitNameKey(index, e);
    if (key == designation || key == name) return i;
    // Only a text as long as both can be both.
    const bool wholeFits = key.size() > designation.size() && startsWith(key, designation);
    if (wholeFits && key == wholeKey(designation, name, e.comet)) return i;
    if (!begins && startsWith(name, key)) begins = i;
  }
  return begins;
}

std::vector<std::optional<OrbitalElements>> orbitElementsOf(FileSystem& files,
                                                            const OrbitIndex& index,
                                                            const std::vector<size_t>& which,
                                                            const OrbitProgress& progress) {
  std::vector<std::optional<OrbitalElements>> found(which.size());
  std::vector<size_t> order(which.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return index.entries[which[a]].line < index.entries[which[b]].line;
  });
  std::unique_ptr<InputFile> in = files.openReadPath(files.resolvePath(index.path));
  if (!in) return found;
  uint32_t lineNumber = 0;
  std::string_view line;
  size_t next = 0;
  while (next < order.size() && in->readLineView(line)) {
    ++lineNumber;
    if (progress && lineNumber % ORBIT_PROGRESS_LINES == 0) progress(lineNumber);
    // A loop and not a single test, because the same entry may be asked for more than once. The
    // line is parsed anew each time, as the elements are moved out.
    while (next < order.size() && index.entries[which[order[next]]].line == lineNumber) {
      const OrbitEntry& entry = index.entries[which[order[next]]];
      MpcLineReading r = readMpcLine(line);
      // addEntry may have cut the stored designation at 255, so the fresh one is cut to the stored
      // length before they are compared.
      if (r.kind == MpcLineKind::Elements &&
          orbitKey(r.elements.designation).substr(0, entry.designationLength) ==
              orbitDesignationKey(index, entry))
        found[order[next]] = std::move(r.elements);
      ++next;
    }
  }
  return found;
}

bool orbitCouldBeBrighter(const OrbitEntry& entry, float magnitude) {
  // Tested first, because a comet or a small q would otherwise return true without a magnitude.
  if (std::isnan(entry.absoluteMagnitude)) return false;
  if (entry.comet) return true;  // its k can make it bright at a small r
  const double q = entry.perihelionDistance;
  // Near or inside the Earth's greatest distance Delta has no useful lower bound, and the
  // logarithm below needs q - EARTH_APHELION above zero.
  if (q <= EARTH_APHELION + 1e-3) return true;
  // With H = 10 and q = 2 the product is 2 * 0.983 = 1.966, which adds 1.47: the orbit never gets
  // brighter than 11.47, so it passes for a limit of 12 but not of 11.
  return entry.absoluteMagnitude + 5 * std::log10(q * (q - EARTH_APHELION)) < magnitude;
}

}  // namespace noctaris
