// The subject of a selector and its element's kind. Single-byte text
// without brackets takes a short path from the end; the table holds both
// kinds of text, and every case must agree with the walk over all bytes
// (which text with a lead set it does not use still takes).
#include "model/element_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lead_bytes.h"

namespace kzcss {
namespace {

struct Case {
  std::string selector;
  std::string subject;
  ElementKind kind;
};

TEST(ElementKindTest, SubjectFollowsTheLastTopLevelCombinator) {
  const std::vector<Case> cases = {
      {"", "", ElementKind::kOther},
      {"a", "a", ElementKind::kInline},
      {"A:Hover", "A:Hover", ElementKind::kInline},
      {"ul > li.x", "li.x", ElementKind::kOther},
      {"p>strong", "strong", ElementKind::kInline},
      {"h1 + td", "td", ElementKind::kTableCell},
      {"div ~ TH.wide", "TH.wide", ElementKind::kTableCell},
      {"p\tcode", "code", ElementKind::kInline},
      {"p ", "", ElementKind::kOther},
      {"p )em", ")em", ElementKind::kOther},  // a stray ")" closes nothing
      {"p ]em", "]em", ElementKind::kOther},
      {":is(h1 em, h2) span", "span", ElementKind::kInline},
      {"a:not(.x y)", "a:not(.x y)", ElementKind::kInline},
      {"td[title='a b']", "td[title='a b']", ElementKind::kTableCell},
      {"p [x] b", "b", ElementKind::kInline},
      {"p:is(a b", "p:is(a b", ElementKind::kOther},  // unclosed: the rest is one level down
      {"strongest", "strongest", ElementKind::kOther},
      {"#main .note", ".note", ElementKind::kOther},
  };
  LeadBytes unused;
  unused.AddRange(0xFE, 0xFE);  // no case holds the byte: the full walk
  for (const Case& c : cases) {
    EXPECT_EQ(SelectorSubject(c.selector), c.subject) << c.selector;
    EXPECT_EQ(SubjectElementKind(c.selector), c.kind) << c.selector;
    EXPECT_EQ(SelectorSubject(c.selector, &unused), c.subject) << c.selector;
    EXPECT_EQ(SubjectElementKind(c.selector, &unused), c.kind) << c.selector;
  }
}

}  // namespace
}  // namespace kzcss
