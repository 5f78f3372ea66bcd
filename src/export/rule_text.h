// The CSS text of the export's rules, collected in memory before any of it
// reaches the output: each rule is its selector, " {", one line per
// declaration ("font-family" values in single quotes) and "\r\n}\r\n".
//
// Collecting text rather than a style sheet of objects keeps the export to
// a few growing buffers; the end of every rule is remembered so that the
// writer can hand the text out at the same points as rule by rule.
//
// Promises: a declaration's value loses one pair of enclosing quotes (a lone
// quote becomes the empty text), as a declaration made by the style factory
// does; a rule that gets no declaration leaves no text behind.
// The caller must ensure: BeginRule and EndRule alternate, with the
// declarations of the rule between them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/vocabulary_ids.h"

namespace kzcss {

class RuleText {
 public:
  void BeginRule(std::string_view selector);
  void AddDeclaration(PropertyId id, std::string_view value);
  // Keeps the rule when it got a declaration and drops it otherwise.
  void EndRule();

  const std::string& text() const { return text_; }
  // The offset just past each kept rule, in order.
  const std::vector<size_t>& ruleEnds() const { return rule_ends_; }
  bool ruleEmpty() const { return declarations_ == 0; }

 private:
  std::string text_;
  std::vector<size_t> rule_ends_;
  size_t rule_start_ = 0;
  size_t declarations_ = 0;
};

}  // namespace kzcss
