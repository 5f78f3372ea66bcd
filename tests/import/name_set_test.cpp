// The set of emitted record names: equality by stored form, including texts
// that differ but convert to the same form, in either order, growth past
// many names, and the plain names listed without a table until a name that
// is not plain comes.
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
      {"p", true},     {"p", false}, {"P", false}, {"h1", true},    {"H1", false},
      {"", true},      {"", false},  {"p ", true}, {"div.a", true}, {"DIV.A", false},
      {"div.b", true}, {"B", true},  {"b", false},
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

TEST(NameSetTest, PlainMeansTheTextWidenedWithATerminator) {
  EXPECT_TRUE(NameSet::IsPlain("", Plain("").data(), 2));
  EXPECT_TRUE(NameSet::IsPlain("div.a", Plain("div.a").data(), 12));
  std::vector<uint8_t> high = Plain("\xE9t\xE9");
  EXPECT_TRUE(NameSet::IsPlain("\xE9t\xE9", high.data(), high.size()));

  std::vector<uint8_t> stored = Plain("p.b");
  EXPECT_FALSE(NameSet::IsPlain("p.b", stored.data(), stored.size() - 2));  // no terminator
  EXPECT_FALSE(NameSet::IsPlain("p.b", stored.data(), stored.size() - 1));
  EXPECT_FALSE(NameSet::IsPlain("p.", stored.data(), stored.size()));
  // Any byte that differs, at every place: low halves, high halves and the
  // terminator, in names shorter and longer than the steps of four and eight
  // bytes.
  for (std::string text : {"p.b", "td.cell-x", "0123456789abcdef", "0123456789abcdefghijklm"}) {
    stored = Plain(text);
    ASSERT_TRUE(NameSet::IsPlain(text, stored.data(), stored.size()));
    for (size_t i = 0; i < stored.size(); ++i) {
      for (uint8_t flip : {0x01, 0x20, 0x80}) {
        std::vector<uint8_t> changed = stored;
        changed[i] ^= flip;
        EXPECT_FALSE(NameSet::IsPlain(text, changed.data(), changed.size()))
            << text << " byte " << i;
      }
    }
  }
}

// Distinct texts whose stored forms are plain are listed; a later name with
// the stored form of a listed one must still be found, whichever call adds
// it and however many names were listed before it.
TEST(NameSetTest, ListedPlainNamesAreFoundOnceATableIsNeeded) {
  for (int listed : {1, 2, 191, 192, 193, 5000}) {
    CaseFoldingForm form;
    NameSet set(form);
    if (listed >= 192) set.Reserve(static_cast<size_t>(listed));
    std::deque<std::string> texts;
    for (int i = 0; i < listed; ++i) {
      texts.push_back(".c" + std::to_string(i));
      std::vector<uint8_t> stored = Plain(texts.back());
      ASSERT_TRUE(set.InsertDistinct(texts.back(), stored.data(), stored.size()));
    }
    ASSERT_EQ(set.size(), static_cast<size_t>(listed));
    // Not plain: the case-folded form of ".C0" is that of ".c0".
    texts.push_back(".C0");
    std::vector<uint8_t> folded;
    form.Convert(texts.back(), folded);
    EXPECT_FALSE(set.InsertDistinct(texts.back(), folded.data(), folded.size())) << listed;
    // Every listed name is in the table now, found by its stored form.
    for (int i = 0; i < listed; ++i) {
      texts.push_back(".C" + std::to_string(i));
      form.Convert(texts.back(), folded);
      EXPECT_FALSE(set.Insert(texts.back(), folded)) << listed << " " << texts.back();
    }
    // And plain names still come in when they are new.
    texts.push_back(".new");
    std::vector<uint8_t> stored = Plain(texts.back());
    EXPECT_TRUE(set.InsertDistinct(texts.back(), stored.data(), stored.size()));
    EXPECT_EQ(set.size(), static_cast<size_t>(listed) + 1);
  }
}

// A name that is not plain comes first; a plain name with its stored form
// is refused after it.
TEST(NameSetTest, APlainNameAfterAnEqualOtherNameIsRefused) {
  CaseFoldingForm form;
  NameSet set(form);
  const std::string upper = "H1";
  const std::string lower = "h1";
  std::vector<uint8_t> stored;
  form.Convert(upper, stored);
  ASSERT_FALSE(NameSet::IsPlain(upper, stored.data(), stored.size()));
  EXPECT_TRUE(set.InsertDistinct(upper, stored.data(), stored.size()));
  form.Convert(lower, stored);
  ASSERT_TRUE(NameSet::IsPlain(lower, stored.data(), stored.size()));
  EXPECT_FALSE(set.InsertDistinct(lower, stored.data(), stored.size()));
  EXPECT_EQ(set.size(), 1u);
}

// The first Insert (texts that may repeat) also moves the listed names into
// the table, so that a repeated text is refused.
TEST(NameSetTest, InsertFindsListedNames) {
  CaseFoldingForm form;
  NameSet set(form);
  const std::string empty_view_name;
  std::vector<uint8_t> stored = Plain("");
  ASSERT_TRUE(set.InsertDistinct(std::string_view(), stored.data(), stored.size()));
  const std::string body = "body";
  stored = Plain(body);
  ASSERT_TRUE(set.InsertDistinct(body, stored.data(), stored.size()));
  const std::string again = "body";
  EXPECT_FALSE(set.Insert(again, stored));
  EXPECT_FALSE(set.Insert(empty_view_name, Plain("")));
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace kzcss::testing
