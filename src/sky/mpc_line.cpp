/*
 * Reads one fixed-column line into orbital elements by trying two layouts in turn, minor planet
 * first and comet second, and takes the first that fits. A missing or malformed required field
 * makes a whole layout fail, which is what lets the other be tried. Physical ranges are judged
 * only once a layout has been read, so a well-formed line with an impossible orbit is told apart
 * from a line of neither layout. Packed columns are decoded by the functions of mpc_packed, and no
 * state is kept between lines.
 */
#include "sky/mpc_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "sky/mpc_packed.h"

namespace noctaris {
namespace {

// The last column each format needs: a minor planet's a, a comet's inclination.
constexpr size_t MINOR_PLANET_LAST_COLUMN = 103;
// The epoch, magnitude and name columns lie beyond this one, so a comet line that stops here is
// still read, without them.
constexpr size_t COMET_LAST_COLUMN = 79;
// The slope G the MPC assumes where the line leaves it blank; a comet's k likewise.
constexpr double DEFAULT_SLOPE_G = 0.15;
// In m = g + 5 log Delta + 2.5 k log r, a k of 4 makes the last term 10 log r.
constexpr double DEFAULT_COMET_K = 4;

// Cuts only the space character, so a tab or carriage return still counts as content. The result
// views the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Columns first to last (from 1, both included), as far as the line reaches.
std::string_view columns(std::string_view line, size_t first, size_t last) {
  // Without this test substr would throw for a start beyond the end; a line that ends inside the
  // field gives the part it has.
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

// A field's number: digits with an optional sign and decimal point, blanks around; none
// for a blank field or anything else.
std::optional<double> number(std::string_view line, size_t first, size_t last) {
  const std::string_view s = trimmed(columns(line, first, last));
  if (s.empty()) return std::nullopt;
  // The characters are checked first because from_chars alone would also take exponents, "inf" and
  // "nan".
  for (char c : s)
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end must be reached, or "1.2.3" would pass as 1.2 with the rest ignored.
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Stricter than number: each column must hold a digit, so a blank-padded " 5" is refused where
// "05" gives 5. The fields read here have at most four digits, so the sum cannot overflow.
std::optional<int> wholeNumber(std::string_view line, size_t first, size_t last) {
  const std::string_view s = columns(line, first, last);
  if (s.size() != last - first + 1) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool blank(std::string_view s) {
  return trimmed(s).empty();
}

// "(1) Ceres" is designation "(1)" and name "Ceres"; "2004 MN4" has no name.
void splitReadable(std::string_view readable, OrbitalElements& e) {
  if (!readable.empty() && readable.front() == '(') {
    const size_t close = readable.find(')');
    if (close != std::string_view::npos) {
      e.designation = std::string(readable.substr(0, close + 1));
      e.name = std::string(trimmed(readable.substr(close + 1)));
      return;
    }
  }
  e.designation = std::string(readable);
}

// Five characters left after trimming mean a permanent number, seven a provisional designation.
// The number is put in brackets to match the readable form, "00001" giving "(1)"; an empty result
// tells the caller that this is no minor planet line.
std::string minorPlanetDesignation(std::string_view packed) {
  const std::string_view p = trimmed(packed);
  if (p.size() == 5) {
    const long n = unpackedNumber(p);
    return n > 0 ? "(" + std::to_string(n) + ")" : "";
  }
  return unpackedProvisional(p, false);
}

bool minorPlanetNumbers(std::string_view line, OrbitalElements& e) {
  const auto m = number(line, 27, 35), w = number(line, 38, 46), node = number(line, 49, 57),
             i = number(line, 60, 68), ecc = number(line, 71, 79), n = number(line, 81, 91),
             a = number(line, 93, 103);
  // All seven are checked before the first assignment, so a failed line leaves the elements
  // untouched.
  if (!m || !w || !node || !i || !ecc || !n || !a) return false;
  e.meanAnomaly = *m;
  e.argumentOfPerihelion = *w;
  e.ascendingNode = *node;
  e.inclination = *i;
  e.eccentricity = *ecc;
  e.meanMotion = *n;
  e.semimajorAxis = *a;
  // The line has no column for q, so it is derived: a = 2.77 and e = 0.08 give 2.77 x 0.92 =
  // 2.5484 AU.
  e.perihelionDistance = *a * (1 - *ecc);
  return true;
}

std::optional<OrbitalElements> minorPlanet(std::string_view line) {
  // The length is tested first, which makes the index valid. Column 8 separates the designation
  // from H and must be blank.
  if (line.size() < MINOR_PLANET_LAST_COLUMN || line[7] != ' ') return std::nullopt;
  OrbitalElements e;
  e.format = OrbitFormat::MinorPlanet;
  e.epoch = unpackedDate(columns(line, 21, 25));
  const std::string packedName = minorPlanetDesignation(columns(line, 1, 7));
  // An epoch of 0 is unpackedDate's sign of failure, not a date.
  if (e.epoch == 0 || packedName.empty() || !minorPlanetNumbers(line, e)) return std::nullopt;
  const auto h = number(line, 9, 13), g = number(line, 15, 19);
  if (h) {
    e.hasMagnitude = true;
    e.absoluteMagnitude = *h;
    e.slope = g ? *g : DEFAULT_SLOPE_G;
  } else if (!blank(columns(line, 9, 13))) {
    // A blank H only means no magnitude, but unreadable text there shows that the columns are not
    // a minor planet's.
    return std::nullopt;
  }
  const std::string_view readable = trimmed(columns(line, 167, 194));
  // The readable text is optional: a line that ends before column 167 gives an empty view here and
  // keeps the designation decoded from the packed columns.
  if (readable.empty()) {
    e.designation = packedName;
  } else {
    splitReadable(readable, e);
  }
  return e;
}

// "12P", "73P-C" (a fragment's letter in column 12) or "C/2023 A3".
std::string cometDesignation(std::string_view line) {
  // Relies on comet having checked the line's length before the call, as do the fixed-width views
  // below.
  const char type = line[4];
  if (type != 'C' && type != 'P' && type != 'D' && type != 'X' && type != 'A' && type != 'I')
    return "";
  const std::string_view numberText = columns(line, 1, 4);
  const std::string_view packed = columns(line, 6, 12);
  if (!blank(numberText)) {
    const auto n = wholeNumber(line, 1, 4);
    // A periodic number and a provisional designation exclude each other; beside a number only
    // column 12, the fragment letter, may be filled.
    if (!n || *n == 0 || !blank(packed.substr(0, 6))) return "";
    std::string d = std::to_string(*n) + type;
    const char fragment = packed[6];
    // Lower and upper case are 32 apart in ASCII, so 73, P and "c" give "73P-C".
    if (fragment >= 'a' && fragment <= 'z') return d + '-' + static_cast<char>(fragment - 32);
    return fragment == ' ' ? d : "";
  }
  const std::string provisional = unpackedProvisional(packed, true);
  return provisional.empty() ? "" : std::string(1, type) + "/" + provisional;
}

// The name the readable text of columns 103-158 gives beside the designation:
// "12P/Pons-Brooks", "C/2023 A3 (Tsuchinshan-ATLAS)".
std::string cometName(std::string_view readable, const std::string& designation) {
  // Text that starts with another designation gives no name rather than a wrong one.
  if (readable.substr(0, designation.size()) != designation) return "";
  std::string_view rest = readable.substr(designation.size());
  if (!rest.empty() && rest.front() == '/') return std::string(trimmed(rest.substr(1)));
  rest = trimmed(rest);
  if (rest.size() > 2 && rest.front() == '(' && rest.back() == ')')
    return std::string(trimmed(rest.substr(1, rest.size() - 2)));
  return "";
}

bool cometNumbers(std::string_view line, OrbitalElements& e) {
  const auto year = wholeNumber(line, 15, 18), month = wholeNumber(line, 20, 21);
  const auto day = number(line, 23, 29), q = number(line, 31, 39), ecc = number(line, 42, 49),
             w = number(line, 52, 59), node = number(line, 62, 69), i = number(line, 72, 79);
  // The day keeps its fraction, so the limit is below 32 to admit 31.9. It is not compared with
  // the month's length; a day past the end runs on into the next month.
  if (!year || !month || *month < 1 || *month > 12 || !day || *day < 0 || *day >= 32 || !q ||
      !ecc || !w || !node || !i)
    return false;
  e.perihelionTime = julianDayOfDate(*year, *month, *day);
  e.perihelionDistance = *q;
  e.eccentricity = *ecc;
  e.argumentOfPerihelion = *w;
  e.ascendingNode = *node;
  e.inclination = *i;
  return true;
}

// The epoch of columns 82-89 (YYYYMMDD), 0 when blank; false for anything else there.
bool cometEpoch(std::string_view line, OrbitalElements& e) {
  // A blank epoch is allowed and leaves the field as it was; a partly filled or non-numeric one
  // rejects the line.
  if (blank(columns(line, 82, 89))) return true;
  const auto y = wholeNumber(line, 82, 85), m = wholeNumber(line, 86, 87),
             d = wholeNumber(line, 88, 89);
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return false;
  e.epoch = julianDayOfDate(*y, *m, *d);
  return true;
}

std::optional<OrbitalElements> comet(std::string_view line) {
  // Columns 14 and 19, on either side of the perihelion year, must be blank, which helps to turn
  // away lines of other layouts.
  if (line.size() < COMET_LAST_COLUMN || line[13] != ' ' || line[18] != ' ') return std::nullopt;
  OrbitalElements e;
  e.format = OrbitFormat::Comet;
  e.designation = cometDesignation(line);
  if (e.designation.empty() || !cometNumbers(line, e) || !cometEpoch(line, e)) return std::nullopt;
  const auto g = number(line, 92, 95), k = number(line, 97, 100);
  // Unlike a minor planet's H, an unreadable g does not reject the line; the comet is kept without
  // a magnitude.
  if (g) {
    e.hasMagnitude = true;
    e.absoluteMagnitude = *g;
    e.slope = k ? *k : DEFAULT_COMET_K;
  }
  // Must follow the designation, which is the prefix that cometName strips from the readable text.
  e.name = cometName(trimmed(columns(line, 103, 158)), e.designation);
  return e;
}

// Non-finite values need no test, since number has refused them. Comets may have e of 1 or more,
// as parabolic and hyperbolic orbits do; a minor planet may not, because its orbit is given by a
// and n.
bool inRange(const OrbitalElements& e) {
  if (e.eccentricity < 0 || e.perihelionDistance <= 0) return false;
  if (e.inclination < 0 || e.inclination > 180) return false;
  if (e.format == OrbitFormat::MinorPlanet)
    return e.eccentricity < 1 && e.semimajorAxis > 0 && e.meanMotion > 0;
  return true;
}

}  // namespace

MpcLineReading readMpcLine(std::string_view line) {
  MpcLineReading reading;
  if (blank(line)) {
    reading.kind = MpcLineKind::Blank;
    return reading;
  }
  std::optional<OrbitalElements> e = minorPlanet(line);
  if (!e) e = comet(line);
  if (!e) return reading;
  // The elements are stored for an out-of-range line too, so a caller must look at the kind before
  // using them.
  reading.kind = inRange(*e) ? MpcLineKind::Elements : MpcLineKind::OutOfRange;
  reading.elements = std::move(*e);
  return reading;
}

// Anything after the tenth hyphen is ignored, so a longer rule also matches.
bool endsMpcHeader(std::string_view line) {
  return line.size() >= 10 && line.substr(0, 10) == "----------";
}

}  // namespace noctaris
