/*
 * Runs one write-then-read turn on a serial port, gathering bytes until the reply is whole, the
 * port fails or the time is up.
 */
#include "mount/serial_exchange.h"

#include <algorithm>
#include <cmath>

namespace noctaris {

bool openComPort(SerialPort& port, int comPort) {
  if (port.open(comPort)) return true;
  port.close();
  return false;
}

ExchangeResult serialExchange(SerialPort& port, LinkWaiter& waiter, std::string_view command,
                              const ReplyForm& form, double limitSeconds, std::string& reply) {
  reply.clear();
  const bool replyExpected = form.length > 0;
  // Must come before the write, or leftover bytes of an earlier reply would count towards this
  // one.
  if (replyExpected) port.discardInput();
  if (!port.write(command)) return ExchangeResult::Lost;
  if (!replyExpected) return ExchangeResult::Answered;
  Clock& clock = waiter.platform().clock;
  const double start = clock.utcSeconds();
  std::string arrived;
  for (;;) {
    if (!port.read(arrived)) return ExchangeResult::Lost;
    // Checked before the time, so a reply completed right at the limit still counts.
    if (replyComplete(form, arrived)) break;
    const double waited = clock.utcSeconds() - start;
    // A clock set back while waiting counts as no time passed.
    if (waited >= limitSeconds) return ExchangeResult::NoAnswer;
    // Rounded up: 0.4 ms left waits 1 ms, where 0 would make the loop spin.
    waiter.waitFor(port.descriptor(),
                   static_cast<int>(std::ceil((limitSeconds - std::max(0.0, waited)) * 1000.0)));
  }
  reply = wholeReply(form, arrived);
  return ExchangeResult::Answered;
}

}  // namespace noctaris
