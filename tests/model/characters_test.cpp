// Stepping through text by characters, with code page 932's lead bytes
// (81..9F, E0..FC), and the subject of a selector judged by them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/characters.h"
#include "model/element_kind.h"

namespace kzcss {
namespace {

LeadBytes Cp932LeadBytes() {
  LeadBytes lead;
  lead.AddRange(0x81, 0x9F);
  lead.AddRange(0xE0, 0xFC);
  return lead;
}

TEST(Characters, ARunOfLeadBytesPairsFromWhereACharacterBegins) {
  const LeadBytes lead = Cp932LeadBytes();
  const DoubleByte chars(lead);
  // 81 81 81 7B: the pairs 81 81 and 81 7B, so the "{" is a second byte.
  // Without the first 81, 81 81 is a pair and the "{" stands alone.
  const std::string text = "a\x81\x81\x81{";
  const char* begin = text.data();
  EXPECT_TRUE(IsSecondByte(begin, begin + 4, chars));
  EXPECT_FALSE(IsSecondByte(begin + 2, begin + 4, chars));
  EXPECT_TRUE(IsSecondByte(begin, begin + 2, chars));
  EXPECT_FALSE(IsSecondByte(begin, begin + 3, chars));
  EXPECT_FALSE(IsSecondByte(begin, begin + 1, chars));
  EXPECT_FALSE(IsSecondByte(begin, begin + 4, SingleByte{}));

  EXPECT_EQ(CharEnd(text, 1, chars), 3u);
  EXPECT_EQ(CharEnd(text, 3, chars), 5u);
  EXPECT_EQ(CharEnd(std::string_view("a\x83"), 1, chars), 2u) << "a lead byte at the end";
  EXPECT_EQ(CharEnd(text, 1, SingleByte{}), 2u);
}

TEST(Characters, SearchesAndTrimsSkipSecondBytes) {
  const LeadBytes lead = Cp932LeadBytes();
  const DoubleByte chars(lead);
  // ソ is 83 5C and ボ 83 7B; "\x81 " and "\x81'" are pairs whose second
  // bytes are a space and a quote.
  EXPECT_EQ(FindChar("\x83\\a\\", '\\', 0, chars), 3u);
  EXPECT_EQ(FindChar("\x83\\a\\", '\\', 0, SingleByte{}), 1u);
  EXPECT_EQ(FindChar("\x83{", '{', 0, chars), std::string_view::npos);
  EXPECT_EQ(FindFirstOf("\x95\\\x83{#", "#{}/@\\", chars), 4u);
  EXPECT_EQ(FindFirstOf("\x95\\\x83{", "#{}/@\\", chars), std::string_view::npos);
  EXPECT_EQ(WithoutTrailingSpace("a\x81  ", chars), "a\x81 ");
  EXPECT_EQ(WithoutTrailingSpace("a\x81  ", SingleByte{}), "a\x81");
  EXPECT_EQ(WithoutQuotes("'a\x81'", chars), "'a\x81'");
  EXPECT_EQ(WithoutQuotes("'a\x81''", chars), "a\x81'");
  EXPECT_EQ(WithoutQuotes("'a\x81'", SingleByte{}), "a\x81");
  std::string lower = "AB\x83\x41";  // ア is 83 41: its "A" stays
  ToLower(lower, chars);
  EXPECT_EQ(lower, "ab\x83\x41");
}

TEST(Characters, TrimmedByCutsCharactersOfOneByteAtBothEnds) {
  struct Case {
    std::string input, expected;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"   ", ""},
      {" \t\n\v\f\rred ", "red"},
      {"red", "red"},
      {"\xA0red\xA0", "\xA0red\xA0"},  // a non-breaking space byte is not white space
      {" a b\t", "a b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimmedBy(c.input, SingleByte{}, IsSpace), c.expected) << "[" << c.input << "]";
  }
  EXPECT_EQ(TrimmedBy("\x01 x\x7F", SingleByte{}, IsBlankOrControl), "x");
  // A lead byte and the space after it are one character, which stays.
  const LeadBytes lead = Cp932LeadBytes();
  EXPECT_EQ(TrimmedBy(" x\x83 ", DoubleByte(lead), IsSpace), "x\x83 ");
  EXPECT_EQ(TrimmedBy(" x\x83 ", SingleByte{}, IsSpace), "x\x83");
}

TEST(Characters, TopLevelBytesStepOverPairs) {
  const LeadBytes lead = Cp932LeadBytes();
  // ー is 81 5B: its "[" opens no level, so the comma stands at the top.
  const std::string text = "\x81[a,b";
  std::vector<size_t> visited;
  ForEachTopLevelByte(text, DoubleByte(lead), [&](size_t at) { visited.push_back(at); });
  EXPECT_EQ(visited, (std::vector<size_t>{2, 3, 4}));
  visited.clear();
  ForEachTopLevelByte(text, SingleByte{}, [&](size_t at) { visited.push_back(at); });
  EXPECT_EQ(visited, (std::vector<size_t>{0})) << "a \"[\" of its own opens a level";
}

TEST(Characters, OnlyHighBytesLead) {
  LeadBytes lead;
  EXPECT_TRUE(lead.empty());
  lead.AddRange(0x20, 0x81);
  EXPECT_FALSE(lead.empty());
  EXPECT_FALSE(lead.Contains(0x20));
  EXPECT_FALSE(lead.Contains(0x7F));
  EXPECT_TRUE(lead.Contains(0x80));
  EXPECT_TRUE(lead.Contains(0x81));
  EXPECT_FALSE(lead.Contains(0x82));
  LeadBytes ascii;
  ascii.AddRange(0x00, 0x7F);
  EXPECT_TRUE(ascii.empty());
}

// × is 81 7E: its "~" is no combinator, so "×b" names no element, while
// "× b" names a b, an inline element.
TEST(Characters, ASelectorsSubjectIsJudgedByCharacters) {
  const LeadBytes lead = Cp932LeadBytes();
  struct Case {
    std::string selector;
    std::string subject;
    ElementKind kind;
  };
  const Case cases[] = {
      {"\x81~b", "\x81~b", ElementKind::kOther},
      {"\x81~ b", "b", ElementKind::kInline},
      {"\x81[td, b", "b", ElementKind::kInline},
      {"td\x81]", "td\x81]", ElementKind::kOther},
      {"p > \x83\x7Bspan", "\x83\x7Bspan", ElementKind::kOther},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectorSubject(c.selector, &lead), c.subject) << c.selector;
    EXPECT_EQ(SubjectElementKind(c.selector, &lead), c.kind) << c.selector;
  }
  EXPECT_EQ(SelectorSubject("\x81~b"), "b") << "without lead bytes, \"~\" is a combinator";
  EXPECT_EQ(SubjectElementKind("\x81~b"), ElementKind::kInline);
}

}  // namespace
}  // namespace kzcss
