#pragma once
// A one-connection TCP server on 127.0.0.1 for tests: it listens on a port of the system's
// choosing and runs a script on the first connection in a thread of its own; the destructor
// closes everything and joins the thread.
#include <functional>
#include <string>
#include <thread>

namespace noctaris::testing {

class LoopbackServer {
 public:
  // The script's side of the connection.
  struct Peer {
    int fd;
    std::string received;  // everything read so far
    // Reads until `part` has arrived (true) or the peer closes or 5 s pass (false).
    bool readUntil(const std::string& part);
    void write(const std::string& bytes);
  };

  explicit LoopbackServer(std::function<void(Peer&)> script);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// A port of 127.0.0.1 on which nothing listens (bound for a moment, then closed).
int closedLoopbackPort();

// Waits at most maxMillis for the descriptor to turn readable: the wait a mount is given in
// tests, where no key can be pressed.
void waitReadable(int descriptor, int maxMillis);

}  // namespace noctaris::testing
