// What the filter leaves out of a style sheet, told to whoever asks: one
// call per piece of the input that stores nothing, or that the import does
// not use for a style. The exported entry points pass no listener; a tool
// that explains a sheet passes one.
//
// Promises: pieces are reported as they are met, which is the order of the
// input for the reader's pieces; the import's pieces follow, style by
// style. The texts of a LeftOut are valid only during the call.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "model/declaration.h"

namespace kzcss {

// A place in the text as the reader saw it: after UTF-16 or UTF-8 was
// decoded to the code page and its mark removed. Both count from 1; a line
// ends at "\n", "\r\n" or "\r"; a column counts bytes. {0, 0} is no place.
struct TextPosition {
  uint32_t line = 0;
  uint32_t column = 0;
};

enum class LeftOutReason : uint8_t {
  kAtRule,           // an at-rule statement or block; text: its prelude
  kStrayText,        // text between rules that is no rule, or a stray "}"
  kEmptySelector,    // a selector item that names no style
  kUnknownProperty,  // text: the property name as written
  kRefusedValue,     // property, value and why
  kUnusedWord,       // a shorthand word that feeds no property
  kNotUsed,          // a stored declaration the import does not use here
  kDisplayEnded,     // the style's display value ended its conversion
};

// A short fixed name of the reason, such as "unknown-property".
const char* LeftOutReasonName(LeftOutReason reason);

struct LeftOut {
  LeftOutReason reason;
  TextPosition position;
  // The rule's selectors as written (the style's name for the import's
  // pieces); empty outside a rule.
  std::string_view selector;
  // The property concerned, when there is one.
  std::string_view property;
  // The piece itself: a prelude, a text, a name, a value or a word.
  std::string_view text;
  // Why, in words, when the reason alone does not say it.
  std::string_view why;
};

class LeftOutListener {
 public:
  virtual ~LeftOutListener() = default;

  virtual void Report(const LeftOut& piece) = 0;

  // Where the reader found a declaration that it stored, so that the
  // import can say where a declaration it does not use stands.
  void NoteDeclaration(const Declaration* declaration, TextPosition at) {
    positions_[declaration] = at;
  }
  TextPosition PositionOf(const Declaration* declaration) const {
    auto it = positions_.find(declaration);
    return it == positions_.end() ? TextPosition{} : it->second;
  }

 private:
  std::unordered_map<const Declaration*, TextPosition> positions_;
};

}  // namespace kzcss
