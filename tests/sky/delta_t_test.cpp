/*
 * Pins deltaTSeconds to a table of exact doubles for days from the year -2000 to 3000. One loop
 * passes each Julian day in and compares the seconds that come back with no tolerance, so the
 * order of the arithmetic matters as much as the coefficients.
 */
#include "sky/delta_t.h"

#include <gtest/gtest.h>

namespace noctaris {
namespace {

// Delta T at the ends and inside of every span, as the fits gave it to the last bit
// (Julian day UT, seconds, in hexadecimal so that nothing is lost in the writing).
TEST(DeltaTSeconds, KeepsEveryBitOfTheFits) {
  struct Case {
    // The exponent after p is a power of two: 0x1.2b42c4p+21 is exactly 2451544.5, and its
    // 0x1.fee147ae147aep+5 is about 63.86 s.
    double julianDay, seconds;
  };
  // The years beside the rows count 365.2425 days each from JD 2451544.5, so they are not quite
  // calendar dates: 1950 is 2451544.5 - 50 * 365.2425 = 2433282.375. Close pairs such as 1599.9
  // and 1600 (about 120.3 s and exactly 120 s) catch a day given to the wrong span.
  const Case cases[] = {
      {0x1.e3addp+19, 0x1.6ca75c28f5c2ap+15},          // -2000
      {0x1.778cfa0f5c29p+20, 0x1.0cec6b50b0f26p+14},   // -500.5
      {0x1.779864p+20, 0x1.0ccea01758e22p+14},         // -500
      {0x1.a42e38p+20, 0x1.4abcccccccccdp+13},         // 0
      {0x1.d0c1c39cac083p+20, 0x1.64f1b287debe7p+12},  // 499.9
      {0x1.d0c40cp+20, 0x1.64e0b6f837b4ap+12},         // 500
      {0x1.fd59ep+20, 0x1.898cccccccccdp+10},          // 1000
      {0x1.196c17ce56042p+21, 0x1.e12e6b917357p+6},    // 1599.9
      {0x1.196d3cp+21, 0x1.ep+6},                      // 1600
      {0x1.1ba7edp+21, 0x1.918d584182be8p+5},          // 1650
      {0x1.1de29ep+21, 0x1.1a8f5c28f5c29p+3},          // 1700
      {0x1.201d4fp+21, 0x1.abd79d9cbd72fp+3},          // 1750
      {0x1.2258p+21, 0x1.b70a3d70a3d71p+3},            // 1800
      {0x1.23ae6a3333333p+21, 0x1.eb18a86d71f7ap+2},   // 1830
      {0x1.2504d46666666p+21, 0x1.e477ee4e269cbp+2},   // 1860
      {0x1.25e91b3333333p+21, -0x1.408b0d028287bp+2},  // 1880
      {0x1.26cd62p+21, -0x1.651eb851eb852p+1},         // 1900
      {0x1.273f856666666p+21, 0x1.4c6dc5d638708p+3},   // 1910
      {0x1.27b1a8ccccccdp+21, 0x1.5333333333369p+4},   // 1920
      {0x1.2823cc3333333p+21, 0x1.82205bc01a371p+4},   // 1930
      {0x1.28a1598a3d70ap+21, 0x1.8c5b2ce1e058ap+4},   // 1941
      {0x1.290813p+21, 0x1.d11eb851eb852p+4},          // 1950
      {0x1.2985a0570a3d7p+21, 0x1.0ca398944c6d8p+5},   // 1961
      {0x1.2a256b8p+21, 0x1.6b9999999999ap+5},         // 1975
      {0x1.2aa2f8d70a3d7p+21, 0x1.b7059b4229b2ep+5},   // 1986
      {0x1.2ad0a0999999ap+21, 0x1.c728398a654bcp+5},   // 1990
      {0x1.2b42c4p+21, 0x1.fee147ae147aep+5},          // 2000
      {0x1.2b7bd5b333333p+21, 0x1.02e1f11516117p+6},   // 2005
      {0x1.2c5a6787ae148p+21, 0x1.28abfe4bcadaep+6},   // 2024.5
      {0x1.2d7d75p+21, 0x1.73ffffffffffep+6},          // 2050
      {0x1.2fb826p+21, 0x1.957ae147ae147p+7},          // 2100
      {0x1.31f1b2ce56042p+21, 0x1.483669ced0b4ap+8},   // 2149.9
      {0x1.31f2d7p+21, 0x1.487ae147ae147p+8},          // 2150
      {0x1.418daep+21, 0x1.6ceb851eb851ep+10},         // 2500
      {0x1.57d898p+21, 0x1.153ae147ae148p+12},         // 3000
  };
  // EXPECT_EQ allows doubles no rounding error, so even regrouping terms in deltaTSeconds can fail
  // a row.
  for (const Case& c : cases) EXPECT_EQ(deltaTSeconds(c.julianDay), c.seconds) << c.julianDay;
}

}  // namespace
}  // namespace noctaris
