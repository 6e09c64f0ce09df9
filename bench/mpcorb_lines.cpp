/*
 * Builds lines in MPCORB.DAT's layout whose elements come from the running number alone, so a
 * given number makes the same orbit each time.
 */
#include "mpcorb_lines.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace noctaris {
namespace {

// A minor planet number packed as MPCORB.DAT packs it.
std::string packedNumber(long n) {
  const char* digits62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  char text[8];
  // One base-62 digit holds the ten-thousands and reaches 61 at most, hence the limit: 123456
  // becomes C3456.
  if (n < 620000) {
    std::snprintf(text, sizeof text, "%c%04ld", digits62[n / 10000], n % 10000);
  } else {
    // From 620000 on, a tilde and four base-62 digits of the excess, filled from the right:
    // 1400000 becomes ~3Gue.
    long m = n - 620000;
    text[0] = '~';
    for (int i = 4; i >= 1; --i, m /= 62) text[i] = digits62[m % 62];
    text[5] = 0;
  }
  return text;
}

}  // namespace

std::string generatedMpcorbLine(long n) {
  const double a = 2.1 + std::fmod(n * 0.000731, 1.4), e = std::fmod(n * 0.00173, 0.3);
  char line[256];
  const std::string readable = "(" + std::to_string(n) + ") Gen" + std::to_string(n);
  // The daily motion is derived from a by Kepler's third law, so the two columns agree.
  std::snprintf(line, sizeof line,
                "%-7s %5.2f  0.15 K2555 %9.5f %10.5f %10.5f %10.5f %10.7f %11.8f %11.7f  0 "
                "E2024-V47  1234  12 1999-2024 0.50 M-v 3Ek MPCLINUX   0000 %-28s20241101",
                packedNumber(n).c_str(), 10 + std::fmod(n * 0.0001, 9), std::fmod(n * 7.3, 360.0),
                std::fmod(n * 3.1, 360.0), std::fmod(n * 1.7, 360.0), std::fmod(n * 0.01, 30.0), e,
                0.9856076686 / std::pow(a, 1.5), a, readable.c_str());
  return line;
}

void writeGeneratedMpcorb(const std::string& path, long count) {
  std::ofstream out(path, std::ios::binary);
  for (long n = 1; n <= count; ++n) out << generatedMpcorbLine(n) << "\r\n";
}

}  // namespace noctaris
