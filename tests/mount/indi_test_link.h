#pragma once
// A StreamLink for tests that plays a server: each request sent can queue replies, and time
// (milliseconds, for the mount's limits) moves only while the mount waits on an empty link.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/stream_link.h"

namespace noctaris::testing {

class ScriptedLink : public StreamLink {
 public:
  bool open(const std::string& host, int port, int) override {
    host_ = host;
    port_ = port;
    open_ = reachable;
    return reachable;
  }
  bool send(std::string_view bytes) override {
    if (!open_) return false;
    sent.emplace_back(bytes);
    if (respond) respond(sent.back());
    return true;
  }
  Received receive(std::string& into, int waitMillis) override {
    if (!open_) return Received::Failed;
    if (!incoming.empty()) {
      into += incoming.front();
      incoming.pop_front();
      return Received::Data;
    }
    if (hangUpWhenDrained) return Received::Closed;
    clock += waitMillis > 0 ? waitMillis : 1;
    return Received::Nothing;
  }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  std::string reason() const override { return "Connection refused"; }
  int descriptor() const override { return open_ ? 99 : -1; }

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
