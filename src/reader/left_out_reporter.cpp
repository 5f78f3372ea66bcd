/*
 * Turns places and views handed over during parsing into pieces with line, column and trimmed
 * text, and passes each to the sink at once. BeginRule has to come before the pieces of a rule,
 * and BeginDeclaration before unknown properties, refused values and unused words, which take
 * their position and property name from it. Counting resumes where it last stopped, so places that
 * come in input order cost one pass over the text.
 */
#include "reader/left_out_reporter.h"

#include <type_traits>

#include "model/characters.h"
#include "model/text.h"
#include "model/vocabulary.h"
#include "reader/css_scanner.h"
#include "reader/value_validation.h"

namespace kzcss {
namespace {

constexpr const char* kFeedsNothing = "feeds no property the filter keeps";

// `text` without white space and control bytes at either end; a pair
// stays whole.
std::string_view Trimmed(std::string_view text, const LeadBytes* lead) {
  // The result is a view into `text` itself; AtRule and StrayText subtract the two data pointers
  // to find how much was trimmed in front.
  return OverCharacters(
      lead,
      [](std::string_view kept, const auto& chars) {
        return TrimmedBy(kept, chars, IsBlankOrControl);
      },
      text);
}

}  // namespace

TextPosition LeftOutReporter::PositionOf(const char* at) {
  const char* place = scanner_.SourceOf(at);
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  // One past the last byte still counts as a place; anything further out gives {0, 0}.
  if (place < begin || place > end) return TextPosition{};
  if (place < counted_to_) {
    counted_to_ = begin;
    counted_ = TextPosition{1, 1};
  }
  counted_ = OverCharacters(
      scanner_.lead_bytes(),
      [](TextPosition counted, const char* from, const char* to, const char* end,
         const auto& chars) {
        for (const char* p = from; p < to; ++p) {
          if constexpr (std::decay_t<decltype(chars)>::kPairs) {
            // A pair is two columns, and never a line break.
            if (chars.IsLead(static_cast<unsigned char>(*p)) && end - p >= 2) {
              counted.column += 2;
              ++p;
              continue;
            }
          }
          if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'))) {
            ++counted.line;
            counted.column = 1;
          } else {
            ++counted.column;
          }
        }
        return counted;
      },
      counted_, counted_to_, place, end);
  counted_to_ = place;
  return counted_;
}

void LeftOutReporter::Send(LeftOutReason reason, TextPosition at, std::string_view property,
                           std::string_view text, std::string_view why) {
  LeftOut piece{reason, at, selectors_, property, text, why};
  sink_.Report(piece);
}

void LeftOutReporter::AtRule(const char* at, std::string_view prelude) {
  const std::string_view text = Trimmed(prelude, scanner_.lead_bytes());
  // With two blanks in front of the prelude, the position is that of `at` + 2.
  Send(LeftOutReason::kAtRule, PositionOf(at + (text.data() - prelude.data())), {}, text);
}

void LeftOutReporter::StrayText(const char* at, std::string_view text) {
  const std::string_view kept = Trimmed(text, scanner_.lead_bytes());
  if (kept.empty()) return;
  Send(LeftOutReason::kStrayText, PositionOf(at + (kept.data() - text.data())), {}, kept);
}

void LeftOutReporter::BeginRule(std::string_view selectors) {
  // Copied, because the pieces of the block are sent after the scanner has moved on to later
  // chunks.
  selectors_.assign(Trimmed(selectors, scanner_.lead_bytes()));
}

void LeftOutReporter::EmptySelector(const char* at, std::string_view item) {
  Send(LeftOutReason::kEmptySelector, PositionOf(at), {}, Trimmed(item, scanner_.lead_bytes()),
       "a selector must name a style");
}

void LeftOutReporter::BeginDeclaration(const char* at, std::string_view name) {
  declaration_at_ = PositionOf(at);
  declaration_name_.assign(name);
  // Without this, a value refused in one declaration would silence the same refusal in the next.
  last_refusal_.clear();
}

void LeftOutReporter::UnknownProperty() {
  Send(LeftOutReason::kUnknownProperty, declaration_at_, declaration_name_, declaration_name_);
}

void LeftOutReporter::RefusedValue(PropertyId id, std::string_view value, std::string_view why) {
  value = Trimmed(value, scanner_.lead_bytes());
  const std::string words = why.empty() ? WhyRefused(id, value) : std::string(why);
  // A shorthand's word spread over several sides is refused once for all.
  std::string refusal = std::string(value) + '\n' + words;
  // Only the latest refusal is compared: the same value refused again after a different one is
  // told again.
  if (refusal == last_refusal_) return;
  last_refusal_ = std::move(refusal);
  Send(LeftOutReason::kRefusedValue, declaration_at_, declaration_name_, value, words);
}

void LeftOutReporter::UnusedWord(std::string_view word, std::string_view why) {
  word = Trimmed(word, scanner_.lead_bytes());
  // A number fed nothing because its unit is not read, which says more.
  const unsigned char first = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
  // "12foo" starts with a digit, so the width test words the reason; "foo" gets the general
  // sentence. A `why` from the caller wins over both.
  const std::string words = why.empty() && (IsDigit(first) || first == '.')
                                ? WhyRefused(prop::kWidth, word)
                                : std::string(why.empty() ? kFeedsNothing : why);
  Send(LeftOutReason::kUnusedWord, declaration_at_, declaration_name_, word, words);
}

}  // namespace kzcss
