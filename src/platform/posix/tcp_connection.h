#pragma once
// StreamLink over TCP: a non-blocking socket, so a dead or silent server costs at most the
// time each call is given; the name is looked up with getaddrinfo and every address tried.
#include <string>

#include "platform/stream_link.h"

namespace noctaris {

class TcpConnection : public StreamLink {
 public:
  ~TcpConnection() override { close(); }
  bool open(const std::string& host, int port, int timeoutMillis) override;
  bool send(std::string_view bytes) override;
  Received receive(std::string& into, int waitMillis) override;
  void close() override;
  bool isOpen() const override { return fd_ >= 0; }
  std::string reason() const override { return reason_; }
  int descriptor() const override { return fd_; }

 private:
  int fd_ = -1;
  std::string reason_;
};

}  // namespace noctaris
