/*
 * Drives mounts that take one slew command and are never read from. The opener opens the
 * platform's serial port and returns a link that borrows it through the program state, which must
 * therefore outlive the link. A separate function words a failure of that port for the screen.
 */
#include "mount/one_shot_link.h"

#include "base/number_forms.h"
#include "mount/celestron_command.h"
#include "mount/nexstar_link.h"
#include "ui/message_pause.h"

namespace noctaris {
namespace {

class OneShotLink : public MountLink {
 public:
  OneShotLink(Noctaris& n, int scopeType) : n_(n), scopeType_(scopeType) {}

  bool goTo(const SkyPosition& ofDate) override {
    SerialPort& port = n_.platform.serial;
    // A failed write ends the attempt before the two-second pause.
    if (!port.write("?")) return false;
    messagePause(n_, 2);
    const uint16_t raCount = positionCount(rightAscensionCountValue(ofDate));
    const uint16_t decCount = positionCount(declinationCountValue(ofDate));
    return port.write(goToCommand(scopeType_, raCount, decCount));
  }
  SlewStatus poll() override { return {}; }
  bool stop() override { return false; }
  bool sync(const SkyPosition&) override { return false; }
  void close() override { n_.platform.serial.close(); }

 private:
  Noctaris& n_;
  int scopeType_;
};

}  // namespace

std::unique_ptr<MountLink> openOneShotLink(Noctaris& n) {
  SerialPort& port = n.platform.serial;
  if (!port.open(n.settings.comPort)) {
    port.close();
    return nullptr;
  }
  return std::make_unique<OneShotLink>(n, n.settings.scopeType);
}

std::string serialFailureText(const Noctaris& n) {
  std::string text = "UNABLE TO OPEN COM" + plainForm(static_cast<float>(n.settings.comPort));
  const SerialPort& port = n.platform.serial;
  const std::string device = port.deviceName(n.settings.comPort);
  const std::string reason = port.lastError();
  if (device.empty() || reason.empty()) return text;
  const std::string rest = ": " + reason + " - see README, serial ports";
  constexpr size_t WIDTH = 71;
  // The device needs at least four columns, "..." and one character. With "Permission denied" the
  // rest takes 46 of the 71, leaving 25 for the path; when fewer than four remain, the whole line
  // is cut at its right end.
  if (rest.size() + 4 > WIDTH) return text + "\n" + (device + rest).substr(0, WIDTH);
  return text + "\n" + cutFromLeft(device, WIDTH - rest.size()) + rest;
}

}  // namespace noctaris
