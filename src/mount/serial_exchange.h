#pragma once
// One command to a mount on the serial port and its reply, the same for every serial family.
#include <string>
#include <string_view>

#include "mount/link_waiter.h"
#include "mount/reply_form.h"
#include "platform/serial.h"

namespace noctaris {

enum class ExchangeResult { Answered, Lost, NoAnswer };

// Opens COMn; false, with the port closed again, when it cannot.
bool openComPort(SerialPort& port, int comPort);

// Sends the command. With a reply expected (form.length > 0), what is left of earlier replies
// is thrown away first, and the reply read until it is whole, waiting through the waiter for
// at most limitSeconds after the send; reply holds it, cut to its form. Lost: the port is
// gone or would not take the command. NoAnswer: no whole reply within the limit.
ExchangeResult serialExchange(SerialPort& port, LinkWaiter& waiter, std::string_view command,
                              const ReplyForm& form, double limitSeconds, std::string& reply);

}  // namespace noctaris
