#pragma once
// The line to an LX200 mount: COM Settings.comPort at 9600 baud 8N1, or a TCP connection
// (a mount on Wi-Fi), with one exchange for both: the command sent after what is left of
// earlier replies is thrown away, the reply read until whole by its form, each wait through
// the link's waiter and never longer than the limit.
#include <memory>
#include <string>
#include <string_view>

#include "mount/link_waiter.h"
#include "mount/lx200_protocol.h"
#include "platform/network.h"
#include "platform/scope_log.h"
#include "platform/serial.h"

namespace noctaris {

class Lx200Line {
 public:
  virtual ~Lx200Line() = default;
  // False once the line is gone or would not take the bytes.
  virtual bool write(std::string_view bytes) = 0;
  virtual bool read(std::string& bytes) = 0;
  virtual void discardInput() = 0;
  virtual int descriptor() const = 0;
  virtual void close() = 0;
};

// The open COM port (its traffic is recorded by the port itself).
std::unique_ptr<Lx200Line> serialLx200Line(SerialPort& port);
// An open connection; its traffic goes to the scope log under "LX200", when there is one.
std::unique_ptr<Lx200Line> networkLx200Line(std::unique_ptr<NetworkConnection> connection,
                                            ScopeLog* log);

enum class Lx200Result { Answered, Lost, NoAnswer };

// One command and its reply (none for a command that has none), within limitSeconds.
Lx200Result lx200Exchange(Lx200Line& line, LinkWaiter& waiter, std::string_view command,
                          double limitSeconds, std::string& reply);

}  // namespace noctaris
