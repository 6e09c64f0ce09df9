#pragma once
// A GO-TO mount behind an INDI server, driven as a client over a network connection, in one
// thread: every call reads what the server has sent, waits at most the time it states, and
// never blocks on a silent or vanished server. What the server sends is kept as devices and
// properties; the mount is one device among them.
//
// A "G" runs: open() (server, device, CONNECTION, parked?), startGoto(), then poll() until
// it reports an end (arrived, alert, lost, time limit), stop() on a key; after arrival
// sync(). The site and clock the mount holds are read, never written.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mount/indi_xml.h"
#include "platform/network.h"

namespace noctaris {

struct IndiServerAddress {
  std::string host = "localhost";
  int port = 7624;
  std::string text() const { return host + ":" + std::to_string(port); }
};

// "HOST", "HOST:PORT" or "[IPv6]:PORT"; false for an empty host or a port not 1 to 65535.
bool parseIndiServerAddress(std::string_view text, IndiServerAddress& address);

struct IndiProperty {
  IndiKind kind = IndiKind::None;
  IndiState state = IndiState::Unknown;
  std::map<std::string, std::string> values;  // element name -> trimmed text
  std::vector<std::string> order;             // the element names as the driver defined them
  // The element's value as a number or as a switch; false when absent or not of that form.
  bool number(const std::string& element, double& value) const;
  bool switchOn(const std::string& element) const;
};

struct IndiDevice {
  std::map<std::string, IndiProperty> properties;
  std::string lastMessage;     // the newest words of the driver, from any property or <message>
  long long messageCount = 0;  // how many times the driver has had words
  const IndiProperty* find(const std::string& name) const;
};

// The bit of DRIVER_INFO.DRIVER_INTERFACE that marks a telescope (mount) driver.
inline constexpr unsigned long long INDI_TELESCOPE_INTERFACE = 1;

enum class IndiFailure {
  None,
  ServerUnreachable,    // no connection to host:port
  NoTelescope,          // no device with the telescope bit
  NoSuchDevice,         // the named device is not on the server
  DeviceDidNotConnect,  // CONNECTION went Alert or did not finish in time
  NoCoordinates,        // the device has no EQUATORIAL_EOD_COORD: not a GO-TO mount
  Parked,               // TELESCOPE_PARK says PARK; the mount is left parked
  Refused,              // a property went Alert: the driver's words are in `message`
  ServerLost,           // the server hung up or the connection broke
  MalformedXml,         // the server's bytes are not XML
  SlewTimedOut,         // still Busy at the slew limit: waiting stopped, the mount left alone
  NoReply,              // a request the driver never answered within its limit
  ServerSilent,         // the server took the connection and sent nothing within listMillis
  DriverGone,           // the device vanished from the server (its driver died)
  Disconnected,         // the device dropped its coordinates (disconnected by someone)
  TooManyDevices,       // no telescope among the first MAX_INDI_DEVICES the server named
};

// The devices kept of one server; the one named with --indi-device is kept beyond them.
inline constexpr size_t MAX_INDI_DEVICES = 4096;

enum class IndiSlewPhase { Slewing, Arrived, Stopped, Failed };

struct IndiSlewStatus {
  IndiSlewPhase phase = IndiSlewPhase::Slewing;
  IndiFailure failure = IndiFailure::None;  // set when phase is Failed
  bool havePlace = false;                   // the mount has reported where it points
  double raHours = 0;                       // of date, 0 to 24
  double decDegrees = 0;
};

// The site and clock the mount holds, as the driver reports them.
struct IndiSiteClock {
  bool haveSite = false;
  double latitudeDegrees = 0;       // north positive
  double longitudeEastDegrees = 0;  // 0 to 360 east of Greenwich, INDI's convention
  bool haveClock = false;
  std::string utc;            // "2026-12-22T11:28:45"
  double utcOffsetHours = 0;  // the mount's zone, hours ahead of UTC
};

struct IndiLimits {
  int listMillis = 5000;            // the server naming its devices
  int deviceConnectMillis = 30000;  // CONNECTION to the mount (a serial mount is slow)
  int coordinatesMillis = 3000;     // after connecting, for EQUATORIAL_EOD_COORD to appear
  int replyMillis = 5000;           // an abort or a sync being answered
  int slewMillis = 5 * 60 * 1000;   // the longest a slew may stay Busy
};

class IndiMount {
 public:
  using Millis = std::function<long long()>;                               // a monotonic clock
  using Traffic = std::function<void(bool sent, std::string_view bytes)>;  // the scope log
  // Waits at most maxMillis for the descriptor to turn readable; it may end sooner (a key
  // pressed, a signal). The program passes its key wait, so a key ends a poll() at once; while
  // a key waits unread, such a wait must still pass the time (sleep), or open(), stop() and
  // sync(), which wait for the driver's answers, would spin until their limits.
  using Wait = std::function<void(int descriptor, int maxMillis)>;

  // `now` defaults to the steady clock; `traffic`, when set, sees every byte both ways.
  IndiMount(NetworkService& network, Wait wait, IndiLimits limits = {}, Millis now = {},
            Traffic traffic = {});
  ~IndiMount();

  // Connects to the server, finds the device (by name, or the first telescope), connects it
  // when it is not, and checks that it is a GO-TO mount that is not parked.
  IndiFailure open(const IndiServerAddress& server, const std::string& deviceName = "");
  // ON_COORD_SET to TRACK, tracking on, then RA (hours) and DEC (degrees) of date in one vector.
  IndiFailure startGoto(double raHours, double decDegrees);
  // Reads for at most waitMillis and says how the slew stands.
  IndiSlewStatus poll(int waitMillis);
  // TELESCOPE_ABORT_MOTION, then waits (replyMillis at most) for the driver to confirm.
  IndiFailure stop();
  // ON_COORD_SET to SYNC, the object's RA and DEC, the driver's answer, then ON_COORD_SET back
  // to TRACK so that the next set of coordinates (ours or another client's) slews again.
  IndiFailure sync(double raHours, double decDegrees);
  IndiSiteClock siteAndClock() const;
  // The slew rates of TELESCOPE_SLEW_RATE, slowest first as the driver lists them; none when
  // the driver has no such property.
  std::vector<std::string> slewRates() const;
  // Centring: the rate's switch on (when the driver has rates), then the motion vector
  // (TELESCOPE_MOTION_NS or TELESCOPE_MOTION_WE) with the one direction on.
  IndiFailure startMotion(const std::string& vector, const std::string& direction,
                          const std::string& rate);
  // Every direction of the motion vector off.
  IndiFailure stopMotion(const std::string& vector);
  // Leaves the device connected (other clients may use it) and closes the link.
  void close();

  const std::string& deviceName() const { return device_; }
  // The driver's words of the last Refused or DeviceDidNotConnect, or the XML fault.
  const std::string& message() const { return message_; }
  const std::map<std::string, IndiDevice>& devices() const { return devices_; }
  // The connection's descriptor, for the key wait to watch; -1 when there is none.
  int descriptor() const { return connection_ ? connection_->descriptor() : -1; }
  bool connected() const { return connection_ != nullptr; }

 private:
  IndiFailure send(const std::string& xml);
  // Reads and applies what arrives within waitMillis; a failure when the stream ends or breaks.
  IndiFailure pump(int waitMillis);
  // pump() until done() holds or the limit passes; NoReply at the limit.
  IndiFailure waitFor(int limitMillis, const std::function<bool()>& done);
  void apply(IndiMessage& message);
  // The three verbs that change what is kept of a device, as apply() meets them.
  void applyDefine(IndiDevice& device, IndiMessage& message);
  void applySet(IndiDevice& device, IndiMessage& message);
  void applyDelete(std::map<std::string, IndiDevice>::iterator device, const IndiMessage& message);
  const IndiProperty* property(const std::string& name) const;
  std::string chooseTelescope() const;
  // The steps of open(): the device named (or the first telescope) chosen once the server's
  // list is in, connected when it is not, and its coordinates (and park state) defined.
  IndiFailure chooseDevice(const std::string& deviceName);
  IndiFailure connectDevice();
  IndiFailure awaitCoordinates();
  bool quiet() const;  // the server has sent nothing for QUIET_MILLIS
  // How many times the device has had words so far, and its newest words if it has had any
  // since that count was taken.
  long long messageMark() const;
  std::string wordsSince(long long mark) const;
  IndiFailure fail(IndiFailure failure);

  void drop();  // closes and forgets the connection

  NetworkService& network_;
  Wait wait_;
  std::unique_ptr<NetworkConnection> connection_;
  IndiLimits limits_;
  Millis now_;
  Traffic traffic_;
  std::unique_ptr<IndiXmlReader> reader_;
  long long lastData_ = 0;  // when bytes last came
  std::map<std::string, IndiDevice> devices_;
  std::vector<std::string> deviceOrder_;  // devices in the order the server named them
  size_t stored_ = 0;                     // bytes of names and values kept, within a cap
  bool heard_ = false;                    // the server has sent anything at all
  bool devicesCut_ = false;               // a device was left out at MAX_INDI_DEVICES
  std::string wanted_;                    // the device named by the user, kept whatever the cap
  std::string device_;
  std::string message_;
  IndiFailure broken_ = IndiFailure::None;  // the stream's end, once it has ended

  // The slew under way.
  bool slewing_ = false;
  bool sawBusy_ = false;        // the driver has said Busy since the GO-TO was sent
  bool deviceDeleted_ = false;  // the server has deleted the whole device since then
  IndiState stateBefore_ = IndiState::Unknown;
  IndiSlewStatus last_;
  // Updates of the mount's coordinates received, and how many of them said Alert.
  long long eodUpdates_ = 0, eodAlerts_ = 0;
  long long slewStart_ = 0;
  double targetRa_ = 0, targetDec_ = 0;
  long long messageAtStart_ = 0;
};

// The screen's words for a failure, at most 71 characters (the row from column 10).
std::string indiFailureText(IndiFailure failure, const IndiServerAddress& server,
                            const std::string& device, const std::string& message);

}  // namespace noctaris
