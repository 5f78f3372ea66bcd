// Inputs no style sheet would hold: huge, repetitive or random. The reader
// must take them in one linear pass and give well-formed results. These tests
// are not timed; a quadratic step would simply make them hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "describe.h"
#include "model/text.h"
#include "reader/css_reader.h"

namespace kzcss {
namespace {

using test::Describe;

constexpr size_t kBig = 4 << 20;

// Copies of `unit` that fill about `total` bytes.
std::string Repeat(const std::string& unit, size_t total) {
  std::string out;
  out.reserve(total);
  for (size_t n = total / unit.size(); n > 0; --n) out += unit;
  return out;
}

// Every stored declaration is an individual property and every selector is
// free of the bytes that the reader removes or splits at (a comma only
// inside brackets).
void ExpectWellFormed(const Stylesheet& sheet) {
  for (const auto& rule : sheet.rules()) {
    for (const auto& s : rule->selectors()) {
      size_t depth = 0;
      for (char c : s->GetText()) {
        ASSERT_FALSE(IsControl(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == ';');
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) --depth;
        ASSERT_FALSE(c == ',' && depth == 0);
      }
    }
    for (const auto& d : rule->declarations()) {
      ASSERT_GE(d->GetId(), 1);
      ASSERT_LE(d->GetId(), 88);
    }
  }
}

struct HostileCase {
  const char* what;
  std::string css;
  size_t rules;
};

TEST(HostileInput, RepetitiveInputsParseInOnePass) {
  const std::vector<HostileCase> cases = {
      {"open braces", std::string(kBig, '{'), 0},
      {"close braces", std::string(kBig, '}'), 0},
      {"semicolons", std::string(kBig, ';'), 0},
      {"at signs", std::string(kBig, '@'), 0},
      {"commas before a block", std::string(kBig, ',') + "{x:y}", 1},
      {"empty rules", Repeat("{}", kBig), 0},
      {"comment openers", Repeat("/*", kBig), 0},
      {"html markers", Repeat("<!---->", kBig), 0},
      {"lone stars and slashes", Repeat("*/", kBig), 0},
      {"unterminated block of spaces", "p{" + std::string(kBig, ' '), 0},
      {"many small rules", Repeat("p{color:red}", kBig), kBig / 12},
      {"stray braces between rules", Repeat("}p{a:b}", kBig), kBig / 7},
      {"many declarations", "p{" + Repeat("color:red;", kBig) + "}", 1},
      {"spaces in a selector", "a" + std::string(kBig, ' ') + "b{x:y}", 1},
      {"tabs in a value", "p{margin:1px" + std::string(kBig, '\t') + "}", 1},
  };
  for (const HostileCase& c : cases) {
    Stylesheet sheet;
    ASSERT_EQ(ParseStylesheet(c.css.c_str(), sheet), 0) << c.what;
    EXPECT_EQ(sheet.rules().size(), c.rules) << c.what;
    ExpectWellFormed(sheet);
  }
}

TEST(HostileInput, CombinatorRunsCloseUpInLinearTime) {
  Stylesheet plus;
  ASSERT_EQ(ParseStylesheet((std::string(kBig, '+') + "{x:y}").c_str(), plus), 0);
  ASSERT_EQ(plus.rules().size(), 1u);
  ASSERT_EQ(plus.rules()[0]->selectors().size(), 1u);
  EXPECT_EQ(plus.rules()[0]->selectors()[0]->GetText(), std::string(kBig, '+'));

  Stylesheet spaced;
  const std::string css = Repeat("a + ", kBig) + "{x:y}";
  ASSERT_EQ(ParseStylesheet(css.c_str(), spaced), 0);
  ASSERT_EQ(spaced.rules().size(), 1u);
  EXPECT_EQ(spaced.rules()[0]->selectors()[0]->GetText(), Repeat("a+", kBig / 2));
}

TEST(HostileInput, LongDeclarationValuesAreKeptWhole) {
  const std::string family(kBig, 'F');
  Stylesheet sheet;
  ASSERT_EQ(ParseStylesheet(("p{font-family:" + family + "}").c_str(), sheet), 0);
  ASSERT_EQ(sheet.rules().size(), 1u);
  EXPECT_EQ(Describe(sheet.rules()[0]->declarations()), "33=" + family);
}

// A small deterministic generator, so that a failure can be replayed.
class Bytes {
 public:
  explicit Bytes(uint32_t seed) : state_(seed) {}
  unsigned char Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<unsigned char>(state_ >> 24);
  }

 private:
  uint32_t state_;
};

TEST(HostileInput, RandomBytesNeverFault) {
  // Mostly CSS punctuation, so that every branch of the reader is reached,
  // with any other byte from 1 to 255 mixed in.
  const std::string alphabet = "{};:@,./*<!->+ #'\"%()abcdpx0123456789";
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    Bytes random(seed);
    const size_t length = 1 + random.Next() * 8;
    std::string css;
    for (size_t i = 0; i < length; ++i) {
      const unsigned char pick = random.Next();
      char c = pick < 200 ? alphabet[pick % alphabet.size()] : static_cast<char>(random.Next() | 1);
      css.push_back(c);
    }
    Stylesheet sheet;
    ASSERT_EQ(ParseStylesheet(css.c_str(), sheet), 0) << "seed " << seed;
    ExpectWellFormed(sheet);
  }
}

TEST(HostileInput, ParsesOnTwoThreadsDoNotInterfere) {
  const std::string first = Repeat("h1, h2 { color: red; margin: 1px 2px } ", 1 << 16);
  const std::string second = Repeat("p.x { font: bold 12pt Arial } /* c */ ", 1 << 16);
  std::string expected_first;
  std::string expected_second;
  {
    Stylesheet a;
    Stylesheet b;
    ParseStylesheet(first.c_str(), a);
    ParseStylesheet(second.c_str(), b);
    expected_first = Describe(a);
    expected_second = Describe(b);
  }
  std::string got_first;
  std::string got_second;
  std::thread one([&] {
    for (int i = 0; i < 4; ++i) {
      Stylesheet sheet;
      ParseStylesheet(first.c_str(), sheet);
      got_first = Describe(sheet);
      if (got_first != expected_first) return;
    }
  });
  std::thread two([&] {
    for (int i = 0; i < 4; ++i) {
      Stylesheet sheet;
      ParseStylesheet(second.c_str(), sheet);
      got_second = Describe(sheet);
      if (got_second != expected_second) return;
    }
  });
  one.join();
  two.join();
  EXPECT_EQ(got_first, expected_first);
  EXPECT_EQ(got_second, expected_second);
}

}  // namespace
}  // namespace kzcss
