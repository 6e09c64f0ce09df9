/*
 * Slews a mount that is written to but never read. openOneShotLink opens the port and lends it to
 * a link, whose goTo turns the position into two counts for the encoder. Success means that the
 * port took the bytes, not that the mount moved.
 */
#include "mount/one_shot_link.h"

#include "base/number_forms.h"
#include "mount/celestron_command.h"
#include "mount/nexstar_link.h"
#include "mount/serial_exchange.h"

namespace noctaris {
namespace {

class OneShotLink : public MountLink {
 public:
  OneShotLink(SerialPort& port, LinkWaiter& waiter, GoToEncoder encoder)
      : port_(port), waiter_(waiter), encoder_(encoder) {}

  bool goTo(const SkyPosition& ofDate) override {
    if (!send("?")) return false;
    waiter_.pause(2);
    const uint16_t raCount = positionCount(rightAscensionCountValue(ofDate));
    const uint16_t decCount = positionCount(declinationCountValue(ofDate));
    return send(encoder_(raCount, decCount));
  }
  SlewStatus poll() override { return {}; }
  bool stop() override { return false; }
  bool sync(const SkyPosition&) override { return false; }
  void close() override { port_.close(); }

 private:
  // Nothing is read back: the command is all there is.
  bool send(std::string_view command) {
    std::string none;
    // The empty ReplyForm has length 0, so the exchange returns right after the write and never
    // looks at the limit of 0.
    return serialExchange(port_, waiter_, command, ReplyForm{}, 0, none) ==
           ExchangeResult::Answered;
  }

  SerialPort& port_;
  LinkWaiter& waiter_;
  GoToEncoder encoder_;
};

}  // namespace

std::unique_ptr<MountLink> openOneShotLink(Noctaris& n, LinkWaiter& waiter, GoToEncoder encoder) {
  // The encoder is checked first, so a missing one leaves the port unopened.
  if (encoder == nullptr || !openComPort(n.platform.serial, n.settings.comPort)) return nullptr;
  return std::make_unique<OneShotLink>(n.platform.serial, waiter, encoder);
}

std::string serialFailureText(const Noctaris& n) {
  std::string text = "UNABLE TO OPEN COM" + plainForm(static_cast<float>(n.settings.comPort));
  const SerialPort& port = n.platform.serial;
  const std::string device = port.deviceName(n.settings.comPort);
  const std::string reason = port.lastError();
  if (device.empty() || reason.empty()) return text;
  const std::string rest = ": " + reason + " - see README, serial ports";
  constexpr size_t WIDTH = 71;
  // With under 4 columns left for the device, the end of the line is cut instead of the path.
  // "Permission denied" makes rest 46 long, which leaves the device 25.
  if (rest.size() + 4 > WIDTH) return text + "\n" + (device + rest).substr(0, WIDTH);
  return text + "\n" + cutFromLeft(device, WIDTH - rest.size()) + rest;
}

}  // namespace noctaris
