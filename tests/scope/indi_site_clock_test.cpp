/*
 * Checks how an INDI time text becomes Unix seconds, and how the site and clock a mount reports
 * are compared with the program's own. Both tests walk a table and name the running row with
 * SCOPED_TRACE. The second takes its reference time from parseIndiUtc, so it rests on what the
 * first one proves. It also reuses one mount and changes its longitude near the end, so the order
 * of its last checks matters.
 */
#include "scope/indi_site_clock.h"

#include <gtest/gtest.h>

namespace noctaris {
namespace {

TEST(IndiUtc, FormsAndDates) {
  struct Case {
    const char* text;
    bool ok;
    long long seconds;
  };
  const Case cases[] = {
      {"1970-01-01T00:00:00", true, 0},
      {"2000-01-01T12:00:00", true, 946728000},
      {"2026-12-22T11:28:45", true, 1797938925},
      {"2024-02-29T23:59:59", true, 1709251199},
      {"2026-12-22T11:28:45.250", true, 1797938925},
      {"2026-12-22T11:28:45Z", true, 1797938925},
      {"2023-02-29T00:00:00", false, 0},  // not a leap year
      {"2026-13-01T00:00:00", false, 0},
      {"2026-12-22 11:28:45", false, 0},
      {"2026-12-22T24:00:00", false, 0},
      {"2026-12-22T11:28", false, 0},
      {"2026-12-22T11:28:45+01", false, 0},
      {"2026-12-22T11:28:45.", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -1, so a parser that returned true without storing a result would fail even
    // on the 1970 row, whose answer is 0.
    long long seconds = -1;
    EXPECT_EQ(parseIndiUtc(c.text, seconds), c.ok);
    if (c.ok) {
      EXPECT_EQ(seconds, c.seconds);
    }
  }
}

TEST(SiteClockDifference, WhatDiffersAndByHowMuch) {
  IndiSiteClock mount;
  mount.haveSite = true;
  mount.latitudeDegrees = 51.4769;
  mount.longitudeEastDegrees = 359.9985;  // 0.0015 degrees west of Greenwich
  mount.haveClock = true;
  mount.utc = "2026-12-22T11:28:45";
  mount.utcOffsetHours = 0;
  long long now = 0;
  ASSERT_TRUE(parseIndiUtc("2026-12-22T11:28:45", now));

  struct Case {
    const char* what;
    double latitude, longitudeWest, hoursBehind;
    long long programSeconds;
    bool site, clock, zone;
  };
  // Each differing row raises one flag alone. With the mount 0.0015 degrees west, a program
  // longitude of -0.5 west lies 0.5015 degrees away, about 30'. The summer time row keeps the same
  // UTC instant, so clock stays false there.
  const Case cases[] = {
      {"all agree", 51.4769, 0.0015, 0, now, false, false, false},
      {"within 1' and 2 minutes", 51.4769 + 0.9 / 60, 0.0015 - 0.9 / 60, 0, now + 119, false, false,
       false},
      {"latitude 2' off", 51.4769 + 2.0 / 60, 0.0015, 0, now, true, false, false},
      {"longitude sign wrong (east for west)", 51.4769, -0.5, 0, now, true, false, false},
      {"the clock an hour out", 51.4769, 0.0015, 0, now + 3600, false, true, false},
      {"the home file on summer time", 51.4769, 0.0015, -1, now, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SiteClockDifference d =
        compareSiteClock(mount, c.latitude, c.longitudeWest, c.hoursBehind, c.programSeconds);
    EXPECT_EQ(d.site, c.site);
    EXPECT_EQ(d.clock, c.clock);
    EXPECT_EQ(d.zone, c.zone);
  }
  // Across Greenwich: 359.9985 east is 0.0015 west, not 360 degrees away.
  const SiteClockDifference d = compareSiteClock(mount, 51.4769, 0.0015 + 1.0 / 60, 0, now);
  EXPECT_NEAR(d.longitudeArcmin, 1.0, 1e-9);
  // 285 degrees east is the 75 degrees west the home file holds.
  mount.longitudeEastDegrees = 285;
  EXPECT_NEAR(compareSiteClock(mount, 51.4769, 75, 0, now).longitudeArcmin, 0, 1e-9);
  // What the mount does not report is not held against it.
  IndiSiteClock silent;
  // Nothing is set on this mount, so the result rests on the defaults of IndiSiteClock.
  const SiteClockDifference none = compareSiteClock(silent, 10, 20, 5, 0);
  EXPECT_FALSE(none.site || none.clock || none.zone);
}

}  // namespace
}  // namespace noctaris
