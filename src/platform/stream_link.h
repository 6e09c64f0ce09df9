#pragma once
// A two-way byte stream to a server on the network (an INDI server), never blocking for long:
// opening, sending and receiving each wait at most the time they are given.
#include <string>
#include <string_view>

namespace noctaris {

class StreamLink {
 public:
  enum class Received { Data, Nothing, Closed, Failed };

  virtual ~StreamLink() = default;
  // Connects to host:port (a name or an address) within timeoutMillis; false with reason().
  virtual bool open(const std::string& host, int port, int timeoutMillis) = 0;
  // False when the peer has gone or the bytes could not all leave within a few seconds.
  virtual bool send(std::string_view bytes) = 0;
  // Waits at most waitMillis (0: not at all) for bytes and appends those that came to `into`.
  // Closed: the peer hung up; Failed: the connection broke (see reason()).
  virtual Received receive(std::string& into, int waitMillis) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // The system's words for the last failure, such as "Connection refused".
  virtual std::string reason() const = 0;
  // A descriptor that turns readable when bytes arrive (so a key wait can wake on it), or -1.
  virtual int descriptor() const = 0;
};

}  // namespace noctaris
