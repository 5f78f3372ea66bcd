// Property and keyword lookups and the small keyword lists.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "model/vocabulary.h"
#include "model/vocabulary_tables.h"

namespace kzcss {
namespace {

// Every row must be found again from its own name, in any case, and not
// from the name less its last character: this catches a broken map as well
// as a duplicated name or a match on a prefix.
TEST(VocabularyTest, EveryPropertyRowIsFoundByItsName) {
  std::set<std::string> seen;
  for (int id = 1; id <= kPropertyCount; ++id) {
    const char* name = GetPropertyName(static_cast<PropertyId>(id));
    // Must be an ASSERT, because the next lines build strings from the name and cannot do so from
    // a null pointer.
    ASSERT_NE(name, nullptr) << id;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    EXPECT_EQ(FindPropertyId(name), id) << name;
    std::string capitals = name;
    // The cast to unsigned char is needed because std::toupper is defined only for values of that
    // type and EOF.
    for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindPropertyId(capitals), id) << capitals;
    // Holds only as long as no property name equals another one less its last character; a new row
    // that breaks this makes the check fail without any fault in the lookup.
    EXPECT_EQ(FindPropertyId(capitals.substr(0, capitals.size() - 1)), 0) << capitals;
  }
}

TEST(VocabularyTest, EveryKeywordRowIsFoundByItsName) {
  std::set<std::string> seen;
  for (int id = 1; id <= kKeywordCount; ++id) {
    // Ids start at 1 because 0 means not found, so the row of an id is one below it.
    const char* name = kKeywordNames[id - 1];
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    EXPECT_EQ(FindKeywordId(name), id) << name;
  }
}

// The round trip through all rows would still pass if rows changed places, since both directions
// would shift together. These literal numbers pin the order, including the last id, 102.
TEST(VocabularyTest, PropertyIdsAreTheFixedOnes) {
  struct Case {
    const char* name;
    PropertyId id;
  };
  const std::vector<Case> cases = {
      {"background-attachment", 1},
      {"background-color", 2},
      {"color", 24},
      {"display", 30},
      {"font-family", 33},
      {"font-weight", 39},
      {"z-index", 88},
      {"background", 89},
      {"text-decoration-color", 76},
      {"font", 98},
      {"list-style", 99},
      {"padding", 102},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindPropertyId(c.name), c.id) << c.name;
    EXPECT_STREQ(GetPropertyName(c.id), c.name) << c.id;
  }
}

TEST(VocabularyTest, FindPropertyIdLowerCasesAndRefusesNearMisses) {
  struct Case {
    const char* name;
    PropertyId id;
  };
  // Besides spelling errors, the rows test the limits of length and sort order: names shorter than
  // the shortest or one longer than the longest, and names that sort before the first or after the
  // last entry.
  const std::vector<Case> cases = {
      {"Font-Weight", 39},
      {"FONT-WEIGHT", 39},
      {"font-weight", 39},
      {"fontweight", 0},
      {"font-weight ", 0},
      {" font-weight", 0},
      {"font-weigh", 0},
      {"", 0},
      {"to", 0},                      // shorter than any name
      {"TOP", 80},                    // the shortest names still match
      {"TEXT-DECORATION-COLOR", 76},  // the longest name
      {"text-decoration-colors", 0},  // one past the longest
      {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", 0},
      {"aaa", 0},        // before the first name
      {"zzz", 0},        // after the last name
      {"--bs-blue", 0},  // custom and vendor properties
      {"-moz-color", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindPropertyId(c.name), c.id) << "[" << c.name << "]";
    // The same name goes through the const char* overload above and the string_view overload here,
    // which must agree.
    EXPECT_EQ(FindPropertyId(std::string_view(c.name)), c.id) << "[" << c.name << "]";
  }
  // The cast selects the const char* overload, where a null pointer counts as an unknown name.
  EXPECT_EQ(FindPropertyId(static_cast<const char*>(nullptr)), 0);
}

TEST(VocabularyTest, GetPropertyNameHasNoRowOutsideOneTo102) {
  // 0 and 103 lie directly outside the valid ids; the others are a negative id and the limits of a
  // signed 16-bit number. None may reach the table as an index.
  for (PropertyId id :
       {PropertyId{0}, PropertyId{-1}, PropertyId{103}, PropertyId{32767}, PropertyId{-32768}}) {
    EXPECT_EQ(GetPropertyName(id), nullptr) << id;
  }
}

// FindKeywordId is exact; FindKeywordIdIgnoringCase reads capitals as small
// letters and nothing else.
TEST(VocabularyTest, FindKeywordIdIsExactAndTheIgnoringCaseFormFoldsCapitalsOnly) {
  struct Case {
    const char* name;
    KeywordId exact;
    KeywordId ignoring_case;
  };
  // In the last row, C2 less its top bit is 42, the letter 'B'. A lookup that dropped this bit
  // would find "bold" and return 25 where 0 is expected. The escape ends before the 'O', which is
  // no hexadecimal digit.
  const std::vector<Case> cases = {
      {"bold", 25, 25},
      {"Bold", 0, 25},
      {"BOLD", 0, 25},
      {"900", 37, 37},
      {"100", 29, 29},
      {"inherit", 1, 1},
      {"-konq-around-floats", 173, 173},
      {"-KONQ-AROUND-FLOATS", 0, 173},
      {"decimal-leading-zero", 62, 62},  // the longest keyword
      {"DECIMAL-LEADING-ZERO", 0, 62},
      {"decimal-leading-zeros", 0, 0},
      {"Decimal-Leading-Zeros", 0, 0},
      {"pre", 155, 155},
      {"pr", 0, 0},
      {"PR", 0, 0},
      {"", 0, 0},
      {"bold ", 0, 0},
      {"BOLD ", 0, 0},
      {"1000", 0, 0},
      // A byte whose low seven bits are a capital is no capital.
      {"\xC2OLD", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindKeywordId(c.name), c.exact) << "[" << c.name << "]";
    EXPECT_EQ(FindKeywordIdIgnoringCase(c.name), c.ignoring_case) << "[" << c.name << "]";
  }
  // Every keyword, spelled in capitals, is found.
  for (KeywordId id = 1; id <= kKeywordCount; ++id) {
    // Works on a copy, since the table is constant. Digits and hyphens have no capitals, so a name
    // such as "900" is looked up unchanged.
    std::string name = kKeywordNames[id - 1];
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindKeywordIdIgnoringCase(name), id) << name;
  }
}

// Positions count from 0, so "xx-small" gives 0 - 3 = -3 and "medium" 3 - 3 = 0. Unknown words
// give 0 too, which is why a caller needs IsFontSizeKeyword to tell them from "medium". Unlike the
// border lookups, both are case-sensitive.
TEST(VocabularyTest, FontSizeStepIsExactPositionMinusThree) {
  struct Case {
    const char* word;
    int step;
    bool keyword;
  };
  const std::vector<Case> cases = {
      {"xx-small", -3, true}, {"x-small", -2, true}, {"small", -1, true},   {"medium", 0, true},
      {"large", 1, true},     {"x-large", 2, true},  {"xx-large", 3, true}, {"Large", 0, false},
      {"smaller", 0, false},  {"", 0, false},        {"larger", 0, false},  {"large ", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontSizeStep(c.word), c.step) << c.word;
    EXPECT_EQ(IsFontSizeKeyword(c.word), c.keyword) << c.word;
  }
}

// The result 0 means that the word is no width keyword. Lengths are not parsed, so "2px" gives 0
// as well, and "thicker" and "mediummedium" rule out a match on the beginning alone.
TEST(VocabularyTest, BorderWidthPixelsIgnoresCase) {
  struct Case {
    const char* word;
    int pixels;
  };
  const std::vector<Case> cases = {
      {"thin", 2}, {"medium", 4}, {"thick", 6},  {"THICK", 6},   {"Thin", 2},
      {"2px", 0},  {"", 0},       {"thick ", 0}, {"thicker", 0}, {"mediummedium", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BorderWidthPixels(c.word), c.pixels) << c.word;
  }
}

// The ten style words fill ids 2 to 11. "inherit" has id 1, directly below that range, so it tests
// the lower bound; an unknown word has id 0 and must fail as well.
TEST(VocabularyTest, IsBorderStyleCoversIdsTwoToElevenInAnyCase) {
  struct Case {
    const char* word;
    bool style;
  };
  const std::vector<Case> cases = {
      {"None", true},      {"none", true},   {"hidden", true}, {"dotted", true},
      {"dashed", true},    {"solid", true},  {"DOUBLE", true}, {"groove", true},
      {"ridge", true},     {"inset", true},  {"outset", true}, {"inherit", false},
      {"xx-small", false}, {"thick", false}, {"", false},      {"solid ", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsBorderStyle(c.word), c.style) << c.word;
  }
}

}  // namespace
}  // namespace kzcss
