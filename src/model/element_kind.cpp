#include "model/element_kind.h"

#include <cstddef>

#include "model/characters.h"
#include "model/text.h"

namespace kzcss {
namespace {

constexpr std::string_view kInlineElements[] = {
    "a",     "abbr", "acronym", "b",      "bdi", "bdo", "big",   "cite", "code", "data", "del",
    "dfn",   "em",   "font",    "i",      "ins", "kbd", "label", "mark", "q",    "s",    "samp",
    "small", "span", "strike",  "strong", "sub", "sup", "time",  "tt",   "u",    "var",
};

// Longer than every listed element name.
constexpr size_t kLongestElement = 8;

bool IsCombinator(char c) {
  return c == '>' || c == '+' || c == '~' || IsSpace(static_cast<unsigned char>(c));
}

// Where the subject of `selector` begins.
template <typename Chars>
size_t SubjectStart(std::string_view selector, const Chars& chars) {
  if constexpr (!Chars::kPairs) {
    // Without "(" or "[" every byte stands at the top level, so the subject
    // follows the last combinator, found from the end.
    if (selector.find('(') == std::string_view::npos &&
        selector.find('[') == std::string_view::npos) {
      const size_t last = selector.find_last_of(" \t\n\v\f\r>+~");
      return last == std::string_view::npos ? 0 : last + 1;
    }
  }
  size_t start = 0;
  ForEachTopLevelByte(selector, chars, [&](size_t at) {
    if (IsCombinator(selector[at])) start = at + 1;
  });
  return start;
}

}  // namespace

std::string_view SelectorSubject(std::string_view selector, const LeadBytes* lead) {
  return selector.substr(OverCharacters(
      lead, [](std::string_view text, const auto& chars) { return SubjectStart(text, chars); },
      selector));
}

ElementKind SubjectElementKind(std::string_view selector, const LeadBytes* lead) {
  const std::string_view subject = SelectorSubject(selector, lead);
  // A second byte may cut the element short, but no element name holds a
  // lead byte, so the answer is the same.
  const size_t end = subject.find_first_of(".#:[");
  const std::string_view element = subject.substr(0, end);
  if (element.empty() || element.size() > kLongestElement) return ElementKind::kOther;
  char lower[kLongestElement];
  for (size_t i = 0; i < element.size(); ++i) lower[i] = ToLowerChar(element[i]);
  const std::string_view name(lower, element.size());
  if (name == "td" || name == "th") return ElementKind::kTableCell;
  for (std::string_view inline_element : kInlineElements) {
    if (name == inline_element) return ElementKind::kInline;
  }
  return ElementKind::kOther;
}

}  // namespace kzcss
