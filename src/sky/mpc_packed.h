#pragma once
// The Minor Planet Center's packed forms: numbers, provisional designations and dates, as
// its element files write them in their first columns. Each decoder gives "" (or 0) for a
// text that is not of its form.
#include <string>
#include <string_view>

namespace noctaris {

// unpackedNumber
//   A packed minor-planet number (5 characters): "00001" is 1, "A0000" 100000 (a letter A-Z
//   for 10 to 35, a-z for 36 to 61, before four digits), "~0000" 620000 (four base-62
//   digits after the tilde).
//   Returned (function value): the number, or 0 for a text of another form
long unpackedNumber(std::string_view packed);

// unpackedProvisional
//   A packed provisional designation (7 characters): "K04M04N" is "2004 MN4" (century
//   letter I 18, J 19, K 20; year; half-month letter; the cycle as two characters, the
//   first a digit or a letter for tens from 10; the second letter), "J95X00A" "1995 XA",
//   "PLS2040" "2040 P-L", "T1S3138" "3138 T-1". A comet's (the last character "0" or a
//   fragment's lower-case letter): "K23A030" is "2023 A3", "J94P01b" "1994 P1-B".
//   Returned (function value): the designation, or "" for a text of another form
std::string unpackedProvisional(std::string_view packed, bool comet);

// unpackedDate
//   A packed date (5 characters): "K2555" is 2025 May 5 (century letter, year, month 1-9
//   then A-C, day 1-9 then A-V).
//   Returned (function value): the Julian day of its 0h (TT), or 0 for another form
double unpackedDate(std::string_view packed);

// julianDayOfDate
//   The Julian day of a Gregorian date's 0h, the day counted with its fraction.
//   Returned (function value): 2000 January 1.5 is 2451545.0
double julianDayOfDate(int year, int month, double day);

}  // namespace noctaris
