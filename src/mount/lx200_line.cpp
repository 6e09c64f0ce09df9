/*
 * Sends a command to an LX200 mount and collects its reply, over a serial port or a network
 * connection behind one interface. The form of the reply, worked out from the command, decides
 * whether old input is dropped, when the reply is whole and how it is cut. Lost means the line
 * failed; NoAnswer means the time ran out, and reply may then hold a part.
 */
#include "mount/lx200_line.h"

#include <algorithm>
#include <cmath>

namespace noctaris {
namespace {

constexpr const char* CHANNEL = "LX200";

// Only borrows the port, which must outlive this object.
class SerialLine : public Lx200Line {
 public:
  explicit SerialLine(SerialPort& port) : port_(port) {}
  bool write(std::string_view bytes) override { return port_.write(bytes); }
  bool read(std::string& bytes) override { return port_.read(bytes); }
  void discardInput() override { port_.discardInput(); }
  int descriptor() const override { return port_.descriptor(); }
  void close() override { port_.close(); }

 private:
  SerialPort& port_;
};

// Owns its connection. After close() reads and writes return false and the descriptor is -1, which
// waitFor() takes as nothing to watch.
class NetworkLine : public Lx200Line {
 public:
  NetworkLine(std::unique_ptr<NetworkConnection> connection, ScopeLog* log)
      : connection_(std::move(connection)), log_(log) {}
  bool write(std::string_view bytes) override {
    if (!connection_) return false;
    if (log_) log_->bytes(CHANNEL, true, bytes);
    return connection_->write(bytes);
  }
  bool read(std::string& bytes) override {
    if (!connection_) return false;
    const size_t before = bytes.size();
    const bool open = connection_->read(bytes);
    if (log_ && bytes.size() > before) {
      log_->bytes(CHANNEL, false, std::string_view(bytes).substr(before));
    }
    return open;
  }
  // Goes through read(), so the late bytes still reach the log.
  void discardInput() override {
    std::string late;
    read(late);
  }
  int descriptor() const override { return connection_ ? connection_->descriptor() : -1; }
  void close() override {
    if (!connection_) return;
    connection_->close();
    connection_.reset();
    if (log_) log_->note(CHANNEL, "close");
  }

 private:
  std::unique_ptr<NetworkConnection> connection_;
  ScopeLog* log_;
};

}  // namespace

std::unique_ptr<Lx200Line> serialLx200Line(SerialPort& port) {
  return std::make_unique<SerialLine>(port);
}

std::unique_ptr<Lx200Line> networkLx200Line(std::unique_ptr<NetworkConnection> connection,
                                            ScopeLog* log) {
  return std::make_unique<NetworkLine>(std::move(connection), log);
}

Lx200Result lx200Exchange(Lx200Line& line, LinkWaiter& waiter, std::string_view command,
                          double limitSeconds, std::string& reply) {
  reply.clear();
  const Lx200ReplyForm form = lx200ReplyForm(command);
  if (form != Lx200ReplyForm::None) line.discardInput();
  if (!line.write(command)) return Lx200Result::Lost;
  if (form == Lx200ReplyForm::None) return Lx200Result::Answered;
  Clock& clock = waiter.platform().clock;
  const double start = clock.utcSeconds();
  // With no byte yet, the quiet time counts from the start.
  double lastByte = start;
  for (;;) {
    const size_t before = reply.size();
    // Read before the limit is tested, so a reply that came during the last wait still counts.
    if (!line.read(reply)) return Lx200Result::Lost;
    const double now = clock.utcSeconds();
    if (reply.size() > before) lastByte = now;
    const int quietMillis = static_cast<int>(std::max(0.0, now - lastByte) * 1000.0);
    if (lx200ReplyComplete(form, reply, quietMillis)) break;
    const double waited = now - start;
    // A clock set back while waiting counts as no time passed.
    if (waited >= limitSeconds) return Lx200Result::NoAnswer;
    // Rounded up, so that 0.4 ms left still asks for 1 ms. The wait may end early, at a new second
    // or a key, and the loop then works out the rest.
    int maxMillis = static_cast<int>(std::ceil((limitSeconds - std::max(0.0, waited)) * 1000.0));
    // A bare code of the GO-TO's reply is looked at again once its quiet time is over.
    if ((form == Lx200ReplyForm::GoTo || form == Lx200ReplyForm::Hash) && reply.size() == 1) {
      // The floor of 1 keeps the wait above zero once the quiet time is nearly used up.
      maxMillis = std::min(maxMillis, std::max(1, LX200_CODE_QUIET_MILLIS - quietMillis));
    }
    waiter.waitFor(line.descriptor(), maxMillis);
  }
  // A reply up to "#" ends there; a one-byte reply is its first byte.
  if (form == Lx200ReplyForm::Hash && reply.find('#') != std::string::npos) {
    reply.resize(reply.find('#') + 1);
  }
  if (form == Lx200ReplyForm::OneByte) reply.resize(1);
  return Lx200Result::Answered;
}

}  // namespace noctaris
