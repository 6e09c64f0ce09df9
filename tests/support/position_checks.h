#pragma once
// Checks on the current object's stored position.
#include <gtest/gtest.h>

#include <string>

#include "shell/noctaris.h"

namespace noctaris::testing {

// The five position fields are exactly the same.
inline void expectSamePosition(const CurrentObject& a, const CurrentObject& b,
                               const std::string& what) {
  EXPECT_EQ(a.raHours, b.raHours) << what;
  EXPECT_EQ(a.raMinutes, b.raMinutes) << what;
  EXPECT_EQ(a.decDegrees, b.decDegrees) << what;
  EXPECT_EQ(a.decMinutes, b.decMinutes) << what;
  EXPECT_EQ(a.decSign, b.decSign) << what;
  EXPECT_EQ(a.decDegreesText, b.decDegreesText) << what;
}

}  // namespace noctaris::testing
