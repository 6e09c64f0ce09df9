#pragma once
// Connections to servers on the network (a mount's INDI server), as bytes both ways. Only the
// real implementation under the platform uses sockets.
#include <memory>
#include <string>
#include <string_view>

namespace noctaris {

class NetworkConnection {
 public:
  virtual ~NetworkConnection() = default;
  // False when the bytes could not all be sent within a few seconds.
  virtual bool write(std::string_view bytes) = 0;
  // Appends what has arrived, without waiting; false once the connection is closed or failed.
  virtual bool read(std::string& bytes) = 0;
  // Becomes readable when bytes arrive, for the key wait to watch; -1 when there is none.
  virtual int descriptor() const = 0;
  virtual void close() = 0;
};

class NetworkService {
 public:
  virtual ~NetworkService() = default;
  // A connection to host:port (TCP) within a few seconds, or nullptr.
  virtual std::unique_ptr<NetworkConnection> connect(const std::string& host, int port) = 0;
};

}  // namespace noctaris
