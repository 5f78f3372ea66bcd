#include "reader/list_style.h"

#include "model/vocabulary.h"
#include "reader/declaration_parser.h"
#include "reader/value_validation.h"

namespace kzcss {

void ParseListStyle(DeclarationTarget& out, std::string_view value) {
  for (std::string_view word : SplitWords(value, out.lead)) {
    // Matched as written: only lower-case keywords count.
    const KeywordId k = FindKeywordId(word);
    if (k == kw::kOutside || k == kw::kInside) {
      AddDeclaration(out, prop::kListStylePosition, word);
    } else if ((k >= kw::kDisc && k <= kw::kUpperLatin) || k == kw::kArmenian ||
               k == kw::kGeorgian) {
      AddDeclaration(out, prop::kListStyleType, word);
    } else if (word.substr(0, 4) == "url(") {
      // Images are offered to validation, which keeps none of them.
      AddDeclaration(out, prop::kListStyleImage, word);
    } else if (out.reporter != nullptr) {
      out.reporter->UnusedWord(word);
    }
  }
}

}  // namespace kzcss
