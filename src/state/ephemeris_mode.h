#pragma once
// The ephemeris modes (their rows are in state/ephemeris.h).

namespace noctaris {

// Precise is the default; Basic is the model of 1975 elements and first-order precession.
enum class EphemerisMode { Basic, Precise };

inline constexpr EphemerisMode DEFAULT_EPHEMERIS = EphemerisMode::Precise;

}  // namespace noctaris
