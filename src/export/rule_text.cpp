#include "export/rule_text.h"

#include "model/vocabulary.h"

namespace kzcss {

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// One pair of enclosing quotes goes; a lone quote is both of them.
std::string_view WithoutQuotes(std::string_view value) {
  if (value.empty() || !IsQuote(value.front()) || !IsQuote(value.back())) return value;
  if (value.size() == 1) return std::string_view();
  return value.substr(1, value.size() - 2);
}

}  // namespace

void RuleText::BeginRule(std::string_view selector) {
  rule_start_ = text_.size();
  declarations_ = 0;
  text_.append(selector);
  text_.append(" {");
}

void RuleText::AddDeclaration(PropertyId id, std::string_view value) {
  // Face names may hold spaces and commas, so they are quoted.
  const bool quoted = id == prop::kFontFamily;
  const char* name = GetPropertyName(id);
  text_.append("\r\n\t");
  if (name != nullptr) text_.append(name);
  text_.append(quoted ? ": '" : ": ");
  text_.append(WithoutQuotes(value));
  text_.append(quoted ? "';" : ";");
  ++declarations_;
}

void RuleText::EndRule() {
  if (declarations_ == 0) {
    text_.resize(rule_start_);
    return;
  }
  text_.append("\r\n}\r\n");
  rule_ends_.push_back(text_.size());
}

}  // namespace kzcss
