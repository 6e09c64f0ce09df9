#pragma once
// A network service for tests that plays an INDI server: each request sent can queue replies,
// and time (milliseconds, for the mount's limits) moves only while the mount waits on an
// empty connection.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mount/indi_mount.h"
#include "platform/network.h"

namespace noctaris::testing {

class ScriptedLink : public NetworkService {
 public:
  std::unique_ptr<NetworkConnection> connect(const std::string& host, int port) override {
    host_ = host;
    port_ = port;
    open_ = reachable;
    if (!reachable) return nullptr;
    return std::make_unique<Connection>(*this);
  }
  // The mount's wait: time passes only while nothing is queued.
  void wait(int millis) {
    if (incoming.empty() && !hangUpWhenDrained) clock += millis > 0 ? millis : 1;
  }
  IndiMount::Wait waiter() {
    return [this](int, int millis) { wait(millis); };
  }
  IndiMount::Millis timer() {
    return [this] { return clock; };
  }
  bool isOpen() const { return open_; }

  // Everything sent since the last look, as one text.
  std::string takeSent() {
    std::string all;
    for (const std::string& s : sent) all += s;
    sent.clear();
    return all;
  }

  bool reachable = true;
  bool hangUpWhenDrained = false;
  long long clock = 0;
  std::deque<std::string> incoming;
  std::vector<std::string> sent;
  std::function<void(const std::string&)> respond;
  std::string host_;
  int port_ = 0;

 private:
  // The mount's end of the connection: what it writes goes to the script, and each read
  // takes the next queued reply.
  class Connection : public NetworkConnection {
   public:
    explicit Connection(ScriptedLink& link) : link_(link) {}
    bool write(std::string_view bytes) override {
      if (!link_.open_) return false;
      link_.sent.emplace_back(bytes);
      if (link_.respond) link_.respond(link_.sent.back());
      return true;
    }
    bool read(std::string& bytes) override {
      if (!link_.open_) return false;
      if (!link_.incoming.empty()) {
        bytes += link_.incoming.front();
        link_.incoming.pop_front();
        return true;
      }
      if (link_.hangUpWhenDrained) link_.open_ = false;
      return link_.open_;
    }
    int descriptor() const override { return link_.open_ ? 99 : -1; }
    void close() override { link_.open_ = false; }

   private:
    ScriptedLink& link_;
  };

  bool open_ = false;
};

// One vector of the protocol: tag "defSwitchVector", "setNumberVector", ...; its elements
// take the tag's kind ("defSwitch", "oneNumber").
inline std::string indiVector(const std::string& tag, const std::string& device,
                              const std::string& name, const std::string& state,
                              const std::vector<std::pair<std::string, std::string>>& elements,
                              const std::string& message = "") {
  const std::string kind = tag.substr(3, tag.size() - 3 - 6);
  const std::string child = (tag.rfind("def", 0) == 0 ? "def" : "one") + kind;
  std::string xml = "<" + tag + " device=\"" + device + "\" name=\"" + name + "\"";
  if (!state.empty()) xml += " state=\"" + state + "\"";
  if (!message.empty()) xml += " message=\"" + message + "\"";
  xml += ">\n";
  for (const auto& [element, value] : elements) {
    xml += "  <" + child + " name=\"" + element + "\">\n" + value + "\n  </" + child + ">\n";
  }
  return xml + "</" + tag + ">\n";
}

}  // namespace noctaris::testing
