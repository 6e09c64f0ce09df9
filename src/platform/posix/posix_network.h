#pragma once
// The network service over TCP: names looked up with getaddrinfo and every address tried, a
// non-blocking socket, so a dead or silent server costs at most the connect limit, a send at
// most 3 seconds, and a read nothing at all.
#include <memory>
#include <string>

#include "platform/network.h"

namespace noctaris {

class PosixNetworkConnection : public NetworkConnection {
 public:
  explicit PosixNetworkConnection(int fd) : fd_(fd) {}
  ~PosixNetworkConnection() override { close(); }
  bool write(std::string_view bytes) override;
  bool read(std::string& bytes) override;
  int descriptor() const override { return fd_; }
  void close() override;

 private:
  int fd_ = -1;
  bool ended_ = false;  // the peer hung up or the connection broke
};

class PosixNetworkService : public NetworkService {
 public:
  explicit PosixNetworkService(int connectMillis = 5000) : connectMillis_(connectMillis) {}
  std::unique_ptr<NetworkConnection> connect(const std::string& host, int port) override;
  // The system's words for why the last connect failed, such as "Connection refused".
  const std::string& reason() const { return reason_; }

 private:
  int connectMillis_;
  std::string reason_;
};

}  // namespace noctaris
