#include "mount/indi_mount.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>

namespace noctaris {
namespace {

constexpr const char* EOD = "EQUATORIAL_EOD_COORD";
// The server has named all it has once it has been silent this long.
constexpr int QUIET_MILLIS = 700;
// Each wait reads in slices this long, so conditions are looked at again soon after data.
constexpr int SLICE_MILLIS = 100;
// A place within this many degrees of the target is the target (1 minute of arc).
constexpr double ARRIVED_DEGREES = 1.0 / 60;
// An Ok after Busy this far from the target is a slew stopped short, not an arrival.
constexpr double NEAR_DEGREES = 1.0;
// Caps on what a server may make us keep.
constexpr size_t MAX_PROPERTIES = 1024;
constexpr size_t MAX_STORED_BYTES = 8 << 20;  // names and values of every property kept
constexpr size_t TEXT_COLUMNS = 71;
// After a sync's first answer, how long to read on for an Alert behind it.
constexpr int SYNC_SETTLE_MILLIS = 500;

long long steadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Angle between two places of the sky, in degrees (RA in hours).
double separationDegrees(double ra1, double dec1, double ra2, double dec2) {
  constexpr double RAD = 3.14159265358979323846 / 180;
  const double a1 = ra1 * 15 * RAD, a2 = ra2 * 15 * RAD, d1 = dec1 * RAD, d2 = dec2 * RAD;
  // Haversine form: exact for the small angles that matter here.
  const double s = std::sin((d2 - d1) / 2), t = std::sin((a2 - a1) / 2);
  const double h = s * s + std::cos(d1) * std::cos(d2) * t * t;
  return 2 * std::asin(std::sqrt(std::min(1.0, h))) / RAD;
}

size_t storedBytes(const IndiProperty& property) {
  size_t bytes = 0;
  for (const auto& [name, value] : property.values) bytes += name.size() + value.size();
  return bytes;
}

size_t storedBytes(const IndiDevice& device) {
  size_t bytes = device.lastMessage.size();
  for (const auto& [name, property] : device.properties)
    bytes += name.size() + storedBytes(property);
  return bytes;
}

// Printable ASCII only, cut to the row: the text may come from any driver.
std::string screenText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (out.size() == TEXT_COLUMNS) break;
    out += (c >= 32 && c < 127) ? c : '?';
  }
  return out;
}

}  // namespace

bool parseIndiServerAddress(std::string_view text, IndiServerAddress& address) {
  std::string_view host = text, port;
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
  } else if (const size_t colon = text.find(':');
             colon != std::string_view::npos &&
             text.find(':', colon + 1) == std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) return false;
  }
  if (host.empty()) return false;
  int number = 7624;
  if (!port.empty()) {
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) {
      return false;
    }
    number = std::stoi(std::string(port));
    if (number < 1 || number > 65535) return false;
  }
  address.host = std::string(host);
  address.port = number;
  return true;
}

bool IndiProperty::number(const std::string& element, double& value) const {
  const auto found = values.find(element);
  return found != values.end() && parseIndiNumber(found->second, value);
}

bool IndiProperty::switchOn(const std::string& element) const {
  const auto found = values.find(element);
  return found != values.end() && found->second == "On";
}

const IndiProperty* IndiDevice::find(const std::string& name) const {
  const auto found = properties.find(name);
  return found == properties.end() ? nullptr : &found->second;
}

IndiMount::IndiMount(NetworkService& network, Wait wait, IndiLimits limits, Millis now,
                     Traffic traffic)
    : network_(network),
      wait_(std::move(wait)),
      limits_(limits),
      now_(now ? std::move(now) : Millis(steadyMillis)),
      traffic_(std::move(traffic)),
      reader_(std::make_unique<IndiXmlReader>()) {}

IndiMount::~IndiMount() {
  close();
}

void IndiMount::close() {
  drop();
}

void IndiMount::drop() {
  if (connection_) connection_->close();
  connection_.reset();
}

IndiFailure IndiMount::fail(IndiFailure failure) {
  slewing_ = false;
  return failure;
}

IndiFailure IndiMount::send(const std::string& xml) {
  if (broken_ != IndiFailure::None) return broken_;
  if (traffic_) traffic_(true, xml);
  if (!connection_ || !connection_->write(xml)) {
    broken_ = IndiFailure::ServerLost;
    drop();
  }
  return broken_;
}

IndiFailure IndiMount::pump(int waitMillis) {
  if (broken_ != IndiFailure::None) return broken_;
  if (!connection_) return broken_ = IndiFailure::ServerLost;
  std::string bytes;
  bool open = connection_->read(bytes);
  if (open && bytes.empty() && waitMillis > 0) {
    if (wait_) wait_(connection_->descriptor(), waitMillis);
    open = connection_->read(bytes);
  }
  if (!open) {
    broken_ = IndiFailure::ServerLost;
    drop();
    return broken_;
  }
  if (bytes.empty()) return IndiFailure::None;
  if (traffic_) traffic_(false, bytes);
  lastData_ = now_();
  heard_ = true;
  std::vector<IndiMessage> messages;
  const bool wellFormed = reader_->feed(bytes, messages);
  // What came complete before a fault is still applied: an Alert's words may be in it.
  for (IndiMessage& message : messages) apply(message);
  if (!wellFormed) {
    broken_ = IndiFailure::MalformedXml;
    message_ = reader_->error();
    drop();
  }
  return broken_;
}

IndiFailure IndiMount::waitFor(int limitMillis, const std::function<bool()>& done) {
  const long long deadline = now_() + limitMillis;
  for (;;) {
    if (done()) return IndiFailure::None;
    const long long left = deadline - now_();
    if (left <= 0) return IndiFailure::NoReply;
    if (IndiFailure f = pump(static_cast<int>(std::min<long long>(left, SLICE_MILLIS)));
        f != IndiFailure::None) {
      // The last bytes before a hang-up may have finished the wait.
      return done() ? IndiFailure::None : f;
    }
  }
}

void IndiMount::apply(IndiMessage& message) {
  if (message.device.empty()) return;  // the server's own words, not a device's
  auto known = devices_.find(message.device);
  if (known == devices_.end()) {
    if (message.verb != IndiVerb::Define) return;
    const bool full =
        devices_.size() >= MAX_INDI_DEVICES || stored_ + message.device.size() > MAX_STORED_BYTES;
    if (full && message.device != wanted_) {
      devicesCut_ = true;
      return;
    }
    stored_ += message.device.size();
    known = devices_.emplace(message.device, IndiDevice{}).first;
    deviceOrder_.push_back(message.device);
  }
  IndiDevice& device = known->second;
  if (!message.message.empty()) {
    stored_ += message.message.size();
    stored_ -= device.lastMessage.size();
    device.lastMessage = message.message;
    ++device.messageCount;
  }
  switch (message.verb) {
    case IndiVerb::Define:
      return applyDefine(device, message);
    case IndiVerb::Set:
      return applySet(device, message);
    case IndiVerb::Delete:
      return applyDelete(known, message);
    case IndiVerb::Message:
    case IndiVerb::Other:
      return;
  }
}

void IndiMount::applyDefine(IndiDevice& device, IndiMessage& message) {
  if (message.kind == IndiKind::None) return;
  IndiProperty fresh{message.kind, message.state, {}, {}};
  for (IndiElement& element : message.elements) {
    if (!fresh.values.count(element.name)) fresh.order.push_back(element.name);
    fresh.values[element.name] = std::move(element.value);
  }
  const IndiProperty* old = device.find(message.name);
  const size_t oldBytes = old ? message.name.size() + storedBytes(*old) : 0;
  const size_t newBytes = message.name.size() + storedBytes(fresh);
  if ((!old && device.properties.size() >= MAX_PROPERTIES) ||
      stored_ - oldBytes + newBytes > MAX_STORED_BYTES) {
    return;
  }
  stored_ = stored_ - oldBytes + newBytes;
  device.properties[message.name] = std::move(fresh);
}

void IndiMount::applySet(IndiDevice& device, IndiMessage& message) {
  // A set of a property never defined is not ours to keep (the protocol ignores it).
  const auto found = device.properties.find(message.name);
  if (found == device.properties.end()) return;
  IndiProperty& property = found->second;
  if (message.state != IndiState::Unknown) property.state = message.state;
  if (message.device == device_ && message.name == EOD) {
    ++eodUpdates_;
    if (message.state == IndiState::Alert) ++eodAlerts_;
  }
  for (IndiElement& element : message.elements) {
    const auto value = property.values.find(element.name);
    if (value == property.values.end()) continue;
    if (stored_ - value->second.size() + element.value.size() > MAX_STORED_BYTES) continue;
    stored_ = stored_ - value->second.size() + element.value.size();
    value->second = std::move(element.value);
  }
}

void IndiMount::applyDelete(std::map<std::string, IndiDevice>::iterator known,
                            const IndiMessage& message) {
  IndiDevice& device = known->second;
  if (message.name.empty()) {
    // indiserver says so of every device of a driver that died, then restarts the driver,
    // which names the device again at once: remembered, so that the slew knows why.
    if (message.device == device_) deviceDeleted_ = true;
    stored_ -= storedBytes(device) + message.device.size();
    devices_.erase(known);
    deviceOrder_.erase(std::find(deviceOrder_.begin(), deviceOrder_.end(), message.device));
  } else if (const IndiProperty* gone = device.find(message.name); gone != nullptr) {
    stored_ -= message.name.size() + storedBytes(*gone);
    device.properties.erase(message.name);
  }
}

const IndiProperty* IndiMount::property(const std::string& name) const {
  const auto device = devices_.find(device_);
  return device == devices_.end() ? nullptr : device->second.find(name);
}

long long IndiMount::messageMark() const {
  const auto device = devices_.find(device_);
  return device == devices_.end() ? 0 : device->second.messageCount;
}

std::string IndiMount::wordsSince(long long mark) const {
  const auto device = devices_.find(device_);
  if (device == devices_.end() || device->second.messageCount <= mark) return "";
  return device->second.lastMessage;
}

std::string IndiMount::chooseTelescope() const {
  for (const std::string& name : deviceOrder_) {
    // The interface is a bit mask written as a whole number ("5": telescope and guider).
    const IndiProperty* info = devices_.at(name).find("DRIVER_INFO");
    if (info == nullptr) continue;
    const auto text = info->values.find("DRIVER_INTERFACE");
    if (text == info->values.end()) continue;
    unsigned long long bits = 0;
    const char* begin = text->second.data();
    const char* end = begin + text->second.size();
    const auto [stop, error] = std::from_chars(begin, end, bits);
    if (error == std::errc() && stop == end && (bits & INDI_TELESCOPE_INTERFACE) != 0) return name;
  }
  return {};
}

bool IndiMount::quiet() const {
  return now_() - lastData_ >= QUIET_MILLIS;
}

IndiFailure IndiMount::chooseDevice(const std::string& deviceName) {
  // The device: the one named, or the first whose driver says it drives a telescope (it says
  // so before it is connected). Drivers answer in their own time, so the list is waited for
  // as long as any other answer, not only until a pause.
  auto found = [&] {
    if (!deviceName.empty()) {
      const auto device = devices_.find(deviceName);
      return device != devices_.end() && device->second.find("CONNECTION") != nullptr;
    }
    return !chooseTelescope().empty();
  };
  const IndiFailure f = waitFor(limits_.listMillis, found);
  if (f != IndiFailure::None && f != IndiFailure::NoReply) return f;
  if (!heard_) return IndiFailure::ServerSilent;
  if (deviceName.empty()) {
    device_ = chooseTelescope();
    if (device_.empty())
      return devicesCut_ ? IndiFailure::TooManyDevices : IndiFailure::NoTelescope;
  } else {
    if (!devices_.count(deviceName)) return IndiFailure::NoSuchDevice;
    device_ = deviceName;
  }
  return IndiFailure::None;
}

IndiFailure IndiMount::connectDevice() {
  // Connect it when it is not; a mount on a serial line can take many seconds.
  const IndiProperty* connection = property("CONNECTION");
  if (connection == nullptr || connection->switchOn("CONNECT")) return IndiFailure::None;
  const long long before = messageMark();
  if (IndiFailure s = send(indiNewSwitch(device_, "CONNECTION", "CONNECT"));
      s != IndiFailure::None) {
    return s;
  }
  devices_.at(device_).properties["CONNECTION"].state = IndiState::Busy;
  const IndiFailure f = waitFor(limits_.deviceConnectMillis, [this] {
    const IndiProperty* c = property("CONNECTION");
    return c == nullptr || c->state == IndiState::Alert ||
           (c->state == IndiState::Ok && c->switchOn("CONNECT"));
  });
  if (f == IndiFailure::NoReply) return IndiFailure::DeviceDidNotConnect;
  if (f != IndiFailure::None) return f;
  connection = property("CONNECTION");
  if (connection == nullptr || connection->state == IndiState::Alert) {
    message_ = wordsSince(before);
    return IndiFailure::DeviceDidNotConnect;
  }
  return IndiFailure::None;
}

IndiFailure IndiMount::awaitCoordinates() {
  // A connected mount defines its coordinates and the rest of its properties in one burst.
  IndiFailure f = waitFor(limits_.coordinatesMillis, [this] { return property(EOD) != nullptr; });
  if (f == IndiFailure::NoReply) return IndiFailure::NoCoordinates;
  if (f != IndiFailure::None) return f;
  // Drivers define TELESCOPE_PARK (when the mount can park) after the coordinates and the
  // switches a GO-TO uses; a chatty mount that never falls quiet costs the limit at most.
  f = waitFor(limits_.coordinatesMillis,
              [&] { return property("TELESCOPE_PARK") != nullptr || quiet(); });
  if (f != IndiFailure::None && f != IndiFailure::NoReply) return f;
  if (property(EOD) == nullptr) return IndiFailure::NoCoordinates;

  const IndiProperty* park = property("TELESCOPE_PARK");
  if (park != nullptr && park->switchOn("PARK")) return IndiFailure::Parked;
  return IndiFailure::None;
}

IndiFailure IndiMount::open(const IndiServerAddress& server, const std::string& deviceName) {
  close();
  broken_ = IndiFailure::None;
  slewing_ = false;
  devices_.clear();
  deviceOrder_.clear();
  stored_ = 0;
  heard_ = false;
  devicesCut_ = false;
  wanted_ = deviceName;
  message_.clear();
  reader_ = std::make_unique<IndiXmlReader>();
  connection_ = network_.connect(server.host, server.port);
  if (!connection_) return IndiFailure::ServerUnreachable;
  lastData_ = now_();
  if (IndiFailure f = send(indiGetProperties()); f != IndiFailure::None) return f;
  if (IndiFailure f = chooseDevice(deviceName); f != IndiFailure::None) return f;
  if (IndiFailure f = connectDevice(); f != IndiFailure::None) return f;
  return awaitCoordinates();
}

IndiFailure IndiMount::startGoto(double raHours, double decDegrees) {
  // INDI's ranges: RA 0 to 24 hours, DEC -90 to 90 degrees (a driver refuses others).
  raHours = std::fmod(raHours, 24.0);
  if (raHours < 0) raHours += 24;
  decDegrees = std::clamp(decDegrees, -90.0, 90.0);
  if (property(EOD) == nullptr)
    return fail(broken_ != IndiFailure::None ? broken_ : IndiFailure::NoCoordinates);
  const IndiProperty* onSet = property("ON_COORD_SET");
  if (onSet != nullptr && onSet->values.count("TRACK")) {
    if (IndiFailure f = send(indiNewSwitch(device_, "ON_COORD_SET", "TRACK"));
        f != IndiFailure::None) {
      return fail(f);
    }
  }
  // Tracking on: the mount then holds the object once there (and a simulator lands on it).
  const IndiProperty* tracking = property("TELESCOPE_TRACK_STATE");
  if (tracking != nullptr && tracking->values.count("TRACK_ON") &&
      !tracking->switchOn("TRACK_ON")) {
    if (IndiFailure f = send(indiNewSwitch(device_, "TELESCOPE_TRACK_STATE", "TRACK_ON"));
        f != IndiFailure::None) {
      return fail(f);
    }
  }
  stateBefore_ = property(EOD)->state;
  messageAtStart_ = messageMark();
  if (IndiFailure f = send(indiNewNumbers(device_, EOD, {{"RA", raHours}, {"DEC", decDegrees}}));
      f != IndiFailure::None) {
    return fail(f);
  }
  slewing_ = true;
  sawBusy_ = false;
  deviceDeleted_ = false;
  slewStart_ = now_();
  targetRa_ = raHours;
  targetDec_ = decDegrees;
  last_ = IndiSlewStatus{};
  return IndiFailure::None;
}

IndiSlewStatus IndiMount::poll(int waitMillis) {
  if (!slewing_) {
    // Keep the model current between commands (a later GO-TO must know the state it starts
    // from), but report the last slew as it ended.
    pump(waitMillis);
    return last_;
  }
  IndiSlewStatus status;
  auto finish = [&](IndiSlewPhase phase, IndiFailure failure) {
    status.phase = phase;
    status.failure = failure;
    slewing_ = false;
  };
  const IndiFailure f = pump(waitMillis);
  const IndiProperty* eod = property(EOD);
  if (eod != nullptr) {
    status.havePlace = eod->number("RA", status.raHours) && eod->number("DEC", status.decDegrees);
  }
  const long long elapsed = now_() - slewStart_;
  const bool there = status.havePlace &&
                     separationDegrees(status.raHours, status.decDegrees, targetRa_, targetDec_) <=
                         ARRIVED_DEGREES;
  if (f != IndiFailure::None) {
    finish(IndiSlewPhase::Failed, f);
  } else if (eod == nullptr) {
    // It had them when the slew began: the driver went away, or the mount was disconnected.
    finish(IndiSlewPhase::Failed, deviceDeleted_ || !devices_.count(device_)
                                      ? IndiFailure::DriverGone
                                      : IndiFailure::Disconnected);
  } else if (eod->state == IndiState::Busy) {
    sawBusy_ = true;
    if (elapsed >= limits_.slewMillis) finish(IndiSlewPhase::Failed, IndiFailure::SlewTimedOut);
  } else if (eod->state == IndiState::Alert && (sawBusy_ || stateBefore_ != IndiState::Alert)) {
    // An Alert left from an earlier command counts only once this slew has started.
    message_ = wordsSince(messageAtStart_);
    finish(IndiSlewPhase::Failed, IndiFailure::Refused);
  } else if (there && eod->state != IndiState::Alert) {
    finish(IndiSlewPhase::Arrived, IndiFailure::None);
  } else if (sawBusy_ && eod->state == IndiState::Ok) {
    // Ok after Busy: the driver says it is there, though not within a minute of arc; far
    // off, it was stopped (by another client) and is tracking where it stopped.
    const bool near = status.havePlace && separationDegrees(status.raHours, status.decDegrees,
                                                            targetRa_, targetDec_) <= NEAR_DEGREES;
    finish(near ? IndiSlewPhase::Arrived : IndiSlewPhase::Stopped, IndiFailure::None);
  } else if (sawBusy_ && eod->state == IndiState::Idle) {
    finish(IndiSlewPhase::Stopped, IndiFailure::None);  // stopped by someone else
  } else if (!sawBusy_ && elapsed >= limits_.replyMillis) {
    // A driver that takes a GO-TO says Busy at once; silence means it did not take it.
    message_ = wordsSince(messageAtStart_);
    finish(IndiSlewPhase::Failed, message_.empty() ? IndiFailure::NoReply : IndiFailure::Refused);
  }
  last_ = status;
  return status;
}

IndiFailure IndiMount::stop() {
  const bool wasSlewing = slewing_;
  slewing_ = false;
  const IndiProperty* abort = property("TELESCOPE_ABORT_MOTION");
  if (abort == nullptr) return broken_ != IndiFailure::None ? broken_ : IndiFailure::Refused;
  const long long before = messageMark();
  if (IndiFailure f = send(indiNewSwitch(device_, "TELESCOPE_ABORT_MOTION", "ABORT"));
      f != IndiFailure::None) {
    return f;
  }
  devices_.at(device_).properties["TELESCOPE_ABORT_MOTION"].state = IndiState::Busy;
  const IndiFailure f = waitFor(limits_.replyMillis, [this] {
    const IndiProperty* a = property("TELESCOPE_ABORT_MOTION");
    return a == nullptr || a->state == IndiState::Ok || a->state == IndiState::Alert ||
           a->state == IndiState::Idle;
  });
  const IndiProperty* a = property("TELESCOPE_ABORT_MOTION");
  const IndiProperty* eod = property(EOD);
  if (eod != nullptr) {
    last_.havePlace = eod->number("RA", last_.raHours) && eod->number("DEC", last_.decDegrees);
  }
  if (f != IndiFailure::None) return f;
  if (a != nullptr && a->state == IndiState::Alert) {
    message_ = wordsSince(before);
    return IndiFailure::Refused;
  }
  if (wasSlewing) last_.phase = IndiSlewPhase::Stopped;
  return IndiFailure::None;
}

std::vector<std::string> IndiMount::slewRates() const {
  const IndiProperty* rates = property("TELESCOPE_SLEW_RATE");
  return rates == nullptr ? std::vector<std::string>{} : rates->order;
}

IndiFailure IndiMount::startMotion(const std::string& vector, const std::string& direction,
                                   const std::string& rate) {
  const IndiProperty* motion = property(vector);
  if (motion == nullptr || !motion->values.count(direction)) {
    return broken_ != IndiFailure::None ? broken_ : IndiFailure::Refused;
  }
  if (!rate.empty()) {
    if (IndiFailure f = send(indiNewSwitch(device_, "TELESCOPE_SLEW_RATE", rate));
        f != IndiFailure::None) {
      return f;
    }
  }
  return send(indiNewSwitch(device_, vector, direction));
}

IndiFailure IndiMount::stopMotion(const std::string& vector) {
  const IndiProperty* motion = property(vector);
  if (motion == nullptr) return broken_ != IndiFailure::None ? broken_ : IndiFailure::Refused;
  return send(indiSwitchesOff(device_, vector, motion->order));
}

IndiFailure IndiMount::sync(double raHours, double decDegrees) {
  const IndiProperty* onSet = property("ON_COORD_SET");
  if (onSet == nullptr || !onSet->values.count("SYNC") || property(EOD) == nullptr) {
    message_.clear();
    return broken_ != IndiFailure::None ? broken_ : IndiFailure::Refused;
  }
  const long long before = messageMark();
  if (IndiFailure f = send(indiNewSwitch(device_, "ON_COORD_SET", "SYNC"));
      f != IndiFailure::None) {
    return f;
  }
  if (IndiFailure f = send(indiNewNumbers(device_, EOD, {{"RA", raHours}, {"DEC", decDegrees}}));
      f != IndiFailure::None) {
    return f;
  }
  // The driver answers a sync with one update of the coordinates; an update already on its
  // way may come first, so read on briefly after the first and take any Alert among them.
  const long long updatesBefore = eodUpdates_, alertsBefore = eodAlerts_;
  IndiFailure f = waitFor(limits_.replyMillis, [&] { return eodUpdates_ > updatesBefore; });
  if (f == IndiFailure::None) {
    // The settling time running out is the good end: no Alert came.
    f = waitFor(SYNC_SETTLE_MILLIS, [&] { return eodAlerts_ > alertsBefore; });
    if (f == IndiFailure::NoReply) f = IndiFailure::None;
  }
  const IndiProperty* eod = property(EOD);
  double ra = 0, dec = 0;
  const bool there = eod != nullptr && eod->number("RA", ra) && eod->number("DEC", dec) &&
                     separationDegrees(ra, dec, raHours, decDegrees) <= ARRIVED_DEGREES;
  if (f == IndiFailure::None && (eodAlerts_ > alertsBefore || !there)) {
    message_ = wordsSince(before);
    f = IndiFailure::Refused;
  }
  // Back to TRACK whatever happened, so the next coordinates sent slew rather than sync.
  if (const IndiFailure back = send(indiNewSwitch(device_, "ON_COORD_SET", "TRACK"));
      f == IndiFailure::None) {
    f = back;
  }
  return f;
}

IndiSiteClock IndiMount::siteAndClock() const {
  IndiSiteClock out;
  if (const IndiProperty* site = property("GEOGRAPHIC_COORD"); site != nullptr) {
    double longitude = 0;
    out.haveSite = site->number("LAT", out.latitudeDegrees) && site->number("LONG", longitude);
    // Some drivers report -180 to 180; INDI's own range is 0 to 360 east.
    longitude = std::fmod(longitude, 360.0);
    out.longitudeEastDegrees = longitude < 0 ? longitude + 360 : longitude;
  }
  if (const IndiProperty* clock = property("TIME_UTC"); clock != nullptr) {
    const auto utc = clock->values.find("UTC");
    if (utc != clock->values.end() && !utc->second.empty()) {
      out.haveClock = true;
      out.utc = utc->second;
      if (!clock->number("OFFSET", out.utcOffsetHours)) out.utcOffsetHours = 0;
    }
  }
  return out;
}

std::string indiFailureText(IndiFailure failure, const IndiServerAddress& server,
                            const std::string& device, const std::string& message) {
  switch (failure) {
    case IndiFailure::None:
      return "";
    case IndiFailure::ServerUnreachable:
      return screenText("UNABLE TO REACH THE INDI SERVER " + server.text());
    case IndiFailure::NoTelescope:
      return screenText("NO TELESCOPE ON THE INDI SERVER " + server.text());
    case IndiFailure::NoSuchDevice:
      return screenText("NO INDI DEVICE NAMED " + device);
    case IndiFailure::DeviceDidNotConnect:
      return screenText(message.empty() ? "UNABLE TO CONNECT " + device
                                        : "UNABLE TO CONNECT: " + message);
    case IndiFailure::NoCoordinates:
      return screenText(device + " IS NOT A GOTO MOUNT (NO EQUATORIAL_EOD_COORD)");
    case IndiFailure::Parked:
      return "TELESCOPE IS PARKED - UNPARK IT FIRST";
    case IndiFailure::Refused:
      return screenText(message.empty() ? "THE MOUNT REFUSED THE COMMAND" : message);
    case IndiFailure::ServerLost:
      return screenText("LOST THE INDI SERVER " + server.text());
    case IndiFailure::MalformedXml:
      return screenText("MALFORMED XML FROM THE INDI SERVER " + server.text());
    case IndiFailure::SlewTimedOut:
      return "STILL SLEWING AFTER 5 MINUTES - NO LONGER WAITING, MOUNT LEFT ALONE";
    case IndiFailure::NoReply:
      return screenText("NO ANSWER FROM THE INDI DEVICE " + device);
    case IndiFailure::ServerSilent:
      return screenText("NO ANSWER FROM THE INDI SERVER " + server.text() + " IN " +
                        std::to_string(IndiLimits{}.listMillis / 1000) + " S");
    case IndiFailure::DriverGone:
      return screenText("THE INDI DRIVER OF " + device + " WENT AWAY");
    case IndiFailure::Disconnected:
      return screenText(device + " WAS DISCONNECTED FROM THE INDI SERVER");
    case IndiFailure::TooManyDevices:
      return screenText("NO TELESCOPE IN THE FIRST " + std::to_string(MAX_INDI_DEVICES) +
                        " INDI DEVICES - SEE --indi-device");
  }
  return "";
}

}  // namespace noctaris
