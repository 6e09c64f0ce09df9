/*
 * Holds degreesToRadians at 180 to the value worked in double precision and rounded once to float.
 */
#include "sky/precession.h"

#include <gtest/gtest.h>

#include "base/constants.h"

namespace noctaris {
namespace {

TEST(DegreesToRadians, TwoPiOver360InSinglePrecision) {
  EXPECT_EQ(degreesToRadians(180), static_cast<float>(180 * (2.0 * PI) / 360));
  EXPECT_EQ(degreesToRadians(0), 0);
  EXPECT_NEAR(degreesToRadians(90), 1.5707964, 1e-7);
}

}  // namespace
}  // namespace noctaris
