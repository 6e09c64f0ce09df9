#pragma once
// Objects at a position, and checks on the current object's stored position.
#include <gtest/gtest.h>

#include <string>

#include "base/number_forms.h"
#include "sky/position.h"
#include "state/noctaris.h"

namespace noctaris::testing {

// The position of typed fields: whole hours, minutes, the degrees as text ("-0" with its
// minutes is south) and minutes.
inline SkyPosition typedPosition(float raHours, float raMinutes, const std::string& degreesText,
                                 float decMinutes) {
  return skyPositionFromTyped(raHours, raMinutes, degreesText,
                              static_cast<float>(leadingNumber(degreesText)), decMinutes);
}

// A typed object (body number 99) of that name at that position.
inline void setTypedObject(CurrentObject& o, const std::string& name, const SkyPosition& p) {
  o.kind = ObjectKind::Typed;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
  o.name1 = name;
  o.position = p;
}

// The six position fields are exactly the same.
inline void expectSamePosition(const CurrentObject& a, const CurrentObject& b,
                               const std::string& what) {
  EXPECT_EQ(a.position.raHours, b.position.raHours) << what;
  EXPECT_EQ(a.position.raMinutes, b.position.raMinutes) << what;
  EXPECT_EQ(a.position.decDegrees, b.position.decDegrees) << what;
  EXPECT_EQ(a.position.decMinutes, b.position.decMinutes) << what;
  EXPECT_EQ(a.position.decSign, b.position.decSign) << what;
  EXPECT_EQ(a.position.decDegreesText, b.position.decDegreesText) << what;
}

}  // namespace noctaris::testing
