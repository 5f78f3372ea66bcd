// Turns the chunks of the scanner into the rules of a style sheet: each
// selector chunk becomes a selector list, the following block chunk a
// declaration list, and a rule is added when both are present. At-rules are
// read only to be skipped; stray text is dropped.
//
// Selectors are kept as normalised text. Class and id suffixes are split
// off, but no other part of a selector is interpreted. Where the functions
// below take `lead` (the lead bytes of the text's code page; null for
// none), a lead byte and the byte after it are one character, which is
// never a separator, a combinator, white space or a control byte.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/selector.h"
#include "model/style_factory.h"
#include "model/stylesheet.h"
#include "platform/lead_bytes.h"
#include "reader/css_scanner.h"
#include "reader/custom_properties.h"

namespace kzcss {

// Reads every chunk of `scanner`, which must have been Reset, into `sheet`,
// whose arena holds the objects of the rules. What is left out is told to
// `reporter` when it is not null. `root` (null: none) holds the custom
// properties that every block's var() references may use.
void ParseRules(CssScanner& scanner, Stylesheet& sheet, LeftOutReporter* reporter = nullptr,
                const CustomProperties* root = nullptr);

// ParseRules for a text that uses var() and whose root custom properties
// are not known before: they are gathered as the rules are read, and a
// block that read one before it had its last value is read again, so the
// sheet is the one ParseRules gives with all of them. Tells nobody what it
// leaves out (a reporter would hear such a block twice).
void ParseRulesGatheringRoot(CssScanner& scanner, Stylesheet& sheet);

// Reads every chunk of `scanner`, which must have been Reset, and adds the
// custom properties of the top-level rules whose selector list holds
// ":root", "html", "body" or "*" (any letter case) to `out`, in document
// order. At-rule blocks are skipped, as they always are.
void CollectRootCustomProperties(CssScanner& scanner, CustomProperties& out);

// The selectors of a selector chunk, one per non-empty item between its
// top-level commas (an item of spaces is not empty; a comma inside
// parentheses or square brackets belongs to its item). Null for an empty
// chunk. Control bytes are left out of the items, as the scanner leaves
// them out of its chunks.
// The selectors are made by `factory`.
std::unique_ptr<SelectorList> ParseSelectorList(std::string_view chunk, const StyleFactory& factory,
                                                const LeadBytes* lead = nullptr);

// Texts longer than one byte: trims white space at both ends, shortens each
// run of white space to its first byte and removes the white space on
// either side of ">" and "+". Shorter texts stay as they are. Linear time.
void NormalizeSelectorText(std::string& text, const LeadBytes* lead = nullptr);

// "*" gives the wildcard; a text with "." splits there into element and
// class, else one with "#" into element and id; anything else is simple.
// Made by `factory`.
std::unique_ptr<Selector> CreateSelectorFromText(const std::string& text,
                                                 const StyleFactory& factory,
                                                 const LeadBytes* lead = nullptr);

}  // namespace kzcss
