// The INDI mount against a real INDI server: indiserver with INDI's telescope simulator on a
// free port, its own socket path and a temporary HOME (the server writes ~/.indi), so these
// tests run in parallel with others. Where the simulator points is read with INDI's own
// indi_getprop, not through the code under test. The server and its driver are stopped at the
// end of each test, and also if the test process dies (the server gets SIGTERM then).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "mount/indi_link.h"
#include "mount/indi_mount.h"
#include "platform/posix/posix_network.h"
#include "support/fake_platform.h"
#include "support/loopback_server.h"

namespace noctaris {
namespace {

using Clock = std::chrono::steady_clock;
const std::string DEVICE = "Telescope Simulator";

// M42 and a star 45' from the pole, of date, hours and degrees.
constexpr double M42_RA = 5.5883, M42_DEC = -5.3911;
constexpr double POLAR_RA = 2.9716, POLAR_DEC = 89.3581;

double separationArcmin(double ra1, double dec1, double ra2, double dec2) {
  const double r = M_PI / 180;
  const double c = std::sin(dec1 * r) * std::sin(dec2 * r) +
                   std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * 15 * r);
  return std::acos(std::fmin(1.0, c)) / r * 60;
}

class IndiSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/noctaris-indi-sim-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    port_ = testing::closedLoopbackPort();
    ASSERT_GT(port_, 0);
    const std::string socketPath = home_ + "/indiserver.socket";
    const std::string log = home_ + "/indiserver.log";
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      // Its own process group, so the driver it starts goes with it; and a SIGTERM when
      // this test process dies, whatever kills it.
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      setenv("HOME", home_.c_str(), 1);
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(out, 2);
      const std::string port = std::to_string(port_);
      execlp("indiserver", "indiserver", "-p", port.c_str(), "-u", socketPath.c_str(),
             "indi_simulator_telescope", static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(pid_, pid_);
    // Up when it takes a connection (a few hundred milliseconds).
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    bool up = false;
    while (!up && Clock::now() < deadline) {
      up = PosixNetworkService(500).connect("127.0.0.1", port_) != nullptr;
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(up) << "indiserver did not start (is indi-bin installed?)";
  }

  void TearDown() override {
    mount_.close();
    if (pid_ > 0) {
      kill(-pid_, SIGTERM);
      int status = 0;
      const auto deadline = Clock::now() + std::chrono::seconds(5);
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
          kill(-pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      kill(-pid_, SIGKILL);  // the driver, should it have outlived the server
    }
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

  // indi_getprop's "device.property.element=value" lines, for the properties named.
  std::map<std::string, std::string> getprop(const std::string& property,
                                             const std::string& element = "*") {
    const std::string command = "indi_getprop -h 127.0.0.1 -p " + std::to_string(port_) +
                                " -t 3 '" + DEVICE + "." + property + "." + element +
                                "' 2>/dev/null";
    std::map<std::string, std::string> values;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return values;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      const size_t equals = text.find('=');
      const size_t dot = text.rfind('.', equals);
      if (equals == std::string::npos || dot == std::string::npos) continue;
      values[text.substr(dot + 1, equals - dot - 1)] = text.substr(equals + 1);
    }
    pclose(pipe);
    return values;
  }

  void setprop(const std::string& assignment) {
    const std::string command = "indi_setprop -h 127.0.0.1 -p " + std::to_string(port_) +
                                " -t 3 '" + DEVICE + "." + assignment + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The simulator's place, read by INDI's own tool.
  void simulatorPlace(double& ra, double& dec) {
    auto values = getprop("EQUATORIAL_EOD_COORD");
    ASSERT_TRUE(values.count("RA") && values.count("DEC"));
    ra = std::stod(values["RA"]);
    dec = std::stod(values["DEC"]);
  }

  // Connected through the program's client; then the test's site set (it starts at 0, 0)
  // and tracking switched on, as the tests measure with it on.
  void openAndPrepare() {
    const IndiFailure f = mount_.open({"127.0.0.1", port_});
    ASSERT_EQ(f, IndiFailure::None)
        << indiFailureText(f, {"127.0.0.1", port_}, DEVICE, mount_.message());
    EXPECT_EQ(mount_.deviceName(), DEVICE);
    setprop("GEOGRAPHIC_COORD.LAT;LONG;ELEV=51.4769;359.9985;46");
    setprop("TELESCOPE_TRACK_STATE.TRACK_ON=On");
  }

  IndiSlewStatus slewUntilEnd(int limitSeconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(limitSeconds);
    IndiSlewStatus status;
    while (status.phase == IndiSlewPhase::Slewing && Clock::now() < deadline) {
      status = mount_.poll(250);
    }
    return status;
  }

  std::string home_;
  int port_ = 0;
  pid_t pid_ = -1;
  PosixNetworkService network_;
  IndiMount mount_{network_, testing::waitReadable};
};

TEST_F(IndiSimulator, GotoLandsWithinAnArcminute) {
  openAndPrepare();
  struct Target {
    const char* name;
    double ra, dec;
  };
  for (const Target& t :
       {Target{"M42", M42_RA, M42_DEC}, Target{"near the pole", POLAR_RA, POLAR_DEC}}) {
    SCOPED_TRACE(t.name);
    ASSERT_EQ(mount_.startGoto(t.ra, t.dec), IndiFailure::None);
    const IndiSlewStatus first = mount_.poll(1000);
    EXPECT_EQ(first.phase, IndiSlewPhase::Slewing);
    const IndiSlewStatus end = slewUntilEnd(120);
    ASSERT_EQ(end.phase, IndiSlewPhase::Arrived)
        << indiFailureText(end.failure, {}, DEVICE, mount_.message());
    ASSERT_TRUE(end.havePlace);
    EXPECT_LT(separationArcmin(end.raHours, end.decDegrees, t.ra, t.dec), 1.0);
    double ra = 0, dec = 0;
    simulatorPlace(ra, dec);
    EXPECT_LT(separationArcmin(ra, dec, t.ra, t.dec), 1.0) << ra << " " << dec;
  }
  // The site the mount holds, as the test set it, read back (LONG runs 0 to 360 east).
  mount_.poll(300);
  const IndiSiteClock site = mount_.siteAndClock();
  ASSERT_TRUE(site.haveSite);
  EXPECT_NEAR(site.latitudeDegrees, 51.4769, 1e-6);
  EXPECT_NEAR(site.longitudeEastDegrees, 359.9985, 1e-6);
  EXPECT_TRUE(site.haveClock);
}

TEST_F(IndiSimulator, StopAbortsTheSlewAndTheMountStops) {
  openAndPrepare();
  ASSERT_EQ(mount_.startGoto(M42_RA, M42_DEC), IndiFailure::None);
  const auto start = Clock::now();
  IndiSlewStatus status;
  while (Clock::now() - start < std::chrono::seconds(2)) status = mount_.poll(250);
  ASSERT_EQ(status.phase, IndiSlewPhase::Slewing);
  ASSERT_EQ(mount_.stop(), IndiFailure::None);
  EXPECT_EQ(mount_.poll(0).phase, IndiSlewPhase::Stopped);
  const std::string state = getprop("EQUATORIAL_EOD_COORD", "_STATE")["_STATE"];
  EXPECT_TRUE(state == "Ok" || state == "Idle") << state;  // tracking, or idle: not slewing
  double ra1 = 0, dec1 = 0, ra2 = 0, dec2 = 0;
  simulatorPlace(ra1, dec1);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  simulatorPlace(ra2, dec2);
  EXPECT_GT(separationArcmin(ra1, dec1, M42_RA, M42_DEC), 60.0);  // stopped well short
  EXPECT_LT(separationArcmin(ra1, dec1, ra2, dec2), 1.0);         // and not moving on
}

// The driver killed in the middle of a slew: indiserver says its device is gone (and starts
// the driver again); the slew ends naming what happened, not a mount without coordinates.
TEST_F(IndiSimulator, ADriverKilledMidSlewIsNamed) {
  openAndPrepare();
  ASSERT_EQ(mount_.startGoto(M42_RA, M42_DEC), IndiFailure::None);
  ASSERT_EQ(mount_.poll(1000).phase, IndiSlewPhase::Slewing);
  // The server's one child is the driver.
  std::ifstream children("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) +
                         "/children");
  pid_t driver = 0;
  ASSERT_TRUE(children >> driver);
  ASSERT_EQ(kill(driver, SIGKILL), 0);
  const IndiSlewStatus end = slewUntilEnd(10);
  EXPECT_EQ(end.phase, IndiSlewPhase::Failed);
  EXPECT_EQ(indiFailureText(end.failure, {}, DEVICE, mount_.message()),
            "THE INDI DRIVER OF Telescope Simulator WENT AWAY");
}

TEST_F(IndiSimulator, SyncMakesTheObjectTheMountsPlace) {
  openAndPrepare();
  ASSERT_EQ(mount_.startGoto(M42_RA, M42_DEC), IndiFailure::None);
  ASSERT_EQ(slewUntilEnd(120).phase, IndiSlewPhase::Arrived);
  // Centred by hand 20' away, say: the sync makes that place the object's.
  const double ra = M42_RA + 0.01, dec = M42_DEC + 0.2;
  ASSERT_EQ(mount_.sync(ra, dec), IndiFailure::None)
      << indiFailureText(IndiFailure::Refused, {}, DEVICE, mount_.message());
  double nowRa = 0, nowDec = 0;
  simulatorPlace(nowRa, nowDec);
  EXPECT_LT(separationArcmin(nowRa, nowDec, ra, dec), 1.0) << nowRa << " " << nowDec;
  // ON_COORD_SET is back at TRACK, so the next coordinates slew again.
  auto onSet = getprop("ON_COORD_SET");
  EXPECT_EQ(onSet["TRACK"], "On");
  EXPECT_EQ(onSet["SYNC"], "Off");
}

TEST_F(IndiSimulator, AParkedMountIsRefusedAndLeftParked) {
  openAndPrepare();
  mount_.close();
  setprop("TELESCOPE_PARK.PARK=On");
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  while (Clock::now() < deadline && getprop("TELESCOPE_PARK")["PARK"] != "On") {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  ASSERT_EQ(getprop("TELESCOPE_PARK")["PARK"], "On");
  IndiMount again(network_, testing::waitReadable);
  EXPECT_EQ(again.open({"127.0.0.1", port_}), IndiFailure::Parked);
  again.close();
  EXPECT_EQ(getprop("TELESCOPE_PARK")["PARK"], "On");
}

TEST_F(IndiSimulator, ANamedDeviceThatIsNotThereAndOneThatIs) {
  EXPECT_EQ(mount_.open({"127.0.0.1", port_}, "EQMod Mount"), IndiFailure::NoSuchDevice);
  mount_.close();
  EXPECT_EQ(mount_.open({"127.0.0.1", port_}, DEVICE), IndiFailure::None);
}

// The key wait of a terminal where no key is pressed: it waits on the descriptors.
class SilentKeys : public testing::FakeKeyboard {
 public:
  using FakeKeyboard::FakeKeyboard;
  WakeUp waitForKeyOr(const std::vector<int>& descriptors, int maxMillis) override {
    for (int fd : descriptors) testing::waitReadable(fd, maxMillis);
    return {false, descriptors};
  }
};

// Scope type 5's link, as "G" drives it: a slew stopped by a key stops the simulator short of
// the object; a slew to the end arrives, and a sync makes the object the mount's place.
TEST_F(IndiSimulator, TheFamilysLinkStopsArrivesAndSyncs) {
  testing::TestRig rig;
  SilentKeys keys{rig.clock};
  Platform platform{rig.screen, keys, rig.clock, rig.files, rig.serial, &network_};
  Noctaris n{platform};
  n.indi.server = "127.0.0.1:" + std::to_string(port_);
  LinkWaiter waiter{platform};
  std::unique_ptr<MountLink> link = openIndiLink(n, waiter);
  ASSERT_NE(link, nullptr) << n.mountFailure;
  setprop("GEOGRAPHIC_COORD.LAT;LONG;ELEV=51.4769;359.9985;46");

  const SkyPosition m42 = skyPositionOf(M42_RA, M42_DEC);
  const double ra42 = decimalRightAscension(m42), dec42 = decimalDeclination(m42);
  ASSERT_TRUE(link->goTo(m42)) << n.mountFailure;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  SlewStatus status = link->poll();
  ASSERT_EQ(status.state, SlewState::Slewing) << status.message;
  ASSERT_TRUE(link->stop()) << n.mountFailure;
  EXPECT_EQ(link->poll().state, SlewState::Arrived);  // at rest, short of the object
  double ra1 = 0, dec1 = 0, ra2 = 0, dec2 = 0;
  simulatorPlace(ra1, dec1);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  simulatorPlace(ra2, dec2);
  EXPECT_GT(separationArcmin(ra1, dec1, ra42, dec42), 60.0);
  EXPECT_LT(separationArcmin(ra1, dec1, ra2, dec2), 1.0);

  ASSERT_TRUE(link->goTo(m42)) << n.mountFailure;
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    status = link->poll();
  } while (status.state == SlewState::Slewing && Clock::now() < deadline);
  ASSERT_EQ(status.state, SlewState::Arrived) << status.message;
  simulatorPlace(ra1, dec1);
  EXPECT_LT(separationArcmin(ra1, dec1, ra42, dec42), 1.0);

  const SkyPosition centred = skyPositionOf(M42_RA + 0.01, M42_DEC + 0.2);
  ASSERT_TRUE(link->sync(centred)) << n.mountFailure;
  simulatorPlace(ra1, dec1);
  EXPECT_LT(
      separationArcmin(ra1, dec1, decimalRightAscension(centred), decimalDeclination(centred)),
      1.0);
  MountSite site;
  ASSERT_TRUE(link->mountSite(site));
  EXPECT_NEAR(site.longitudeDegrees, 0.0015, 1e-5);  // 359.9985 east
  link->close();
}

}  // namespace
}  // namespace noctaris
