/*
 * Turns fixed-length packed text into numbers, designations and Julian days, reading characters as
 * base-62 digits, century letters or plain digits. The public decoders check the length before
 * indexing, and the helpers rely on that. Failure is reported in the value itself, so callers must
 * test for 0 or an empty string.
 */
#include "sky/mpc_packed.h"

#include <cctype>

namespace noctaris {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A base-62 digit: 0-9, A-Z 10 to 35, a-z 36 to 61; -1 for another character.
int base62(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 36;
  return -1;
}

// The century of a packed year's letter: I 1800, J 1900, K 2000; -1 for another.
int century(char c) {
  if (c < 'A' || c > 'L') return -1;
  // A to L cover 1000 to 2100; K is (10 + 10) x 100 = 2000.
  return (c - 'A' + 10) * 100;
}

// The year of a century letter and two digits, or -1.
int packedYear(std::string_view p) {
  const int c = century(p[0]);
  if (c < 0 || !isDigit(p[1]) || !isDigit(p[2])) return -1;
  return c + (p[1] - '0') * 10 + (p[2] - '0');
}

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(c)) return false;
  // Empty text is not a number, hence the test after the loop.
  return !s.empty();
}

// "PLS2040" is "2040 P-L", "T1S3138" "3138 T-1".
std::string survey(std::string_view p) {
  const std::string_view number = p.substr(3);
  if (!allDigits(number)) return "";
  if (p.substr(0, 3) == "PLS") return std::string(number) + " P-L";
  if (p[0] == 'T' && p[1] >= '1' && p[1] <= '3' && p[2] == 'S')
    return std::string(number) + " T-" + p[1];
  return "";
}

}  // namespace

long unpackedNumber(std::string_view p) {
  if (p.size() != 5) return 0;
  if (p[0] == '~') {
    long n = 0;
    for (char c : p.substr(1)) {
      const int d = base62(c);
      if (d < 0) return 0;
      n = n * 62 + d;
    }
    // "~0010" is 1 x 62 + 0 = 62 past the base, so 620062.
    return 620000 + n;
  }
  const int lead = base62(p[0]);
  if (lead < 0 || !allDigits(p.substr(1))) return 0;
  // The lead stands for the ten-thousands: "A0345" starts at 10 and grows to 100345.
  long n = lead;
  for (char c : p.substr(1)) n = n * 10 + (c - '0');
  return n;
}

std::string unpackedProvisional(std::string_view p, bool comet) {
  if (p.size() != 7) return "";
  // The S stands where a year has a digit, so survey forms cannot be mistaken for dated ones.
  if (!comet && (p[0] == 'P' || p[0] == 'T') && p[2] == 'S') return survey(p);
  const int year = packedYear(p);
  const char halfMonth = p[3];
  const int tens = base62(p[4]);
  if (year < 0 || halfMonth < 'A' || halfMonth > 'Z' || halfMonth == 'I' || tens < 0 ||
      !isDigit(p[5]))
    return "";
  // The tens may be a letter: "A1" is 10 x 10 + 1 = 101.
  const int cycle = tens * 10 + (p[5] - '0');
  std::string text = std::to_string(year) + ' ' + halfMonth;
  if (comet) {
    if (p[6] != '0' && !std::islower(static_cast<unsigned char>(p[6]))) {
      // A comet with a second letter (an asteroid's designation it first had).
      if (p[6] < 'A' || p[6] > 'Z') return "";
      // The second letter goes before the cycle, so "J98Q54P" becomes "1998 QP54".
      text += p[6];
      if (cycle > 0) text += std::to_string(cycle);
      return text;
    }
    if (cycle == 0) return "";
    text += std::to_string(cycle);
    if (p[6] != '0') {
      text += '-';
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(p[6])));
    }
    return text;
  }
  if (p[6] < 'A' || p[6] > 'Z') return "";
  text += p[6];
  if (cycle > 0) text += std::to_string(cycle);
  return text;
}

double julianDayOfDate(int year, int month, double day) {
  const long a = (14 - month) / 12;
  const long y = static_cast<long>(year) + 4800 - a;
  const long m = month + 12 * a - 3;
  const long dayNumber = (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  return static_cast<double>(dayNumber) - 0.5 + day;
}

double unpackedDate(std::string_view p) {
  if (p.size() != 5) return 0;
  const int year = packedYear(p);
  const int month = base62(p[3]);
  const int day = base62(p[4]);
  // Days up to 31 pass in each month, without regard to its length.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return julianDayOfDate(year, month, day);
}

}  // namespace noctaris
