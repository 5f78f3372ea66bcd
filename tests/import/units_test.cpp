#include "import/units.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kzcss {
namespace {

struct ParseCase {
  std::string value;
  double number;
  UnitCode unit;
  std::string text;
};

TEST(ParseValueTest, SplitsNumberAndUnit) {
  const std::vector<ParseCase> cases = {
      {"12pt", 12.0, kUnitPoint, ""},
      {"12PT", 12.0, kUnitPoint, ""},
      {"16px", 16.0, kUnitPixel, ""},
      {"-3.5mm", -3.5, kUnitMillimetre, ""},
      {".5em", 0.5, kUnitEm, ""},
      {"150%", 150.0, kUnitPercent, ""},
      {"2.54cm", 2.54, kUnitCentimetre, ""},
      {"1pc", 1.0, kUnitPica, ""},
      {"1In", 1.0, kUnitInch, ""},
      {"12", 12.0, kUnitNone, ""},
      {"12 px", 12.0, kUnitNone, ""},   // space before the unit
      {"1px 2px", 1.0, kUnitNone, ""},  // unit text runs to the end
      {"1e3pt", 1.0, kUnitNone, ""},    // no exponents
      {"1.2.3", 1.2, kUnitNone, ""},    // a second point ends the number
      {"1.2.3pt", 1.2, kUnitPoint, ""},
      {"abc12pt", 12.0, kUnitPoint, ""},  // leading characters skipped
      {"+4pt", 4.0, kUnitPoint, ""},
      {"x-5pt", -5.0, kUnitPoint, ""},  // the minus right before the digit
      {"- 5pt", 5.0, kUnitPoint, ""},   // a minus further away is skipped
      {".pt", 0.0, kUnitPoint, ""},     // no digits: 0
      {"0.1px", 0.1, kUnitPixel, ""},
      {"auto", 0.0, kUnitNone, ""},
      {"large", 0.0, kUnitSizeKeyword, "large"},
      {"LARGE", 0.0, kUnitSizeKeyword, "LARGE"},
      {"xx-small", 0.0, kUnitSizeKeyword, "xx-small"},
      {"larger", 0.0, kUnitNone, ""},
      {"xx-smallxx-small", 0.0, kUnitNone, ""},
      {"1%%", 1.0, kUnitNone, ""},
      {"1p", 1.0, kUnitNone, ""},
      {"1ptx", 1.0, kUnitNone, ""},
      {"", 0.0, kUnitNone, ""},
  };
  for (const ParseCase& c : cases) {
    ParsedValue parsed = ParseValue(c.value);
    EXPECT_EQ(parsed.number, c.number) << c.value;
    EXPECT_EQ(parsed.unit, c.unit) << c.value;
    EXPECT_EQ(parsed.text, c.text) << c.value;
  }
}

TEST(ParseValueTest, ReadsCorrectlyRoundedDecimalsWithoutLocale) {
  // Exactly the double nearest to the decimal text.
  EXPECT_EQ(ParseValue("0.30000000000000004pt").number, 0.30000000000000004);
  EXPECT_EQ(ParseValue("123456789.123456789pt").number, 123456789.123456789);
}

// Numbers of up to 15 digits are read without the general decimal reader;
// both ways must give the same double on either side of that length, at
// every place of the point, with and without a sign.
TEST(ParseValueTest, ShortAndLongDecimalsReadAlike) {
  std::mt19937 random(12345);
  for (int round = 0; round < 20000; ++round) {
    const size_t digit_count = 1 + random() % 20;
    std::string digits;
    for (size_t i = 0; i < digit_count; ++i) {
      // Zeros often, so that leading and trailing zeros are common.
      digits += random() % 3 == 0 ? '0' : static_cast<char>('0' + random() % 10);
    }
    const size_t point = random() % (digit_count + 2);  // past the end: no point
    if (point <= digit_count) digits.insert(point, ".");
    if (random() % 2 == 0) digits.insert(0, "-");
    double expected = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), expected,
                    std::chars_format::fixed);
    ParsedValue parsed = ParseValue(digits + "pt");
    ASSERT_EQ(std::memcmp(&parsed.number, &expected, sizeof expected), 0)
        << digits << " gave " << parsed.number;
  }
  // The boundaries named: 15 and 16 digits, all of them after the point,
  // a negative zero, a point at either end.
  const std::vector<std::pair<std::string, double>> cases = {
      {"999999999999999", 999999999999999.0},
      {"9007199254740993", 9007199254740992.0},
      {".000000000000001", 1e-15},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"0.1", 0.1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseValue(c.first + "pt").number, c.second) << c.first;
  ParsedValue negative_zero = ParseValue("-0.0pt");
  EXPECT_EQ(negative_zero.number, 0.0);
  EXPECT_TRUE(std::signbit(negative_zero.number));
  EXPECT_EQ(ParseValue("-.pt").number, 0.0);
}

TEST(ParseValueTest, HugeNumbersOverflowToInfinityWithoutFaults) {
  std::string digits(400, '9');
  ParsedValue big = ParseValue(digits + "pt");
  EXPECT_TRUE(std::isinf(big.number) && big.number > 0);
  EXPECT_EQ(big.unit, kUnitPoint);
  ParsedValue negative = ParseValue("-" + digits + "pt");
  EXPECT_TRUE(std::isinf(negative.number) && negative.number < 0);
  ParsedValue tiny = ParseValue("0." + std::string(400, '0') + "1pt");
  EXPECT_EQ(tiny.number, 0.0);
  EXPECT_EQ(ToTwips(big.number, big.unit), kOutOfRangeInteger);
}

struct TwipsCase {
  double number;
  UnitCode unit;
  int32_t twips;
};

TEST(ToTwipsTest, ConvertsAbsoluteUnitsAndTruncatesTowardZero) {
  const std::vector<TwipsCase> cases = {
      {12, kUnitPoint, 240},
      {0.5, kUnitPoint, 10},
      {0.04, kUnitPoint, 0},
      {-1.5, kUnitPoint, -30},
      {16, kUnitPixel, 240},
      {1, kUnitPixel, 15},
      {0.1, kUnitPixel, 1},
      {1, kUnitCentimetre, 566},
      {2.54, kUnitCentimetre, 1440},
      {10, kUnitMillimetre, 566},
      {25.4, kUnitMillimetre, 1440},
      {1, kUnitPica, 240},
      {1, kUnitInch, 1440},
      {-1, kUnitInch, -1440},
      {3, kUnitEm, 0},
      {50, kUnitPercent, 0},
      {5, kUnitNone, 0},
      {0, kUnitSizeKeyword, -220},
      {1, kUnitSizeKeyword, -264},
      {-3, kUnitSizeKeyword, -127},
  };
  for (const TwipsCase& c : cases) {
    EXPECT_EQ(ToTwips(c.number, c.unit), c.twips) << c.number << " unit " << c.unit;
  }
}

TEST(ToTwipsTest, MultipliesBeforeDividing) {
  // Each of these gives a different whole number when the factor is divided
  // out first (n * 15 for px) or the number is divided first.
  const std::vector<TwipsCase> cases = {
      {1.4, kUnitPixel, 20},        {4.6, kUnitPixel, 68},  {6.35, kUnitCentimetre, 3600},
      {6.35, kUnitMillimetre, 360}, {0.7, kUnitInch, 1007}, {0.35, kUnitInch, 503},
  };
  for (const TwipsCase& c : cases) {
    EXPECT_EQ(ToTwips(c.number, c.unit), c.twips) << c.number << " unit " << c.unit;
  }
}

TEST(TruncateToInt32Test, OutOfRangeAndNaNGiveTheLowestValue) {
  struct Case {
    double value;
    int32_t result;
  };
  const std::vector<Case> cases = {
      {2147483647.9, 2147483647},
      {-2147483648.9, -2147483647 - 1},
      {2147483648.0, kOutOfRangeInteger},
      {-2147483649.0, kOutOfRangeInteger},
      {1e300, kOutOfRangeInteger},
      {std::numeric_limits<double>::infinity(), kOutOfRangeInteger},
      {std::numeric_limits<double>::quiet_NaN(), kOutOfRangeInteger},
      {-0.9, 0},
      {7.99, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateToInt32(c.value), c.result) << c.value;
}

}  // namespace
}  // namespace kzcss
