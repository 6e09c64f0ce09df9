// The one-pass field reader against the plain readers it stands for: startsWithNumber and
// leadingNumber of the field's text, bit for bit, whether the line holds the 16 bytes the
// word-at-a-time path reads or ends within the field, whatever stands after the field.
#include "catalog/number_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "base/number_forms.h"
#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_record.h"
#include "catalog/field_masks.h"

namespace noctaris {
namespace {

// What the reader must give for the text of a field.
FieldReading plainReading(std::string_view text) {
  return {startsWithNumber(text), leadingNumber(text)};
}

// The field's text at the offset start of a line: after it the given bytes, and the line cut
// to its length (npos: not cut).
std::string lineWith(std::string_view field, size_t start, std::string_view after, size_t length) {
  std::string line(start, 'N');
  line += field;
  line += after;
  if (length < line.size()) line.resize(length);
  return line;
}

// Reads the field in every setting the reader treats differently and compares each reading
// with the plain one; false (and a message) at the first that differs.
::testing::AssertionResult readsAsPlain(const std::string& field) {
  const size_t width = field.size();
  static const char* const afters[] = {"                ", "9.5E3-77.1x+9.5E", "EEEEEEEEEEEEEEEE"};
  for (const size_t start : {size_t{24}, size_t{38}, size_t{8}, size_t{3}}) {
    for (const char* after : afters) {
      // Whole with the 16 bytes after the field's start, then cut inside the field and after it.
      for (const size_t cut : {std::string::npos, start + width + 1, start + width,
                               start + width / 2, start + 1, start}) {
        const std::string line = lineWith(field, start, after, cut);
        const std::string_view text =
            catalogColumns(line, static_cast<int>(start + 1), static_cast<int>(start + width));
        const FieldReading got = readNumberColumns(line, start, width);
        const FieldReading want = plainReading(text);
        if (got.number != want.number ||
            std::bit_cast<uint64_t>(got.value) != std::bit_cast<uint64_t>(want.value)) {
          return ::testing::AssertionFailure()
                 << "'" << text << "' at " << start << " in '" << line << "': " << got.number << " "
                 << got.value << ", plain " << want.number << " " << want.value;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(NumberField, EveryShortTextReadsAsThePlainReaders) {
  // Every text of up to 4 characters from those that steer the reader.
  const std::string alphabet = " \t-+.09Ee5x";
  std::string text;
  std::function<void(size_t)> every = [&](size_t length) {
    if (text.size() == length) {
      ASSERT_TRUE(readsAsPlain(text));
      return;
    }
    for (const char c : alphabet) {
      text.push_back(c);
      every(length);
      text.pop_back();
      if (HasFatalFailure()) return;
    }
  };
  for (size_t length = 1; length <= 4; ++length) every(length);
}

TEST(NumberField, EveryFieldFormReadsAsThePlainReaders) {
  // Blanks, a sign, digits, a point and digits, and what may follow, cut to the width of the
  // right ascension and the declination fields: every combination of the parts' lengths.
  std::mt19937 random(3);
  static const char* const signs[] = {"", "-", "+"};
  static const char* const tails[] = {"", " ", "E5", "e-3", "d2", "D", ".", "x", "-", "\t"};
  for (const size_t width : {size_t{RA_FIELD.width()}, size_t{DEC_FIELD.width()}}) {
    for (size_t blanks = 0; blanks <= 3; ++blanks)
      for (const char* sign : signs)
        for (int whole = 0; whole <= 11; ++whole)
          for (int decimals = -1; decimals <= 11; ++decimals)  // -1: no point
            for (const char* tail : tails) {
              std::string field(blanks, ' ');
              field += sign;
              auto digits = [&](int count) {
                for (int i = 0; i < count; ++i) field += static_cast<char>('0' + random() % 10);
              };
              digits(whole);
              if (decimals >= 0) field += '.';
              digits(decimals);
              field += tail;
              field.resize(width, ' ');
              ASSERT_TRUE(readsAsPlain(field));
            }
  }
  // Numbers as a catalogue writes them, with the most digits read exactly and one past.
  for (const char* field :
       {"  23.999999   ", " -89.99999    ", "123456789.123456", "0.00000000000001",
        "-000000000000001", "99999999.9999999", "  -0.00000     ", "+.5"}) {
    ASSERT_TRUE(readsAsPlain(field));
  }
}

TEST(NumberField, RandomTextsReadAsThePlainReaders) {
  std::mt19937 random(11);
  const std::string alphabet = "0123456789012345678901234567890123456789.-+  \teEdD";
  for (int i = 0; i < 30000; ++i) {
    std::string field;
    const size_t width = 1 + random() % 16;
    for (size_t k = 0; k < width; ++k) field += alphabet[random() % alphabet.size()];
    ASSERT_TRUE(readsAsPlain(field));
  }
}

TEST(NumberField, TheEstimateAndThePlainTestAgreeWithTheValue) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> any(-100, 100);
  long plainOnes = 0;
  for (int i = 0; i < 50000; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.*f", static_cast<int>(random() % 4),
                  static_cast<int>(random() % 12), i % 2 ? any(random) : any(random) / 4 + 25);
    std::string field = text;
    if (random() % 8 == 0) field[random() % field.size()] = "eE.-+ 9x"[random() % 8];
    field.resize(RA_FIELD.width(), ' ');
    const std::string line = testing::catalogLine("X", "", "", field, "1");
    const size_t start = RA_FIELD.first - 1, width = RA_FIELD.width();
    const FieldNumber f = readFieldNumber(line, start, width);
    const double value = f.value();
    // The same where no division makes it (a number read whole, with an exponent).
    if (f.estimate() != value) {
      ASSERT_NEAR(f.estimate(), value, 4e-16 * std::fabs(value)) << field;
    }
    if (!plainlyBelow(line, start, width, 23)) continue;
    ++plainOnes;
    ASSERT_TRUE(f.number()) << field;
    ASSERT_TRUE(value >= 0 && value < 23) << field;
  }
  EXPECT_GT(plainOnes, 5000);
}

TEST(NumberField, TheMasksOfEveryByteAreTheSameByWords) {
  // The portable masks against those the machine's vector compares give (on a machine
  // without them, against themselves).
  std::mt19937 random(9);
  static const char likely[] = " \t\n0123456789/:.-+";
  for (int i = 0; i < 200000; ++i) {
    char bytes[16];
    for (char& b : bytes) {
      b = random() % 2 ? likely[random() % (sizeof likely - 1)] : static_cast<char>(random());
    }
    const FieldMasks words = fieldMasksByWords(bytes), masks = fieldMasks(bytes);
    ASSERT_EQ(words.blanks, masks.blanks) << i;
    ASSERT_EQ(words.digits, masks.digits) << i;
  }
  const char digitsAndBlanks[16] = {'0', '9', ' ', '\t', '\n', '/', ':', '\xb0',
                                    '5', '.', '-', '\0', ' ',  '1', '8', 'x'};
  EXPECT_EQ(fieldMasksByWords(digitsAndBlanks).digits, 0b0110000100000011u);
  EXPECT_EQ(fieldMasksByWords(digitsAndBlanks).blanks, 0b0001000000011100u);
}

TEST(NumberField, TheRecordsFieldsAreReadInTheirColumns) {
  const std::string line =
      testing::catalogLine("M31", "NGC224", "", "0.712306", "41.26875", "3.44");
  EXPECT_EQ(readNumberField(line, RA_FIELD).value, 0.712306);
  EXPECT_EQ(readNumberField(line, DEC_FIELD).value, 41.26875);
  EXPECT_EQ(readNumberField(line, MAGNITUDE_FIELD).value, 3.44);
  EXPECT_FALSE(readNumberField(line.substr(0, 30), DEC_FIELD).number);
  // The epoch's four columns; none, 0 or a blank field is 2000.
  const struct {
    const char* epoch;
    float read;
  } epochs[] = {{"", 2000},       {"0", 2000},     {"    ", 2000}, {"2000", 2000}, {"1950", 1950},
                {"1900.5", 1900}, {"20001", 2000}, {" 195", 195},  {"-50", -50},   {"x", 2000}};
  for (const auto& e : epochs) {
    EXPECT_EQ(catalogEpochOf(line + e.epoch), e.read) << e.epoch;
  }
}

}  // namespace
}  // namespace noctaris
