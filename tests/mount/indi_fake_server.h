/*
 * Plays the server's side of an INDI conversation in memory, so that tests can run the real client
 * code with no network. The constructor hooks onRequest into the link; request text then comes in
 * through that hook, and answers go out as XML appended to the link's incoming queue. A client
 * asks for the properties first, and the mount's own vectors follow once it is connected. The
 * public fields are read as each request arrives, so a test sets them before the request they
 * should affect.
 */
#pragma once
// A driver of one mount (and optionally a camera before it) behind the scripted link: it
// answers the requests an INDI client makes as a mount driver does, with switches to make it
// parked, refuse to connect, lack coordinates or stay silent.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "mount/indi_test_link.h"

namespace noctaris::testing {

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Matches the client's layout to the character, line break and two-space indent included, and only
// when the element comes first in its vector. The quotes keep CONNECT from matching DISCONNECT.
inline std::string onSwitch(const std::string& property, const std::string& element) {
  return "name=\"" + property + "\">\n  <oneSwitch name=\"" + element + "\">On</oneSwitch>";
}

struct FakeServer {
  explicit FakeServer(ScriptedLink& link) : link(link) {
    // The hook keeps this object's address: the server must not be copied or moved while the link
    // can still call it, and the link must outlive the server.
    link.respond = [this](const std::string& xml) { onRequest(xml); };
  }

  // Only builds the text; the caller queues it. The place is in hours and degrees with six
  // decimals, so 12.5 goes out as 12.500000.
  std::string place(const std::string& state, double atRa, double atDec,
                    const std::string& message = "") {
    return indiVector("setNumberVector", device, "EQUATORIAL_EOD_COORD", state,
                      {{"RA", std::to_string(atRa)}, {"DEC", std::to_string(atDec)}}, message);
  }

  std::string connectedProperties() {
    std::string xml;
    // Without this vector the client reports that the device is not a GOTO mount.
    if (hasCoordinates) {
      xml += indiVector("defNumberVector", device, "EQUATORIAL_EOD_COORD", "Idle",
                        {{"RA", std::to_string(ra)}, {"DEC", std::to_string(dec)}});
    }
    xml += indiVector("defSwitchVector", device, "ON_COORD_SET", "Idle",
                      {{"TRACK", "On"}, {"SLEW", "Off"}, {"SYNC", "Off"}});
    xml += indiVector("defSwitchVector", device, "TELESCOPE_TRACK_STATE", "Idle",
                      {{"TRACK_ON", "Off"}, {"TRACK_OFF", "On"}});
    xml +=
        indiVector("defSwitchVector", device, "TELESCOPE_ABORT_MOTION", "Idle", {{"ABORT", "Off"}});
    xml += indiVector("defSwitchVector", device, "TELESCOPE_PARK", "Idle",
                      {{"PARK", parked ? "On" : "Off"}, {"UNPARK", parked ? "Off" : "On"}});
    if (withMotion) {
      xml += indiVector("defSwitchVector", device, "TELESCOPE_MOTION_NS", "Idle",
                        {{"MOTION_NORTH", "Off"}, {"MOTION_SOUTH", "Off"}});
      xml += indiVector("defSwitchVector", device, "TELESCOPE_MOTION_WE", "Idle",
                        {{"MOTION_WEST", "Off"}, {"MOTION_EAST", "Off"}});
      xml += indiVector("defSwitchVector", device, "TELESCOPE_SLEW_RATE", "Idle",
                        {{"SLEW_GUIDE", "Off"},
                         {"SLEW_CENTERING", "On"},
                         {"SLEW_FIND", "Off"},
                         {"SLEW_MAX", "Off"}});
    }
    // INDI longitudes run east from 0 to 360, so 359.9 means 0.1 degrees west.
    xml += indiVector("defNumberVector", device, "GEOGRAPHIC_COORD", "Ok",
                      {{"LAT", "51.5"}, {"LONG", longitude}, {"ELEV", "10"}});
    // UTC 11:28:45 with an offset of +1 hour is 12:28:45 on the mount's local clock.
    xml += indiVector("defTextVector", device, "TIME_UTC", "Ok",
                      {{"UTC", "2026-12-22T11:28:45"}, {"OFFSET", "1.00"}});
    return xml;
  }

  // The first branch that matches takes the whole text, and a request that matches none, such as
  // the TRACK or SYNC choice, gets no answer.
  void onRequest(const std::string& xml) {
    if (contains(xml, "<getProperties")) {
      if (silent) return;
      std::string all;
      for (int d = 0; d < devicesBefore; ++d) {
        all += indiVector("defTextVector", "Focuser " + std::to_string(d), "DRIVER_INFO", "Idle",
                          {{"DRIVER_NAME", "Focuser"}, {"DRIVER_INTERFACE", "8"}});
      }
      if (withCamera) {
        all += indiVector("defTextVector", "CCD Simulator", "DRIVER_INFO", "Idle",
                          {{"DRIVER_NAME", "CCD Simulator"}, {"DRIVER_INTERFACE", "2"}});
        all += indiVector("defSwitchVector", "CCD Simulator", "CONNECTION", "Idle",
                          {{"CONNECT", "Off"}, {"DISCONNECT", "On"}});
      }
      all += indiVector("defTextVector", device, "DRIVER_INFO", "Idle",
                        {{"DRIVER_NAME", "Mount"}, {"DRIVER_INTERFACE", interface}});
      all += indiVector(
          "defSwitchVector", device, "CONNECTION", "Idle",
          {{"CONNECT", connected ? "On" : "Off"}, {"DISCONNECT", connected ? "Off" : "On"}});
      // A mount still unconnected shows only its driver and CONNECTION, and the rest waits for
      // CONNECT.
      if (connected) all += connectedProperties();
      link.incoming.push_back(all);
    } else if (contains(xml, onSwitch("CONNECTION", "CONNECT"))) {
      if (!answerConnect) return;
      if (connectFails) {
        // The driver's words are queued ahead of the Alert, so they have arrived when the failure
        // is seen.
        link.incoming.push_back("<message device=\"" + device +
                                "\" message=\"[ERROR] Failed to connect to port /dev/ttyUSB0\"/>");
        link.incoming.push_back(indiVector("setSwitchVector", device, "CONNECTION", "Alert",
                                           {{"CONNECT", "Off"}, {"DISCONNECT", "On"}}));
        return;
      }
      connected = true;
      link.incoming.push_back(indiVector("setSwitchVector", device, "CONNECTION", "Ok",
                                         {{"CONNECT", "On"}, {"DISCONNECT", "Off"}}) +
                              connectedProperties());
    } else if (contains(xml, "<newNumberVector") && contains(xml, "EQUATORIAL_EOD_COORD")) {
      std::smatch m;
      // RA and DEC must come in one vector, RA first; [^]* also spans the line breaks between
      // them. A mismatch fails the test and returns before the empty matches are converted.
      ASSERT_TRUE(std::regex_search(
          xml, m, std::regex("name=\"RA\">([-0-9.]+)<[^]*name=\"DEC\">([-0-9.]+)<")));
      // GO-TO and sync both end up here, so the callback has to tell them apart and queue the
      // answer itself.
      if (onCoordinates) onCoordinates(std::stod(m[1]), std::stod(m[2]));
    } else if (contains(xml, onSwitch("TELESCOPE_ABORT_MOTION", "ABORT"))) {
      // The Idle place ends the slew at a fixed 3 h, +40, wherever it was heading.
      link.incoming.push_back(indiVector("setSwitchVector", device, "TELESCOPE_ABORT_MOTION", "Ok",
                                         {{"ABORT", "Off"}}) +
                              place("Idle", 3, 40));
    }
  }

  ScriptedLink& link;
  std::string device = "Mount";
  // A sum of INDI interface bits, as text: 5 is telescope (1) plus guider (4).
  std::string interface = "5";
  std::string longitude = "359.9";
  bool withCamera = false;
  bool withMotion = false;  // the motion vectors and slew rates of the centring keys
  bool silent = false;      // takes the connection and never says a word
  int devicesBefore = 0;    // other devices the server names before the mount
  bool connected = false;
  bool parked = false;
  bool hasCoordinates = true;
  bool connectFails = false;
  bool answerConnect = true;
  // Hours and degrees given when the coordinates are defined; a GO-TO does not change them.
  double ra = 1, dec = 80;
  std::function<void(double, double)> onCoordinates;
};

}  // namespace noctaris::testing
