// The set of emitted record names: equality by stored form, including texts
// that differ but convert to the same form, in either order, and growth
// past many names.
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
      {"div.a", true},  {"DIV.A", false}, {"div.b", true}, {"B", true},
      {"b", false},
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

// Whatever room was made beforehand, growing past it keeps every name.
TEST(NameSetTest, ManyNamesSurviveGrowth) {
  constexpr int kNames = 20000;
  std::deque<std::string> texts;
  std::deque<std::string> upper;
  for (int i = 0; i < kNames; ++i) {
    texts.push_back(".c" + std::to_string(i));
    // Different texts with the same stored forms.
    upper.push_back(".C" + std::to_string(i));
  }
  for (size_t reserved : {size_t{0}, size_t{100}, size_t{kNames}}) {
    SCOPED_TRACE(reserved);
    CaseFoldingForm form;
    NameSet set(form);
    if (reserved > 0) set.Reserve(reserved);
    std::vector<uint8_t> stored;
    for (const std::string& text : texts) {
      form.Convert(text, stored);
      ASSERT_TRUE(set.Insert(text, stored)) << text;
    }
    for (const std::string& text : upper) {
      form.Convert(text, stored);
      ASSERT_FALSE(set.Insert(text, stored)) << text;
    }
    EXPECT_EQ(set.size(), static_cast<size_t>(kNames));
  }
}

// The plain stored form of a text: its bytes widened, then a zero unit.
std::vector<uint8_t> Plain(std::string_view text) {
  std::vector<uint8_t> stored;
  for (char c : text) {
    stored.push_back(static_cast<uint8_t>(c));
    stored.push_back(0);
  }
  stored.push_back(0);
  stored.push_back(0);
  return stored;
}

// A name with the stored form of an earlier one is found however many
// names came before it, across the table's growth.
TEST(NameSetTest, EarlierNamesAreFoundAfterGrowth) {
  for (int listed : {1, 2, 191, 192, 193, 5000}) {
    CaseFoldingForm form;
    NameSet set(form);
    if (listed >= 192) set.Reserve(static_cast<size_t>(listed));
    std::deque<std::string> texts;
    for (int i = 0; i < listed; ++i) {
      texts.push_back(".c" + std::to_string(i));
      std::vector<uint8_t> stored = Plain(texts.back());
      ASSERT_TRUE(set.Insert(texts.back(), stored.data(), stored.size()));
    }
    ASSERT_EQ(set.size(), static_cast<size_t>(listed));
    // Not plain: the case-folded form of ".C0" is that of ".c0".
    texts.push_back(".C0");
    std::vector<uint8_t> folded;
    form.Convert(texts.back(), folded);
    EXPECT_FALSE(set.Insert(texts.back(), folded.data(), folded.size())) << listed;
    // Every earlier name is found by its stored form.
    for (int i = 0; i < listed; ++i) {
      texts.push_back(".C" + std::to_string(i));
      form.Convert(texts.back(), folded);
      EXPECT_FALSE(set.Insert(texts.back(), folded)) << listed << " " << texts.back();
    }
    // And new names still come in.
    texts.push_back(".new");
    std::vector<uint8_t> stored = Plain(texts.back());
    EXPECT_TRUE(set.Insert(texts.back(), stored.data(), stored.size()));
    EXPECT_EQ(set.size(), static_cast<size_t>(listed) + 1);
  }
}

// A widened text is refused after another text with its stored form.
TEST(NameSetTest, AWidenedNameAfterAnEqualOtherNameIsRefused) {
  CaseFoldingForm form;
  NameSet set(form);
  const std::string upper = "H1";
  const std::string lower = "h1";
  std::vector<uint8_t> stored;
  form.Convert(upper, stored);
  EXPECT_TRUE(set.Insert(upper, stored.data(), stored.size()));
  form.Convert(lower, stored);
  EXPECT_FALSE(set.Insert(lower, stored.data(), stored.size()));
  EXPECT_EQ(set.size(), 1u);
}

// A repeated text is refused, the empty view's name among them.
TEST(NameSetTest, RepeatedTextsAreRefused) {
  CaseFoldingForm form;
  NameSet set(form);
  const std::string empty_view_name;
  std::vector<uint8_t> stored = Plain("");
  ASSERT_TRUE(set.Insert(std::string_view(), stored.data(), stored.size()));
  const std::string body = "body";
  stored = Plain(body);
  ASSERT_TRUE(set.Insert(body, stored.data(), stored.size()));
  const std::string again = "body";
  EXPECT_FALSE(set.Insert(again, stored));
  EXPECT_FALSE(set.Insert(empty_view_name, Plain("")));
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace kzcss::testing
