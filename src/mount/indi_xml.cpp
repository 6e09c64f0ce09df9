/*
 * Turns an endless run of INDI XML bytes into messages, and builds the request texts that go back.
 * feed() passes bytes to expat, whose callbacks fill one shared Parse: a tag opened at depth 2
 * starts a message, depth 3 gathers an element, and closing depth 2 moves the message into the
 * caller's vector. An error is kept in error_ and ends that reader for good, so a new stream needs
 * a new reader. The request builders hold no state; they escape device, property and element names
 * as they write them.
 */
#include "mount/indi_xml.h"

#include <expat.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace noctaris {
namespace {

// The stream's messages are parsed as children of this root, which the server never sends.
constexpr std::string_view STREAM_OPENING = "<indiStream>";
// Bytes a single top-level message may take before the reader gives up on the stream.
constexpr long long MAX_MESSAGE_BYTES = 1 << 20;
// The size limit is tested after each slice, so an unfinished message in one huge feed() overruns
// it by at most a slice. A slice's length also fits the int that expat takes.
constexpr size_t FEED_SLICE = 65536;

std::string_view trimmed(std::string_view text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  // Text of blanks alone has no first character to start from, and substr() would throw on npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Expat lists names and values in turn, ended by a null. A missing attribute gives "" rather than
// null, so callers can build a string from it or look at its first character unchecked.
const char* attribute(const XML_Char** attributes, const char* name) {
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
  }
  return "";
}

IndiKind kindOf(std::string_view word) {
  if (word == "Number") return IndiKind::Number;
  if (word == "Switch") return IndiKind::Switch;
  if (word == "Text") return IndiKind::Text;
  if (word == "Light") return IndiKind::Light;
  if (word == "BLOB") return IndiKind::Blob;
  return IndiKind::None;
}

// "defNumberVector" is (Define, Number); "setBLOBVector" is (Set, Blob).
void classify(std::string_view tag, IndiMessage& message) {
  if (tag == "message") {
    message.verb = IndiVerb::Message;
    return;
  }
  if (tag == "delProperty") {
    message.verb = IndiVerb::Delete;
    return;
  }
  constexpr std::string_view VECTOR = "Vector";
  // The length test comes first so that the subtractions below cannot wrap around.
  // "defNumberVector" has 15 characters: 3 for the verb, 6 for "Vector", which leaves the 6 of
  // "Number". "setVector" has no kind between them and stays Other.
  if (tag.size() <= 3 + VECTOR.size() || tag.substr(tag.size() - VECTOR.size()) != VECTOR) return;
  const std::string_view verb = tag.substr(0, 3);
  const IndiKind kind = kindOf(tag.substr(3, tag.size() - 3 - VECTOR.size()));
  if (kind == IndiKind::None) return;
  if (verb == "def") {
    message.verb = IndiVerb::Define;
  } else if (verb == "set") {
    message.verb = IndiVerb::Set;
  } else {
    return;  // newXVector and the like are a client's words, not a server's
  }
  message.kind = kind;
}

// The whole text must be used up, so "5x" fails, though value may already have been written.
// from_chars also reads "inf" and "nan", which the finite test refuses.
bool parseDecimal(std::string_view text, double& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Works one character at a time, so the "&" of an entity just written is never escaped again.
void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}

// Leaves the element open: the caller must add the closing tag of the same name. The tag itself is
// written unescaped.
std::string vectorOpening(std::string_view tag, std::string_view device, std::string_view name) {
  std::string out = "<";
  out += tag;
  out += " device=\"";
  appendEscaped(out, device);
  out += "\" name=\"";
  appendEscaped(out, name);
  out += "\">\n";
  return out;
}

}  // namespace

struct IndiXmlReader::Parse {
  XML_Parser parser = nullptr;
  int depth = 0;  // 1: inside the root; 2: inside a message; 3: inside one of its elements
  IndiMessage current;
  IndiElement element;
  bool keepElement = false;
  // Points at the caller's vector only while feed() runs, and is null between calls.
  std::vector<IndiMessage>* out = nullptr;
  long long fed = 0;          // bytes given to expat so far, the root's opening included
  long long messageEnd = 0;   // where the last top-level message ended
  bool streamClosed = false;  // the server sent </indiStream>

  static void XMLCALL start(void* data, const XML_Char* tag, const XML_Char** attributes) {
    auto& p = *static_cast<Parse*>(data);
    ++p.depth;
    if (p.depth == 2) {
      p.current = IndiMessage{};
      classify(tag, p.current);
      p.current.device = attribute(attributes, "device");
      p.current.name = attribute(attributes, "name");
      p.current.message = attribute(attributes, "message");
      if (const char* state = attribute(attributes, "state"); *state) {
        p.current.state = indiStateOf(state);
      }
    } else if (p.depth == 3) {
      // Elements past the limit, or in a message of no known kind, are dropped while the message
      // itself still goes out. A BLOB's elements are kept with their names and empty values.
      p.keepElement =
          p.current.kind != IndiKind::None && p.current.elements.size() < INDI_MAX_ELEMENTS;
      p.element = IndiElement{attribute(attributes, "name"), {}};
    }
  }

  static void XMLCALL end(void* data, const XML_Char*) {
    auto& p = *static_cast<Parse*>(data);
    // Trimmed only here, because expat may deliver one value in several pieces and a blank at the
    // edge of a piece can lie inside the value.
    if (p.depth == 3 && p.keepElement) {
      p.element.value = std::string(trimmed(p.element.value));
      p.current.elements.push_back(std::move(p.element));
      p.keepElement = false;
    } else if (p.depth == 2) {
      p.out->push_back(std::move(p.current));
      p.current = IndiMessage{};
      // Expat counts from the root's opening, just as fed does, so feed() can subtract one from
      // the other.
      p.messageEnd = XML_GetCurrentByteIndex(p.parser);
    } else if (p.depth == 1) {
      // The server closed the stream's root: whatever follows is not INDI. Stopped here, at
      // the closing tag itself, the verdict is the same however the bytes were cut.
      p.streamClosed = true;
      // A stop that cannot be resumed makes XML_Parse report an error, and feed() then reads
      // streamClosed to word it.
      XML_StopParser(p.parser, XML_FALSE);
    }
    --p.depth;
  }

  static void XMLCALL text(void* data, const XML_Char* bytes, int length) {
    auto& p = *static_cast<Parse*>(data);
    // A BLOB's data (base64 images) is never needed here and is dropped as it streams past.
    if (p.depth != 3 || !p.keepElement || p.current.kind == IndiKind::Blob) return;
    // The inner min keeps the unsigned subtraction from going below zero. With 4090 bytes held
    // there is room for 6, so a piece of 100 adds 6 and the rest is cut.
    const size_t room =
        INDI_MAX_VALUE_BYTES - std::min(INDI_MAX_VALUE_BYTES, p.element.value.size());
    p.element.value.append(bytes, std::min(room, static_cast<size_t>(length)));
  }
};

IndiXmlReader::IndiXmlReader() : parse_(std::make_unique<Parse>()) {
  parse_->parser = XML_ParserCreate("UTF-8");
  if (parse_->parser == nullptr) {
    error_ = "out of memory";
    return;
  }
  // The callbacks get the heap object's address, which stays the same for the reader's whole life.
  XML_SetUserData(parse_->parser, parse_.get());
  XML_SetElementHandler(parse_->parser, Parse::start, Parse::end);
  XML_SetCharacterDataHandler(parse_->parser, Parse::text);
  std::vector<IndiMessage> none;
  // Opens the root, which puts the depth at 1, so the server's top-level elements arrive at depth
  // 2. The handlers must be set before this.
  if (!feed(STREAM_OPENING, none)) error_ = "the parser did not start";
  parse_->messageEnd = parse_->fed;
}

IndiXmlReader::~IndiXmlReader() {
  if (parse_->parser != nullptr) XML_ParserFree(parse_->parser);
}

// Messages completed before an error stay in out, so a caller may find some there even when this
// returns false.
bool IndiXmlReader::feed(std::string_view bytes, std::vector<IndiMessage>& out) {
  if (!error_.empty()) return false;
  Parse& p = *parse_;
  p.out = &out;
  while (!bytes.empty()) {
    const std::string_view slice = bytes.substr(0, FEED_SLICE);
    bytes.remove_prefix(slice.size());
    if (XML_Parse(p.parser, slice.data(), static_cast<int>(slice.size()), XML_FALSE) !=
        XML_STATUS_OK) {
      error_ = p.streamClosed
                   ? std::string("the server closed the stream")
                   : std::string(XML_ErrorString(XML_GetErrorCode(p.parser))) + " at line " +
                         std::to_string(XML_GetCurrentLineNumber(p.parser));
      p.out = nullptr;
      return false;
    }
    p.fed += static_cast<long long>(slice.size());
    // Counts from the end of the last message, so a long stream of small messages never reaches
    // the limit. Bytes between messages count too.
    if (p.fed - p.messageEnd > MAX_MESSAGE_BYTES) {
      error_ = "a message of more than " + std::to_string(MAX_MESSAGE_BYTES) + " bytes";
      p.out = nullptr;
      return false;
    }
  }
  p.out = nullptr;
  return true;
}

IndiState indiStateOf(std::string_view word) {
  if (word == "Idle") return IndiState::Idle;
  if (word == "Ok") return IndiState::Ok;
  if (word == "Busy") return IndiState::Busy;
  if (word == "Alert") return IndiState::Alert;
  return IndiState::Unknown;
}

// The sign is taken off first and put back on the sum, so "-0:30" gives -0.5 although its first
// part is zero. "-5 23 28" becomes 5 + 23/60 + 28/3600, about 5.3911, then negative.
bool parseIndiNumber(std::string_view text, double& value) {
  text = trimmed(text);
  if (text.find_first_of(": ") == std::string_view::npos) return parseDecimal(text, value);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  double parts[3] = {0, 0, 0};
  int count = 0;
  while (!text.empty()) {
    if (count == 3) return false;
    const size_t cut = text.find_first_of(": ");
    const std::string_view part = text.substr(0, cut);
    // An empty part means two separators in a row, as in "5::3". A sign is allowed only in front
    // of the whole number, so "5:-3" fails.
    if (part.empty() || part.front() == '-' || part.front() == '+' ||
        !parseDecimal(part, parts[count])) {
      return false;
    }
    ++count;
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
    if (text.empty()) return false;  // "5:" ends in a separator
  }
  const double magnitude = parts[0] + parts[1] / 60 + parts[2] / 3600;
  value = negative ? -magnitude : magnitude;
  return true;
}

std::string indiGetProperties() {
  return "<getProperties version=\"1.7\"/>\n";
}

std::string indiNewSwitch(std::string_view device, std::string_view property,
                          std::string_view element) {
  std::string out = vectorOpening("newSwitchVector", device, property);
  out += "  <oneSwitch name=\"";
  appendEscaped(out, element);
  out += "\">On</oneSwitch>\n</newSwitchVector>\n";
  return out;
}

std::string indiSwitchesOff(std::string_view device, std::string_view property,
                            const std::vector<std::string>& elements) {
  std::string out = vectorOpening("newSwitchVector", device, property);
  for (const std::string& element : elements) {
    out += "  <oneSwitch name=\"";
    appendEscaped(out, element);
    out += "\">Off</oneSwitch>\n";
  }
  out += "</newSwitchVector>\n";
  return out;
}

std::string indiNewNumbers(std::string_view device, std::string_view property,
                           const std::vector<std::pair<std::string, double>>& values) {
  std::string out = vectorOpening("newNumberVector", device, property);
  for (const auto& [name, number] : values) {
    out += "  <oneNumber name=\"";
    appendEscaped(out, name);
    out += "\">";
    // Fixed, 9 decimals whatever the locale: 1e-9 h of RA is 0.00004 seconds of arc.
    char digits[64];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 9);
    // A number too long for the buffer, such as 1e60 with its 71 characters, adds no digits, since
    // the buffer's content is then unspecified.
    out.append(digits, error == std::errc() ? end : digits);
    out += "</oneNumber>\n";
  }
  out += "</newNumberVector>\n";
  return out;
}

}  // namespace noctaris
