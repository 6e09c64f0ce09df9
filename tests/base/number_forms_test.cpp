/*
 * Pins down how numbers become screen text and how typed text becomes numbers. Most tests run a
 * table of inputs with exact expected strings, blanks included, because callers line up columns by
 * them. The float and double cases are kept apart, since the type decides how many digits are
 * shown and rounded on.
 */
#include "base/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace noctaris {
namespace {

struct PlainCase {
  float value;
  const char* text;
};

// A blank stands in for the plus sign and another follows the number. Seven digits are the limit:
// 1234567 prints in full, while 12345678 is rounded to 1.234568E+07. Negative zero loses its sign.
TEST(PlainForm, SinglePrecisionTable) {
  const PlainCase cases[] = {
      {5, " 5 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {0.5f, " .5 "},
      {-0.5f, "-.5 "},
      {-33, "-33 "},
      {.660898f, " .660898 "},
      {2.133665f, " 2.133665 "},
      {8, " 8 "},
      {1234567, " 1234567 "},
      {12345678, " 1.234568E+07 "},
      {0.001f, " .001 "},
      {1e-10f, " 1E-10 "},
      {-1.5e20f, "-1.5E+20 "},
      {2000, " 2000 "},
      {51.99994f, " 51.99994 "},
      {0.1f, " .1 "},
      {100, " 100 "},
  };
  for (const auto& c : cases) EXPECT_EQ(plainForm(c.value), c.text) << c.value;
}

// Fifteen digits still print in full, but 1e15 needs sixteen and takes the exponent form.
// numberText keeps the sign position and drops the trailing blank.
TEST(PlainForm, DoublePrecisionShowsFifteenDigits) {
  EXPECT_EQ(plainForm(52.0), " 52 ");
  EXPECT_EQ(plainForm(18.69754), " 18.69754 ");
  EXPECT_EQ(plainForm(0.1), " .1 ");
  EXPECT_EQ(plainForm(1.0 / 3.0), " .333333333333333 ");
  EXPECT_EQ(plainForm(1e15), " 1E+15 ");
  EXPECT_EQ(plainForm(123456789012345.0), " 123456789012345 ");
  EXPECT_EQ(numberText(-2.5), "-2.5");
  EXPECT_EQ(numberText(7.0f), " 7");
}

TEST(PlainForm, NonFiniteValuesDoNotCrash) {
  EXPECT_EQ(plainForm(std::numeric_limits<float>::infinity()), " INF ");
  EXPECT_EQ(plainForm(-std::numeric_limits<double>::infinity()), "-INF ");
  EXPECT_EQ(plainForm(std::nanf("")), " NAN ");
}

struct PictureCase {
  const char* picture;
  double value;
  const char* text;
};

// A result wider than its picture is printed whole after a percent sign. Rounding comes first:
// 99.96 becomes 100.0, five characters for the four of ##.#. A value that rounds to zero, such as
// -0.04, shows no minus.
TEST(PictureForm, SinglePrecisionTable) {
  const PictureCase cases[] = {
      {"##", 5, " 5"},
      {"##", 100, "%100"},
      {"####", -33, " -33"},
      {"##.#", 0.5, " 0.5"},
      {"##.#", 52.27, "52.3"},
      {"##.#", 0.35, " 0.4"},
      {"##.##", 2.675, " 2.68"},
      {"##.#", 7.25, " 7.3"},
      {"####", 37, "  37"},
      {"####", -34, " -34"},
      {"##.#", 59.95, "60.0"},
      {"##.#", 0, " 0.0"},
      {"###", 359, "359"},
      {"##", 0, " 0"},
      {"##.#", 52.3, "52.3"},
      {"##.#", 99.96, "%100.0"},
      {"##.#", -0.04, " 0.0"},
      {"##.##", -1.466, "-1.47"},
      {"##.#", 51.99994, "52.0"},
      {"##", 24, "24"},
      {"###", -5, " -5"},
  };
  for (const auto& c : cases) {
    // The cast picks the single-precision form, as the table holds doubles.
    EXPECT_EQ(pictureForm(c.picture, static_cast<float>(c.value)), c.text)
        << c.picture << " " << c.value;
  }
}

// As a double, 0.35 lies slightly below 0.35; rounding it on fifteen digits first restores the
// half, which then goes up to 0.4.
TEST(PictureForm, DoubleRoundsOnFifteenDigits) {
  EXPECT_EQ(pictureForm("##", 14.0), "14");
  EXPECT_EQ(pictureForm("##.#", 0.35), " 0.4");
  EXPECT_EQ(pictureForm("##.#", 0.34999999), " 0.3");
}

// Halves go away from zero: -2.25 gives -2.3.
TEST(RoundedDecimal, RoundsTheDecimalForm) {
  EXPECT_DOUBLE_EQ(roundedDecimal(51.99994f, 1), 52.0);
  EXPECT_DOUBLE_EQ(roundedDecimal(45.26f, 1), 45.3);
  EXPECT_DOUBLE_EQ(roundedDecimal(0.35f, 1), 0.4);
  EXPECT_DOUBLE_EQ(roundedDecimal(-2.25f, 1), -2.3);
  EXPECT_DOUBLE_EQ(roundedDecimal(8.0f, 1), 8.0);
}

// The float nearest 8.4 is about 8.3999996, so cutting its binary value would give 8.39. Cuts go
// toward zero, so -0.009 becomes 0.
TEST(CutDecimal, CutsTheTypedDecimalNotItsBinaryFloat) {
  const struct {
    float value;
    float cut;
  } cases[] = {
      {8.4f, 8.4f},   {3.456f, 3.45f}, {-1.466f, -1.46f},      {0, 0},
      {5, 5},         {0.009f, 0},     {-0.009f, 0},           {12.999f, 12.99f},
      {0.29f, 0.29f}, {1e-5f, 0},      {123456.7f, 123456.7f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<float>(cutDecimal(c.value, 2)), c.cut) << c.value;
}

TEST(FixedNumberText, NeverUsesTheExponentForm) {
  EXPECT_EQ(fixedNumberText(-1.23e-4f), "-.000123");
  EXPECT_EQ(fixedNumberText(1.234567e-5f), " .00001234567");
  EXPECT_EQ(fixedNumberText(1e10f), " 10000000000");
  EXPECT_EQ(fixedNumberText(5.591667f), " 5.591667");
  EXPECT_EQ(fixedNumberText(0), " 0");
  EXPECT_EQ(fixedNumberText(-0.5f), "-.5");
}

struct NumberCase {
  const char* text;
  double value;
};

// D works as an exponent letter like E, and an exponent without digits is dropped: 1E+ reads as 1.
// Reading stops at the first character that cannot continue the number, so 3.5.6 gives 3.5.
TEST(LeadingNumber, Table) {
  const NumberCase cases[] = {
      {"12", 12},     {"  12, 34", 12}, {".5", 0.5},
      {"-.5", -0.5},  {"+3", 3},        {"12.5X", 12.5},
      {"1 2", 1},     {"ABC", 0},       {"", 0},
      {"1E3", 1000},  {"1e-2", 0.01},   {"2.5D2", 250},
      {"2d+1", 20},   {"1E", 1},        {"1E+", 1},
      {"-", 0},       {".", 0},         {"\t\n7", 7},
      {"-0", 0},      {"5.", 5},        {"1E0000000001", 10},
      {"3.5.6", 3.5}, {"--5", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}

// The exponent 99999999999 does not fit a 32-bit integer, so it must saturate while being read and
// not wrap round to a small one.
TEST(LeadingNumber, HugeExponentsSaturate) {
  EXPECT_TRUE(std::isinf(leadingNumber("1E999")));
  EXPECT_TRUE(std::isinf(leadingNumber("-1E99999999999")));
  EXPECT_EQ(leadingNumber("1E-99999"), 0);
}

}  // namespace
}  // namespace noctaris
