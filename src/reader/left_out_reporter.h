// The reader's side of LeftOutListener: turns the places the scanner and the
// parsers are at into line and column, remembers the rule and declaration
// being read, and words each piece that stores nothing.
//
// The caller must ensure: the text and the scanner outlive the reporter; a
// place given to it is a byte of the input or of the scanner's current
// chunk (or one past either's end).
#pragma once

#include <string>
#include <string_view>

#include "model/declaration.h"
#include "model/vocabulary_ids.h"
#include "reader/left_out.h"

namespace kzcss {

class CssScanner;

class LeftOutReporter {
 public:
  LeftOutReporter(LeftOutListener& sink, std::string_view text, const CssScanner& scanner)
      : sink_(sink), text_(text), scanner_(scanner), counted_to_(text.data()) {}
  LeftOutReporter(const LeftOutReporter&) = delete;
  LeftOutReporter& operator=(const LeftOutReporter&) = delete;

  // --- Between rules (the scanner).
  void AtRule(const char* at, std::string_view prelude);
  void StrayText(const char* at, std::string_view text);

  // --- A rule: its selector chunk, then its block.
  void BeginRule(std::string_view selectors);
  void EndRule() { selectors_.clear(); }
  void EmptySelector(const char* at, std::string_view item);

  // --- A declaration of the block, named as written.
  void BeginDeclaration(const char* at, std::string_view name);
  void UnknownProperty();
  // `why` empty: the value tests say why.
  void RefusedValue(PropertyId id, std::string_view value, std::string_view why = {});
  // `why` empty: the word's form says why.
  void UnusedWord(std::string_view word, std::string_view why = {});
  void Stored(const Declaration* declaration) {
    sink_.NoteDeclaration(declaration, declaration_at_);
  }

 private:
  TextPosition PositionOf(const char* at);
  void Send(LeftOutReason reason, TextPosition at, std::string_view property, std::string_view text,
            std::string_view why = {});

  LeftOutListener& sink_;
  std::string_view text_;
  const CssScanner& scanner_;
  // Line breaks are counted up to counted_to_; a place before it counts
  // again from the start.
  const char* counted_to_;
  TextPosition counted_{1, 1};
  std::string selectors_;
  std::string declaration_name_;
  TextPosition declaration_at_;
  // The value and why of the declaration's last refusal.
  std::string last_refusal_;
};

}  // namespace kzcss
