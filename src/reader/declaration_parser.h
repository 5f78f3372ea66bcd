// Reads the text of a rule block into declarations: "name: value" pairs
// separated by ";", each looked up, expanded when it is a shorthand,
// validated and stored. Anything that does not fit is dropped, and told to
// the target's reporter when there is one.
//
// Promises: declarations are appended in the order in which they are
// stored; the block text is not changed; no allocation per declaration
// beyond the Declaration itself (shorthands also allocate their word list).
// With the lead bytes of a double-byte code page, a lead byte and the byte
// after it are one character: never a name byte, never a ":", ";" or "!",
// and in a value both bytes are kept as they are.
// The caller must ensure: `block` contains no control bytes when it should
// behave as a block from the scanner (the scanner drops them).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/style_factory.h"
#include "model/stylesheet.h"
#include "model/vocabulary_ids.h"
#include "platform/lead_bytes.h"
#include "reader/custom_properties.h"
#include "reader/left_out_reporter.h"

namespace kzcss {

// Where the declarations of a block go: the factory that makes them, the
// list they join and, when somebody listens, the reporter of what is left
// out (null when nobody does). `root` holds the custom properties of the
// sheet's root rules, for the values that use var() (null: none); while
// they are still being gathered, `root_reads` collects the names looked up
// in them. `lead` holds the lead bytes of the text's code page (null: none).
struct DeclarationTarget {
  const StyleFactory& factory;
  DeclarationList& list;
  LeftOutReporter* reporter = nullptr;
  const CustomProperties* root = nullptr;
  RootReads* root_reads = nullptr;
  const LeadBytes* lead = nullptr;
};

// Null for an empty block; otherwise a new list, possibly empty.
// The declarations are made by `factory`.
std::unique_ptr<DeclarationList> ParseDeclarationBlock(std::string_view block,
                                                       const StyleFactory& factory);

// Buffers reused by the blocks of one parse, so that reading a block
// allocates nothing once they have grown to the longest one (a block that
// uses var() also keeps its custom properties here).
struct DeclarationScratch {
  std::string value;
  std::string name;  // a name gathered from several runs
  std::string custom_value;
  std::string substituted;  // a value with its variables replaced
  CustomProperties own;
  bool own_read = false;
};

// How FillDeclarationList treats control bytes: as the block's own bytes
// (tab and line breaks are white space), or as if they were not there, for
// a block read in place from text whose control bytes the scanner drops.
enum class ControlBytes { kKeep, kDrop };

// Appends the declarations of `block` to the target's list, as
// ParseDeclarationBlock would store them (for kDrop: those of `block`
// without its control bytes).
void FillDeclarationList(std::string_view block, DeclarationTarget& out,
                         DeclarationScratch& scratch, ControlBytes controls = ControlBytes::kKeep);

// Adds the custom properties of `block` (read as FillDeclarationList reads
// it, with `lead` as the target's lead bytes) to `out`, the later of two
// equal names winning.
void AddCustomProperties(std::string_view block, DeclarationScratch& scratch, CustomProperties& out,
                         ControlBytes controls = ControlBytes::kKeep,
                         const LeadBytes* lead = nullptr);

// Hands the pair to the shorthand handler of the property `id`, or stores
// it; nothing for id 0.
void DispatchDeclaration(DeclarationTarget& out, PropertyId id, std::string_view value);

// Hands the pair to the shorthand handler of the property, or stores it.
void DispatchDeclaration(DeclarationTarget& out, std::string_view name, std::string_view value);

// The one way into a list: trims the value's trailing white space, validates
// it for the property and appends the new declaration (one pair of enclosing
// quotes removed). Nothing is stored for an unknown name or a rejected value.
void AddDeclaration(DeclarationTarget& out, std::string_view name, std::string_view value);
// The same for a property already looked up; handlers use it with fixed ids.
void AddDeclaration(DeclarationTarget& out, PropertyId id, std::string_view value);

// "background": stores the first colour word as "background-color".
void ParseBackground(DeclarationTarget& out, std::string_view value);

// "text-decoration": keeps the words "line-through", "underline" and "none".
void ParseTextDecoration(DeclarationTarget& out, std::string_view value);

}  // namespace kzcss
