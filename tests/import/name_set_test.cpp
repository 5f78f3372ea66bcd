// The set of emitted record names: equality by stored form, including texts
// that differ but convert to the same form, and growth past many names.
#include "import/name_set.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <string>
#include <vector>

namespace kzcss::testing {
namespace {

// A stored form that folds ASCII case, so that different texts can share a
// stored form, as with a code page that maps several bytes to one character.
class CaseFoldingForm : public StoredForm {
 public:
  void Convert(std::string_view source, std::vector<uint8_t>& stored) override {
    ++conversions;
    stored.clear();
    for (char c : source) {
      stored.push_back(static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(c))));
      stored.push_back(0);
    }
    stored.push_back(0);
    stored.push_back(0);
  }
  int conversions = 0;
};

struct InsertCase {
  std::string text;
  bool inserted;
};

TEST(NameSetTest, EqualByStoredFormNotByText) {
  const std::vector<InsertCase> cases = {
      {"p", true},      {"p", false},  {"P", false},  {"h1", true},
      {"H1", false},    {"", true},    {"", false},   {"p ", true},
      {"div.a", true},  {"DIV.A", false}, {"div.b", true},
  };
  CaseFoldingForm form;
  NameSet set(form);
  // The set keeps references to the texts; a deque does not move them.
  std::deque<std::string> texts;
  size_t expected_size = 0;
  for (const InsertCase& c : cases) {
    texts.push_back(c.text);
    std::vector<uint8_t> stored;
    form.Convert(c.text, stored);
    EXPECT_EQ(set.Insert(texts.back(), stored), c.inserted) << "'" << c.text << "'";
    if (c.inserted) ++expected_size;
  }
  EXPECT_EQ(set.size(), expected_size);
}

// An empty view may have no address at all; it must still be held as a name
// and not be mistaken for an empty slot.
TEST(NameSetTest, AnEmptyViewWithoutAddressIsAName) {
  CaseFoldingForm form;
  NameSet set(form);
  std::vector<uint8_t> stored;
  form.Convert(std::string_view(), stored);
  EXPECT_TRUE(set.Insert(std::string_view(), stored));
  EXPECT_FALSE(set.Insert(std::string_view(), stored));
  EXPECT_FALSE(set.Insert("", stored));
  EXPECT_EQ(set.size(), 1u);
}

TEST(NameSetTest, EqualTextsNeedNoSecondConversion) {
  CaseFoldingForm form;
  NameSet set(form);
  const std::string first = "body";
  const std::string again = "body";
  std::vector<uint8_t> stored;
  form.Convert(first, stored);
  ASSERT_TRUE(set.Insert(first, stored));
  form.conversions = 0;
  EXPECT_FALSE(set.Insert(again, stored));
  EXPECT_EQ(form.conversions, 0);
}

TEST(NameSetTest, ManyNamesSurviveGrowth) {
  CaseFoldingForm form;
  NameSet set(form);
  std::deque<std::string> texts;
  constexpr int kNames = 20000;
  for (int i = 0; i < kNames; ++i) texts.push_back(".c" + std::to_string(i));
  std::vector<uint8_t> stored;
  for (const std::string& text : texts) {
    form.Convert(text, stored);
    ASSERT_TRUE(set.Insert(text, stored)) << text;
  }
  // Upper-case copies are different texts with the same stored forms.
  std::deque<std::string> upper;
  for (const std::string& text : texts) {
    upper.push_back(".C" + text.substr(2));
    form.Convert(upper.back(), stored);
    ASSERT_FALSE(set.Insert(upper.back(), stored)) << upper.back();
  }
  EXPECT_EQ(set.size(), static_cast<size_t>(kNames));
}

}  // namespace
}  // namespace kzcss::testing
