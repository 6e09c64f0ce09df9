#pragma once
// The "G" screen of a mount that answers back (MountLink::followsSlew), the same for every
// such family. Below the status panel, from column 10: row 14 the state ("SLEWING TO
// OBJECT", "ARRIVED, 0.4' FROM THE OBJECT", "SLEW STOPPED", "SYNCED" or the failure), row
// 16 where the telescope points, row 17 the distance still to go, row 19 what a key does
// now, row 21 the mount's clock-and-site warning. The panel and clock keep running.
#include <functional>
#include <string>

#include "goto/slew_rows.h"
#include "mount/link_waiter.h"
#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

// An arrival farther than this from the object is a slew the mount gave up (a target past
// its slew limits), not an arrival: no sync is offered there.
inline constexpr double ARRIVAL_LIMIT_ARCMINUTES = 60.0;

// Runs the link from its check to the end and closes it: check(), the warning, goTo() to
// the current object's place at this moment in the link's frame (of date, or J2000), poll()
// about twice a second with "V" showing the sky chart (the slew followed there) and any
// other key sending one tryStop() ("STOPPING" shown at the key, through the waiter while the
// link waits for its mount), then on arrival the centring keys and "S" (centreAndSync). A
// failure shows the link's failureText() (or `familyFailure` when it has none) on row 14
// with a beep and a pause; a failure during the slew first tries one stop and says below
// what came of it. Nothing more is sent. eachSecond is what the link's waits run once a
// second: the chart takes it over while shown.
void followSlew(Noctaris& n, MountLink& link, const std::string& familyFailure,
                std::function<void()>& eachSecond, LinkWaiter* waiter = nullptr);

// "DISTANCE TO GO = 12.3°".
std::string distanceToGoText(double degrees);
// "ARRIVED, 0.4' FROM THE OBJECT"; past ARRIVAL_LIMIT_ARCMINUTES, "SLEW ENDED 12.3° FROM
// THE OBJECT - OUTSIDE THE SLEW LIMITS?".
std::string arrivalText(double arcminutes);

// The angle between two positions of date, in degrees.
double separationDegrees(const SkyPosition& a, const SkyPosition& b);

}  // namespace noctaris
