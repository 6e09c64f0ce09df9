#pragma once
// The INDI protocol's XML, both ways. An INDI server sends an endless run of top-level
// elements (defNumberVector, setSwitchVector, message, ...) with no document around them;
// IndiXmlReader feeds them to expat inside a root element of its own and hands back each
// finished message. Values are kept as the trimmed text between the tags.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace noctaris {

enum class IndiVerb { Define, Set, Delete, Message, Other };
enum class IndiKind { Number, Switch, Text, Light, Blob, None };
enum class IndiState { Idle, Ok, Busy, Alert, Unknown };

struct IndiElement {
  std::string name;
  std::string value;  // leading and trailing white space removed; empty for a BLOB
};

struct IndiMessage {
  IndiVerb verb = IndiVerb::Other;
  IndiKind kind = IndiKind::None;
  std::string device;
  std::string name;  // the property ("" for a message, or a delProperty of a device)
  IndiState state = IndiState::Unknown;  // Unknown when the element has no state
  std::string message;  // the message attribute: the driver's words about this change
  std::vector<IndiElement> elements;
};

// Limits on what one message may hold, so a broken or hostile server cannot fill memory.
inline constexpr size_t INDI_MAX_VALUE_BYTES = 4096;
inline constexpr size_t INDI_MAX_ELEMENTS = 512;

class IndiXmlReader {
 public:
  IndiXmlReader();
  ~IndiXmlReader();
  IndiXmlReader(const IndiXmlReader&) = delete;
  IndiXmlReader& operator=(const IndiXmlReader&) = delete;

  // Parses the next bytes of the stream and appends each message they complete to `out`.
  // False once the stream is not well-formed XML; from then on it stays false.
  bool feed(std::string_view bytes, std::vector<IndiMessage>& out);
  // What was wrong and where ("mismatched tag at line 3"), once feed() has returned false.
  const std::string& error() const { return error_; }

  struct Parse;

 private:
  std::unique_ptr<Parse> parse_;
  std::string error_;
};

// The state word of an INDI property, "Idle", "Ok", "Busy" or "Alert".
IndiState indiStateOf(std::string_view word);

// An INDI number: decimal ("5.5883", "-5.39", "1e-3") or sexagesimal with ':' or blanks
// ("5:35:17.3", "-5 23 28"); the sign belongs to the whole value. False for anything else.
bool parseIndiNumber(std::string_view text, double& value);

// Requests to the server. Names and values are escaped for XML.
std::string indiGetProperties();
std::string indiNewSwitch(std::string_view device, std::string_view property,
                          std::string_view element);  // that one switch On
// Those switches Off.
std::string indiSwitchesOff(std::string_view device, std::string_view property,
                            const std::vector<std::string>& elements);
std::string indiNewNumbers(std::string_view device, std::string_view property,
                           const std::vector<std::pair<std::string, double>>& values);

}  // namespace noctaris
