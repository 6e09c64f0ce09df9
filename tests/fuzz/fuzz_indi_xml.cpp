// The INDI XML reader and the mount's model over any bytes from a server. The reader hands
// back the same messages, and the same verdict, however the bytes are cut; it keeps within
// its caps; and a mount fed the bytes as its server's answer ends every wait with a result
// whose screen text fits the row.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "mount/indi_mount.h"
#include "mount/indi_test_link.h"

namespace {

using namespace noctaris;

bool sameMessages(const std::vector<IndiMessage>& a, const std::vector<IndiMessage>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].verb != b[i].verb || a[i].kind != b[i].kind || a[i].device != b[i].device ||
        a[i].name != b[i].name || a[i].state != b[i].state || a[i].message != b[i].message ||
        a[i].elements.size() != b[i].elements.size()) {
      return false;
    }
    for (size_t e = 0; e < a[i].elements.size(); ++e) {
      if (a[i].elements[e].name != b[i].elements[e].name ||
          a[i].elements[e].value != b[i].elements[e].value) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses how the rest is cut into reads.
  const size_t slice = 1 + data[0] % 37;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  IndiXmlReader whole;
  std::vector<IndiMessage> wholeOut;
  const bool wholeOk = whole.feed(bytes, wholeOut);

  IndiXmlReader cut;
  std::vector<IndiMessage> cutOut;
  bool cutOk = true;
  for (size_t at = 0; at < bytes.size() && cutOk; at += slice) {
    cutOk = cut.feed(std::string_view(bytes).substr(at, slice), cutOut);
  }
  FUZZ_CHECK(wholeOk == cutOk, "whole %d, cut in %zu-byte reads %d", wholeOk, slice, cutOk);
  if (wholeOk) {
    FUZZ_CHECK(sameMessages(wholeOut, cutOut), "%zu messages whole, %zu cut in %zu-byte reads",
               wholeOut.size(), cutOut.size(), slice);
  } else {
    FUZZ_CHECK(!whole.error().empty() && !cut.error().empty(), "a failure without a reason");
  }
  for (const IndiMessage& m : wholeOut) {
    FUZZ_CHECK(m.elements.size() <= INDI_MAX_ELEMENTS, "%zu elements", m.elements.size());
    for (const IndiElement& e : m.elements) {
      FUZZ_CHECK(e.value.size() <= INDI_MAX_VALUE_BYTES, "a value of %zu bytes", e.value.size());
    }
  }

  // The same bytes as a server's answer to getProperties, and to a GO-TO.
  testing::ScriptedLink link;
  link.respond = [&](const std::string& xml) {
    if (xml.find("<getProperties") == 0 || xml.find("EQUATORIAL_EOD_COORD") != std::string::npos) {
      for (size_t at = 0; at < bytes.size(); at += slice * 16) {
        link.incoming.push_back(bytes.substr(at, slice * 16));
      }
    }
  };
  IndiMount mount(link, link.waiter(), {}, link.timer());
  const IndiServerAddress server;
  IndiFailure failure = mount.open(server);
  if (failure == IndiFailure::None) failure = mount.startGoto(5.5883, -5.39);
  IndiSlewStatus status;
  for (int i = 0; i < 8 && failure == IndiFailure::None && status.phase == IndiSlewPhase::Slewing;
       ++i) {
    status = mount.poll(60000);
    failure = status.failure;
  }
  if (failure == IndiFailure::None && status.phase == IndiSlewPhase::Arrived) {
    failure = mount.sync(5.5883, -5.39);
  }
  const std::string text = indiFailureText(failure, server, mount.deviceName(), mount.message());
  FUZZ_CHECK(text.size() <= 71, "\"%s\" is wider than the row", text.c_str());
  for (char c : text) FUZZ_CHECK(c >= 32 && c < 127, "byte %d on screen", c);
  FUZZ_CHECK(link.clock <= 20LL * 60 * 1000, "the waits took %lld ms", link.clock);
  mount.siteAndClock();
  return 0;
}
