/*
 * Feeds the INDI stream reader whole, finely cut, odd and broken XML and checks which messages
 * come out, then checks the number parser and the exact text of outgoing requests. It works on
 * strings in memory, with no server or connection. Tests that care only about the messages go
 * through readAll; those that need the error text, or the reader's behaviour after a fault, drive
 * an IndiXmlReader themselves. In both cases feed appends finished messages to a vector the caller
 * owns and returns false once the stream is bad.
 */
#include "mount/indi_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace noctaris {
namespace {

// Two messages as indi_simulator_telescope writes them: values padded with line breaks.
const std::string TWO_MESSAGES =
    "<defNumberVector device=\"Telescope Simulator\" name=\"EQUATORIAL_EOD_COORD\" "
    "label=\"Eq. Coordinates\" group=\"Main Control\" state=\"Idle\" perm=\"rw\" timeout=\"60\">\n"
    "    <defNumber name=\"RA\" label=\"RA (hh:mm:ss)\" format=\"%010.6m\" min=\"0\" max=\"24\">\n"
    "11.548715037028644659\n    </defNumber>\n"
    "    <defNumber name=\"DEC\" format=\"%010.6m\">\n90\n    </defNumber>\n"
    "</defNumberVector>\n"
    "<message device=\"Telescope Simulator\" timestamp=\"2026-12-22T11:28:45\" "
    "message=\"[INFO] Mount is unparked &amp; ready.\"/>\n";

// One reader takes all the slices, so an element cut between two of them has to survive inside it.
// Reading ends at the first failed feed, and messages finished before that are still returned. A
// caller that leaves ok null sees a failure only through the messages it lacks. The slice must not
// be 0, or the loop would never advance.
std::vector<IndiMessage> readAll(const std::string& bytes, size_t slice, bool* ok = nullptr) {
  IndiXmlReader reader;
  std::vector<IndiMessage> out;
  bool good = true;
  for (size_t at = 0; at < bytes.size() && good; at += slice) {
    // substr shortens the last piece by itself: 10 bytes in slices of 7 give 7, then 3.
    good = reader.feed(std::string_view(bytes).substr(at, slice), out);
  }
  if (ok != nullptr) *ok = good;
  return out;
}

TEST(IndiXmlReader, MessagesComeOutWholeHoweverTheBytesAreCut) {
  // Slices of 1 and 2 bytes fall inside tag names, attribute values and the &amp; entity; the last
  // size hands over everything in one feed.
  for (size_t slice : {size_t{1}, size_t{2}, size_t{7}, size_t{64}, TWO_MESSAGES.size()}) {
    SCOPED_TRACE(slice);
    bool ok = false;
    const std::vector<IndiMessage> messages = readAll(TWO_MESSAGES, slice, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(messages.size(), 2u);
    const IndiMessage& coordinates = messages[0];
    EXPECT_EQ(coordinates.verb, IndiVerb::Define);
    EXPECT_EQ(coordinates.kind, IndiKind::Number);
    EXPECT_EQ(coordinates.device, "Telescope Simulator");
    EXPECT_EQ(coordinates.name, "EQUATORIAL_EOD_COORD");
    EXPECT_EQ(coordinates.state, IndiState::Idle);
    ASSERT_EQ(coordinates.elements.size(), 2u);
    EXPECT_EQ(coordinates.elements[0].name, "RA");
    // The stream has a line break before the digits and a break with four spaces after them, so
    // this holds only if the padding is trimmed. The value stays text, with every digit sent.
    EXPECT_EQ(coordinates.elements[0].value, "11.548715037028644659");
    EXPECT_EQ(coordinates.elements[1].value, "90");
    EXPECT_EQ(messages[1].verb, IndiVerb::Message);
    EXPECT_EQ(messages[1].message, "[INFO] Mount is unparked & ready.");
  }
}

TEST(IndiXmlReader, VerbsKindsAndStates) {
  struct Case {
    std::string xml;
    IndiVerb verb;
    IndiKind kind;
    IndiState state;
  };
  const Case cases[] = {
      {"<setSwitchVector device='d' name='p' state='Busy'><oneSwitch name='a'>On</oneSwitch>"
       "</setSwitchVector>",
       IndiVerb::Set, IndiKind::Switch, IndiState::Busy},
      {"<defTextVector device='d' name='p' state='Alert'/>", IndiVerb::Define, IndiKind::Text,
       IndiState::Alert},
      {"<setLightVector device='d' name='p' state='Ok'/>", IndiVerb::Set, IndiKind::Light,
       IndiState::Ok},
      {"<defBLOBVector device='d' name='p' state='Idle'/>", IndiVerb::Define, IndiKind::Blob,
       IndiState::Idle},
      {"<delProperty device='d' name='p'/>", IndiVerb::Delete, IndiKind::None, IndiState::Unknown},
      {"<setNumberVector device='d' name='p' state='Sleepy'/>", IndiVerb::Set, IndiKind::Number,
       IndiState::Unknown},
      // A client's words, or tags unknown here, are read and passed over.
      {"<newNumberVector device='d' name='p'/>", IndiVerb::Other, IndiKind::None,
       IndiState::Unknown},
      {"<setFooVector device='d' name='p' state='Ok'/>", IndiVerb::Other, IndiKind::None,
       IndiState::Ok},
      {"<pingRequest uid='1'/>", IndiVerb::Other, IndiKind::None, IndiState::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const std::vector<IndiMessage> messages = readAll(c.xml, c.xml.size());
    // Unknown tags must also yield a message, marked Other, instead of vanishing or failing the
    // stream. The state is read apart from the verb: setFooVector is Other with no kind, yet keeps
    // Ok, while a missing state or a word like Sleepy gives Unknown.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].verb, c.verb);
    EXPECT_EQ(messages[0].kind, c.kind);
    EXPECT_EQ(messages[0].state, c.state);
  }
}

TEST(IndiXmlReader, MalformedStreamsFailAndStayFailed) {
  // The last case passes its length, 10, because a string built from the bare literal would end at
  // the NUL and leave only "<a>x", which is merely unfinished.
  const std::string cases[] = {
      "<setNumberVector device='d' name='p'></setSwitchVector>",  // mismatched tag
      "<setNumberVector device='d' name='p' state=Ok/>",          // attribute without quotes
      "<a>&undefined;</a>",                                       // unknown entity
      "</indiStream><setNumberVector/>",                          // closing the reader's root
      "<?xml version='1.0'?><a/>",                                // a declaration mid-stream
      "<!DOCTYPE a [<!ENTITY x 'y'>]><a/>",                       // no DTD inside the stream
      std::string("<a>\xff\xfe</a>"),                             // not UTF-8
      std::string("<a>x\0y</a>", 10),                             // a NUL byte
  };
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    IndiXmlReader reader;
    std::vector<IndiMessage> out;
    EXPECT_FALSE(reader.feed(bad, out));
    EXPECT_FALSE(reader.error().empty());
    // This message is well formed, so only the earlier fault can make the reader refuse it: a
    // failed reader does not recover, and a new stream needs a new reader.
    EXPECT_FALSE(reader.feed("<message device='d' message='x'/>", out));
    // Covers both feeds: neither the half-built vector of the first case nor the message after the
    // fault may come out.
    EXPECT_TRUE(out.empty());
  }
}

// The verdict on a closed root cannot depend on how TCP cut the bytes after it.
TEST(IndiXmlReader, AClosedRootFailsWholeOrInAnyReads) {
  // The last byte opens a three-byte UTF-8 character that never finishes, so what follows the
  // closed root is faulty in its own right. The error must name the closed root all the same,
  // whether that byte arrives in the same read or is never reached.
  const std::string bytes = "</indiStream>rea\xe1";
  for (size_t slice : {bytes.size(), size_t{1}, size_t{2}, size_t{5}}) {
    SCOPED_TRACE(slice);
    IndiXmlReader reader;
    std::vector<IndiMessage> out;
    bool ok = true;
    for (size_t at = 0; at < bytes.size() && ok; at += slice)
      ok = reader.feed(bytes.substr(at, slice), out);
    EXPECT_FALSE(ok);
    EXPECT_EQ(reader.error(), "the server closed the stream");
  }
}

TEST(IndiXmlReader, MessagesBeforeAFaultAreStillHandedBack) {
  IndiXmlReader reader;
  std::vector<IndiMessage> out;
  // The good message and the mismatched tag arrive in one feed, so a false return does not mean
  // that out is empty; a caller has to look at both.
  EXPECT_FALSE(reader.feed("<message device='d' message='last words'/><a></b>", out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].message, "last words");
}

TEST(IndiXmlReader, OversizedPartsAreCappedOrRefused) {
  // A value longer than the cap is kept to the cap; elements beyond the cap are dropped.
  std::string xml = "<defTextVector device='d' name='p'><defText name='t'>" +
                    std::string(INDI_MAX_VALUE_BYTES + 100, 'x') + "</defText>";
  // With the long value first, this makes 11 elements more than the cap. The first one must
  // remain, as its length is checked below.
  for (size_t i = 0; i < INDI_MAX_ELEMENTS + 10; ++i) xml += "<defText name='e'>v</defText>";
  xml += "</defTextVector>";
  std::vector<IndiMessage> messages = readAll(xml, 1000);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].elements[0].value.size(), INDI_MAX_VALUE_BYTES);
  EXPECT_EQ(messages[0].elements.size(), INDI_MAX_ELEMENTS);

  // A BLOB's data is not kept at all.
  messages = readAll(
      "<setBLOBVector device='d' name='p'><oneBLOB name='b'>AAAA</oneBLOB>"
      "</setBLOBVector>",
      5);
  ASSERT_EQ(messages.size(), 1u);
  // The element itself is still listed; only its data is left out.
  ASSERT_EQ(messages[0].elements.size(), 1u);
  EXPECT_EQ(messages[0].elements[0].value, "");

  // One message that never ends is refused after a megabyte, not kept growing.
  IndiXmlReader reader;
  std::vector<IndiMessage> out;
  // An unfinished message is no fault in itself, so this feed succeeds and leaves the text element
  // open for the chunks below.
  ASSERT_TRUE(reader.feed("<setTextVector device='d' name='p'><oneText name='t'>", out));
  bool ok = true;
  const std::string chunk(65536, 'y');
  // Sixteen chunks make 1,048,576 bytes and all 40 about 2.6 million, so the refusal has ample
  // room to come; the test does not pin the exact byte.
  for (int i = 0; i < 40 && ok; ++i) ok = reader.feed(chunk, out);
  EXPECT_FALSE(ok);
}

TEST(IndiNumber, DecimalAndSexagesimalForms) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // A number has one to three parts, split by colons or spaces, with a sign only at the front. So
  // 5:35:18 is 5 + 0.58333 + 0.005 = 5.58833, while an empty part, a fourth part or an inner sign
  // is refused.
  const Case cases[] = {
      {"5.5883", true, 5.5883},
      {"\n  -5.39\n ", true, -5.39},
      {"1e-3", true, 0.001},
      {"90", true, 90},
      {"5:35:18", true, 5 + 35 / 60.0 + 18 / 3600.0},
      {"-5:23:24", true, -(5 + 23 / 60.0 + 24 / 3600.0)},
      {"-0:30", true, -0.5},  // the sign of the whole value, even with zero degrees
      {"+12 30", true, 12.5},
      {"-5 23 24.5", true, -(5 + 23 / 60.0 + 24.5 / 3600.0)},
      {"", false, 0},
      {"abc", false, 0},
      {"5.5x", false, 0},
      {"5:", false, 0},
      {"5::3", false, 0},
      {"1:2:3:4", false, 0},
      {"5:-3", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A value no case expects, so a parser that returned true without storing a result would fail
    // the comparison below.
    double value = -1234;
    EXPECT_EQ(parseIndiNumber(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_NEAR(value, c.value, 1e-12);
    }
  }
}

TEST(IndiRequests, ExactTextWithEscapedNamesAndLocaleFreeNumbers) {
  EXPECT_EQ(indiGetProperties(), "<getProperties version=\"1.7\"/>\n");
  EXPECT_EQ(indiNewSwitch("Telescope Simulator", "ON_COORD_SET", "TRACK"),
            "<newSwitchVector device=\"Telescope Simulator\" name=\"ON_COORD_SET\">\n"
            "  <oneSwitch name=\"TRACK\">On</oneSwitch>\n</newSwitchVector>\n");
  // Quotes, ampersands and angle brackets in the device name must be escaped, or they would end
  // the attribute or break the markup. Numbers go out with nine decimals and a point.
  EXPECT_EQ(
      indiNewNumbers("Mount \"A\" & <B>", "EQUATORIAL_EOD_COORD", {{"RA", 5.5883}, {"DEC", -5.39}}),
      "<newNumberVector device=\"Mount &quot;A&quot; &amp; &lt;B&gt;\" "
      "name=\"EQUATORIAL_EOD_COORD\">\n"
      "  <oneNumber name=\"RA\">5.588300000</oneNumber>\n"
      "  <oneNumber name=\"DEC\">-5.390000000</oneNumber>\n</newNumberVector>\n");
}

TEST(IndiRequests, ADeviceNameWithMarkupComesBackIntact) {
  // What we send, read by the same rules a server reads by, names the same device.
  const std::string name = "Mount 'A' & <B> \"C\"";
  std::string xml = indiNewSwitch(name, "CONNECTION", "CONNECT");
  // The reader classes a client's new... tags as Other with no kind, so the request is turned into
  // a server's set... first. Both names have 15 letters; once the opening tag is replaced, rfind
  // can only meet the closing one.
  xml.replace(xml.find("newSwitchVector"), 15, "setSwitchVector");
  xml.replace(xml.rfind("newSwitchVector"), 15, "setSwitchVector");
  // Slices of 3 bytes are shorter than any escape, so each escaped character in the name is split
  // between feeds.
  const std::vector<IndiMessage> messages = readAll(xml, 3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].device, name);
  EXPECT_EQ(messages[0].elements.at(0).value, "On");
}

}  // namespace
}  // namespace noctaris
