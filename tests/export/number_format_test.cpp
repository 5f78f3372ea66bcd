// Number texts: C's "%g" in the C locale, for every value the builder forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "export/number_format.h"

namespace kzcss {
namespace {

// AppendNumber only adds to a string, so starting from an empty one leaves just the number's text.
std::string FormatNumber(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

std::string FormatInteger(long long value) {
  std::string text;
  AppendInteger(text, value);
  return text;
}

// "%g" keeps six significant digits and switches to an exponent below 0.0001 and from a million
// up: 123456 stays as it is, 1234567 becomes 1.23457e+06 and 0.00001 becomes 1e-05.
TEST(FormatNumber, Examples) {
  const std::vector<std::pair<double, std::string>> cases = {
      {12, "12"},
      {10.5, "10.5"},
      {-18, "-18"},
      {0.75, "0.75"},
      {0, "0"},
      {0.05, "0.05"},
      {-0.05, "-0.05"},
      {1638.35, "1638.35"},
      {-1638.4, "-1638.4"},
      {3276.75, "3276.75"},
      {123456, "123456"},
      {1234567, "1.23457e+06"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1.5, "1.5"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatNumber(value), text) << value;
  }
}

// Every 16-bit field divided by 20, signed and unsigned, and font heights
// divided by -20: the same text as the C library's "%g".
TEST(FormatNumber, MatchesPrintfGeneralForEveryFieldValue) {
  char expected[64];
  int mismatches = 0;
  auto check = [&](double value) {
    std::snprintf(expected, sizeof expected, "%g", value);
    // The && raises the count only on a mismatch; the first five are printed, the rest are still
    // counted for the check at the end.
    if (FormatNumber(value) != expected && ++mismatches <= 5) {
      ADD_FAILURE() << value << ": " << FormatNumber(value) << " vs " << expected;
    }
  };
  for (int v = -32768; v <= 32767; ++v) {
    check(v / 20.0);
    // Zero is left out here because 0 / -20.0 is negative zero, which "%g" prints as "-0".
    if (v != 0) check(v / -20.0);
  }
  for (int v = 0; v <= 65535; ++v) check(v / 20.0);
  EXPECT_EQ(mismatches, 0);
}

TEST(FormatInteger, Examples) {
  const std::vector<std::pair<long long, std::string>> cases = {
      {0, "0"}, {100, "100"}, {-7, "-7"}, {65535, "65535"}, {-2147483648LL, "-2147483648"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatInteger(value), text) << value;
  }
}

// The prefix must survive both calls, which the helpers above, starting from empty strings, can't
// show.
TEST(AppendNumber, AppendsToWhatIsThere) {
  std::string text = "margin: ";
  AppendNumber(text, 1.5);
  text += "pt ";
  AppendInteger(text, -3);
  EXPECT_EQ(text, "margin: 1.5pt -3");
}

}  // namespace
}  // namespace kzcss
