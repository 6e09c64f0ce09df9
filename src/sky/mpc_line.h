#pragma once
// One line of the Minor Planet Center's element files: MPCORB.DAT's minor planets and
// CometEls.txt's comets, read by their fixed columns as the MPC documents them.
//
//   minor planet  1-7 number or provisional designation (packed), 9-13 H, 15-19 G, 21-25
//                 epoch (packed, 0h TT), 27-35 M, 38-46 omega, 49-57 Omega, 60-68 i, 71-79 e,
//                 81-91 n (degrees a day), 93-103 a (AU), 167-194 readable designation
//   comet         1-4 periodic number, 5 orbit type, 6-12 provisional designation (packed),
//                 15-18 / 20-21 / 23-29 perihelion year, month, day (TT), 31-39 q, 42-49 e,
//                 52-59 omega, 62-69 Omega, 72-79 i, 82-89 epoch YYYYMMDD, 92-95 g,
//                 97-100 k, 103-158 designation and name
//
// Angles are of the ecliptic and equinox of J2000.
#include <string_view>

#include "sky/orbital_elements.h"

namespace noctaris {

enum class MpcLineKind {
  Elements,     // a comet or a minor planet, in elements
  Blank,        // nothing but blanks: a file's separator, passed over silently
  NotElements,  // neither format, or cut short before the last column it needs
  OutOfRange    // of a format, with a number out of range (e < 0, q <= 0, a <= 0 for e < 1)
};

struct MpcLineReading {
  MpcLineKind kind = MpcLineKind::NotElements;
  OrbitalElements elements;  // for Elements only
};

// readMpcLine
//   Given:
//     line  the line without its end, either format
//   Returned (function value):
//           MpcLineReading  its kind and, for Elements, what it holds
//   Notes:
//     1) A minor planet's G left blank is 0.15, as the MPC assumes; its H left blank, or a
//        comet's g, leaves hasMagnitude false; a comet's k left blank with g given is 4.
//     2) The designation is the readable one of columns 167-194 (minor planets) or built
//        from the packed columns ("12P", "73P-C", "C/2023 A3"); the name is what the
//        readable text adds to it ("Ceres", "Pons-Brooks", "Tsuchinshan-ATLAS").
MpcLineReading readMpcLine(std::string_view line);

// Whether the line ends MPCORB.DAT's header: a run of at least ten hyphens from column 1.
bool endsMpcHeader(std::string_view line);

}  // namespace noctaris
