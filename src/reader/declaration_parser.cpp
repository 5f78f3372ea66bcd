#include "reader/declaration_parser.h"

#include <array>
#include <cstring>
#include <string>

#include "model/characters.h"
#include "model/style_factory.h"
#include "model/text.h"
#include "model/vocabulary.h"
#include "reader/box_properties.h"
#include "reader/byte_blocks.h"
#include "reader/font_properties.h"
#include "reader/list_style.h"
#include "reader/value_validation.h"

namespace kzcss {
namespace {

enum CharRole : unsigned char {
  kDropped = 0,
  kNameAndValue = 1,  // letters, digits, "-"
  kNameOnly = 2,      // "*"
  kValueOnly = 3,     // white space, # . ( ) , " ' % / and the bytes 128..255
};

constexpr std::array<unsigned char, 256> MakeRoles() {
  std::array<unsigned char, 256> roles{};
  for (int c = 0; c < 256; ++c) {
    if (IsAlnum(static_cast<unsigned char>(c)) || c == '-') roles[c] = kNameAndValue;
    if (IsSpace(static_cast<unsigned char>(c))) roles[c] = kValueOnly;
  }
  roles['*'] = kNameOnly;
  for (char c : {'#', '.', '(', ')', ',', '"', '\'', '%', '/'}) {
    roles[static_cast<unsigned char>(c)] = kValueOnly;
  }
  // Letters beyond ASCII (an accented face name) belong to values.
  for (int c = 128; c < 256; ++c) roles[c] = kValueOnly;
  return roles;
}

constexpr std::array<unsigned char, 256> kRoles = MakeRoles();

// What a byte of a name contributes: 1 to keep it, 0 to drop it.
constexpr std::array<unsigned char, 256> MakeNameBytes() {
  std::array<unsigned char, 256> keep{};
  for (int c = 0; c < 256; ++c) {
    keep[c] = kRoles[c] == kNameAndValue || kRoles[c] == kNameOnly;
  }
  return keep;
}

// What a byte of a value becomes: itself, a space for white space, or 0 when
// it is dropped (the NUL byte is dropped too).
constexpr std::array<char, 256> MakeValueBytes() {
  std::array<char, 256> out{};
  for (int c = 0; c < 256; ++c) {
    if (kRoles[c] == kNameAndValue || kRoles[c] == kValueOnly) {
      out[c] = IsSpace(static_cast<unsigned char>(c)) ? ' ' : static_cast<char>(c);
    }
  }
  return out;
}

// The same for text whose control bytes count as absent.
constexpr std::array<char, 256> MakeValueBytesWithoutControls() {
  std::array<char, 256> out = MakeValueBytes();
  for (int c = 0; c < 256; ++c) {
    if (IsControl(static_cast<unsigned char>(c))) out[c] = 0;
  }
  return out;
}

constexpr std::array<unsigned char, 256> kNameBytes = MakeNameBytes();
constexpr std::array<char, 256> kValueBytes = MakeValueBytes();
constexpr std::array<char, 256> kValueBytesWithoutControls = MakeValueBytesWithoutControls();

// Control bytes are no name bytes either way.
const std::array<char, 256>& ValueBytesFor(ControlBytes controls) {
  return controls == ControlBytes::kDrop ? kValueBytesWithoutControls : kValueBytes;
}

// Longer than every property name: a longer name is unknown.
constexpr size_t kNameCapacity = 32;

// The end of the run of name bytes that starts at `at`.
size_t NameRunEnd(std::string_view block, size_t at) {
  return ClassRunEnd(block, at, NameByteMask16, [](unsigned char c) { return kNameBytes[c] != 0; });
}

// The end of the run of white space that starts at `at`, a white space byte.
size_t NonEmptySpaceRunEnd(std::string_view block, size_t at) {
  return ClassRunEnd(block, at, SpaceByteMask16, [](unsigned char c) { return IsSpace(c); });
}

// The end of the run of white space that starts at `at`. Most runs are
// empty, which one byte tells without a call.
inline size_t SpaceRunEnd(std::string_view block, size_t at) {
  if (at >= block.size() || !IsSpace(static_cast<unsigned char>(block[at]))) return at;
  return NonEmptySpaceRunEnd(block, at);
}

// The name of the item at `at` when it is one run of name bytes with only
// white space around it before the ":" (as nearly every name is), read in
// place; `at` is left on the ":". False, with `at` unchanged, otherwise.
bool ReadPlainName(std::string_view block, size_t& at, std::string_view& name) {
  const size_t n = block.size();
  const size_t start = SpaceRunEnd(block, at);
  const size_t stop = NameRunEnd(block, start);
  const size_t i = SpaceRunEnd(block, stop);
  if (i >= n || block[i] != ':') return false;
  name = block.substr(start, stop - start);
  at = i;
  return true;
}

// Bytes that a value keeps as they are (see MakeValueBytes).
constexpr std::array<unsigned char, 256> MakePlainValueBytes() {
  std::array<unsigned char, 256> plain{};
  for (int c = 1; c < 256; ++c) plain[c] = kValueBytes[c] == static_cast<char>(c);
  return plain;
}
constexpr std::array<unsigned char, 256> kPlainValueBytes = MakePlainValueBytes();

// The end of the run of bytes that a value keeps as they are, from `at`.
// A ";" ends every run.
size_t PlainValueRunEnd(std::string_view block, size_t at) {
  return ClassRunEnd(block, at, PlainValueByteMask16,
                     [](unsigned char c) { return kPlainValueBytes[c] != 0; });
}

// The ";" from `at` on, or the end of the block.
size_t SemicolonAtOrAfter(std::string_view block, size_t at) {
  return ClassRunEnd(
      block, at, [](const char* p) { return ~ByteMask16(p, ';') & kAllSixteen; },
      [](unsigned char c) { return c != ';'; });
}

// True when `at` is the second byte of a pair, in the block from `start`
// (where a character begins) on.
KZCSS_OUT_OF_LINE bool SecondByteIn(std::string_view block, size_t start, size_t at,
                                    const LeadBytes& lead) {
  return at < block.size() &&
         IsSecondByte(block.data() + start, block.data() + at, DoubleByte(lead));
}

// The ";" that ends the item from `at` on, or the end of the block. With
// `lead` (null: none), a ";" that ends a pair ends nothing.
KZCSS_OUT_OF_LINE size_t ItemEndPastPairs(std::string_view block, size_t at, size_t end,
                                          const LeadBytes& lead) {
  while (SecondByteIn(block, at, end, lead)) end = SemicolonAtOrAfter(block, end + 1);
  return end;
}
inline size_t ItemEnd(std::string_view block, size_t at, const LeadBytes* lead) {
  const size_t end = SemicolonAtOrAfter(block, at);
  return lead == nullptr ? end : ItemEndPastPairs(block, at, end, *lead);
}

// Reads the value that starts at `at`, up to the ";" or the end of the
// block, where `end` is left. Leading white space is dropped, and each byte
// becomes what `value_bytes` says. A "!" ends the value ("!important" and
// whatever follows it are no part of it). The value is a view of the block
// while no byte of it changes; from the first that does, it is built in
// `buffer`, run by run. With `lead` (null: none), both bytes of a pair are
// value bytes as they are.
std::string_view ReadValue(std::string_view block, size_t at,
                           const std::array<char, 256>& value_bytes, char* buffer, size_t& end,
                           const LeadBytes* lead) {
  const size_t n = block.size();
  // A lead byte is a value byte, so a pair ends this loop.
  while (at < n && block[at] != ';') {
    if (block[at] == '!') {
      end = ItemEnd(block, at, lead);
      return std::string_view();
    }
    const char c = value_bytes[static_cast<unsigned char>(block[at])];
    if (c != 0 && c != ' ') break;
    ++at;
  }
  // Past the leading bytes the value has begun, so a white space byte that
  // follows counts as a space of the value.
  size_t length = 0;
  bool built = false;
  size_t run = at;
  for (;;) {
    const size_t stop = PlainValueRunEnd(block, run);
    if (built) {
      std::memcpy(buffer + length, block.data() + run, stop - run);
      length += stop - run;
    }
    // Lead bytes are plain; a second byte that is not stays as it is too.
    const bool second = lead != nullptr && SecondByteIn(block, run, stop, *lead);
    const bool bang = !second && stop < n && block[stop] == '!';
    if (!second && (stop >= n || block[stop] == ';' || bang)) {
      end = bang ? ItemEnd(block, stop, lead) : stop;
      return built ? std::string_view(buffer, length) : block.substr(at, stop - at);
    }
    if (!built) {
      length = stop - at;
      std::memcpy(buffer, block.data() + at, length);
      built = true;
    }
    const char c = second ? block[stop] : value_bytes[static_cast<unsigned char>(block[stop])];
    if (c != 0) buffer[length++] = c;
    run = stop + 1;
  }
}

// The name of the item that starts at `at`: its name bytes before the
// item's first ":", read in place when they are one run (as nearly every
// name is), else gathered in `gathered`. `at` is left on the ":", the ";"
// that ends the item, or the end of the block. A pair is no name byte.
KZCSS_OUT_OF_LINE size_t GatherNameOverPairs(std::string_view block, size_t at,
                                             std::string& gathered, const LeadBytes& lead) {
  for (; at < block.size(); at = CharEnd(block, at, DoubleByte(lead))) {
    const char c = block[at];
    if (c == ':' || c == ';') break;
    if (kNameBytes[static_cast<unsigned char>(c)]) gathered.push_back(c);
  }
  return at;
}
std::string_view ReadItemName(std::string_view block, size_t& at, std::string& gathered,
                              const LeadBytes* lead) {
  std::string_view name;
  // A run of name bytes and white space holds no lead byte, so no pair.
  if (ReadPlainName(block, at, name)) return name;
  gathered.clear();
  if (lead != nullptr) {
    at = GatherNameOverPairs(block, at, gathered, *lead);
    return gathered;
  }
  for (; at < block.size(); ++at) {
    const char c = block[at];
    if (c == ':' || c == ';') break;
    if (kNameBytes[static_cast<unsigned char>(c)]) gathered.push_back(c);
  }
  return gathered;
}

// The custom properties of `block`, its items named "--...": each value is
// read as every value is, and an empty one is not kept.
void CollectCustomProperties(std::string_view block, const std::array<char, 256>& value_bytes,
                             DeclarationScratch& scratch, CustomProperties& out,
                             const LeadBytes* lead) {
  if (scratch.custom_value.size() < block.size()) scratch.custom_value.resize(block.size());
  size_t at = 0;
  while (at < block.size()) {
    const std::string_view name = ReadItemName(block, at, scratch.name, lead);
    if (at >= block.size() || block[at] == ';') {
      ++at;
      continue;
    }
    if (!IsCustomPropertyName(name)) {
      at = ItemEnd(block, at + 1, lead) + 1;
      continue;
    }
    // The name stays where it was read: the value goes to a buffer of its own.
    size_t end = 0;
    const std::string_view value = OverCharacters(
        lead,
        [](std::string_view text, const auto& chars) { return WithoutTrailingSpace(text, chars); },
        ReadValue(block, at + 1, value_bytes, &scratch.custom_value[0], end, lead));
    if (!value.empty()) out.Set(name, value);
    at = end + 1;
  }
}

// Reads the "name: value" item that starts at `at` and returns where the
// next one starts (past the ";" that ends this one). The name is what comes
// before the item's first ":", the value what follows it; each keeps only
// its own kind of byte. Leading white space of the value is dropped and each
// white space byte inside it becomes one space, so runs stay as runs. A
// custom property is kept for the values of the block and sheet that use
// it, and a value that uses one is read with its variables replaced.
size_t ReadDeclaration(std::string_view block, size_t at, DeclarationTarget& out,
                       DeclarationScratch& scratch, const std::array<char, 256>& value_bytes) {
  const size_t n = block.size();
  const size_t item = at;
  const std::string_view name = ReadItemName(block, at, scratch.name, out.lead);
  if (out.reporter != nullptr) {
    size_t first = item;
    while (first < n && IsBlankOrControl(static_cast<unsigned char>(block[first]))) ++first;
    out.reporter->BeginDeclaration(block.data() + first, name);
    if (at >= n || block[at] == ';') out.reporter->StrayText(block.data() + first, name);
  }
  if (at >= n || block[at] == ';') return at + 1;  // no value at all
  if (IsCustomPropertyName(name)) return ItemEnd(block, at + 1, out.lead) + 1;

  // A name longer than every property name is none.
  const PropertyId id = name.size() <= kNameCapacity ? FindPropertyId(name) : prop::kNone;
  if (id == prop::kNone) {
    if (out.reporter != nullptr) out.reporter->UnknownProperty();
    return ItemEnd(block, at + 1, out.lead) + 1;
  }

  size_t end = 0;
  const std::string_view value =
      ReadValue(block, at + 1, value_bytes, &scratch.value[0], end, out.lead);
  if (value.empty()) {
    if (out.reporter != nullptr) out.reporter->RefusedValue(id, value, "no value");
  } else if (HoldsVariable(value, out.lead)) {
    if (!scratch.own_read) {
      CollectCustomProperties(block, value_bytes, scratch, scratch.own, out.lead);
      scratch.own_read = true;
    }
    // Comments and control bytes that the scanner drops can make a "var("
    // that the text as a whole does not hold, so every value is looked at.
    static const CustomProperties kNoRoot;
    const Substitution substituted =
        SubstituteVariables(value, scratch.own, out.root != nullptr ? *out.root : kNoRoot,
                            scratch.substituted, out.root_reads, out.lead);
    if (substituted.fault == VariableFault::kNone) {
      DispatchDeclaration(out, id, substituted.text);
    } else if (out.reporter != nullptr) {
      out.reporter->RefusedValue(id, value, DescribeVariableFault(substituted));
    }
  } else {
    DispatchDeclaration(out, id, value);
  }
  return end + 1;
}

// True for "inherit", "initial", "unset", "revert" and "revert-layer" (in
// any letter case, trailing white space aside): values that name no value
// of their own. Storing them as text would give a face named "inherit".
bool IsCssWideKeyword(std::string_view value) {
  while (!value.empty() && IsSpace(static_cast<unsigned char>(value.back()))) {
    value.remove_suffix(1);
  }
  for (std::string_view keyword : {"inherit", "initial", "unset", "revert", "revert-layer"}) {
    if (EqualsIgnoreCase(value, keyword)) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<DeclarationList> ParseDeclarationBlock(std::string_view block,
                                                       const StyleFactory& factory) {
  if (block.empty()) return nullptr;
  auto list = factory.CreateDeclarationList();
  DeclarationScratch scratch;
  DeclarationTarget out{factory, *list};
  FillDeclarationList(block, out, scratch);
  return list;
}

void FillDeclarationList(std::string_view block, DeclarationTarget& out,
                         DeclarationScratch& scratch, ControlBytes controls) {
  const std::array<char, 256>& value_bytes = ValueBytesFor(controls);
  // A value is never longer than its block.
  if (scratch.value.size() < block.size()) scratch.value.resize(block.size());
  // The block's custom properties are read when a value first uses one.
  if (scratch.own_read) scratch.own.clear();
  scratch.own_read = false;
  size_t at = 0;
  while (at < block.size()) {
    at = ReadDeclaration(block, at, out, scratch, value_bytes);
  }
}

void AddCustomProperties(std::string_view block, DeclarationScratch& scratch, CustomProperties& out,
                         ControlBytes controls, const LeadBytes* lead) {
  CollectCustomProperties(block, ValueBytesFor(controls), scratch, out, lead);
}

void DispatchDeclaration(DeclarationTarget& out, std::string_view name, std::string_view value) {
  DispatchDeclaration(out, FindPropertyId(name), value);
}

void DispatchDeclaration(DeclarationTarget& out, PropertyId id, std::string_view value) {
  if (IsCssWideKeyword(value)) {
    if (out.reporter != nullptr) out.reporter->RefusedValue(id, value, "a CSS-wide keyword");
    return;
  }
  switch (id) {
    case prop::kNone:
      return;
    case prop::kFontFamily:
      return ParseFontFamily(out, value);
    case prop::kTextDecoration:
      return ParseTextDecoration(out, value);
    case prop::kBackground:
      return ParseBackground(out, value);
    case prop::kBorder:
      return ParseBorder(out, value);
    case prop::kBorderColor:
    case prop::kBorderStyle:
    case prop::kBorderWidth:
    case prop::kMargin:
    case prop::kPadding:
      return ParseBoxShorthand(out, id, value);
    case prop::kBorderTop:
      return ParseBorderSide(out, "top", value);
    case prop::kBorderRight:
      return ParseBorderSide(out, "right", value);
    case prop::kBorderBottom:
      return ParseBorderSide(out, "bottom", value);
    case prop::kBorderLeft:
      return ParseBorderSide(out, "left", value);
    case prop::kFont:
      return ParseFont(out, value);
    case prop::kListStyle:
      return ParseListStyle(out, value);
    default:
      // Individual properties, and "outline", which validation rejects.
      return AddDeclaration(out, id, value);
  }
}

void AddDeclaration(DeclarationTarget& out, std::string_view name, std::string_view value) {
  AddDeclaration(out, FindPropertyId(name), value);
}

void AddDeclaration(DeclarationTarget& out, PropertyId id, std::string_view value) {
  value = OverCharacters(
      out.lead,
      [](std::string_view text, const auto& chars) { return WithoutTrailingSpace(text, chars); },
      value);
  if (!ValidateValue(id, value)) {
    if (out.reporter != nullptr) out.reporter->RefusedValue(id, value);
    return;
  }
  auto declaration = out.lead == nullptr ? out.factory.CreateDeclaration(id, value)
                                         : out.factory.CreateDeclaration(id, value, *out.lead);
  if (declaration == nullptr) return;
  if (out.reporter != nullptr) out.reporter->Stored(declaration.get());
  out.list.push_back(std::move(declaration));
}

void ParseBackground(DeclarationTarget& out, std::string_view value) {
  bool stored = false;
  for (std::string_view view : SplitWords(value, out.lead)) {
    std::string word(view);
    if (!stored && IsColor(word, out.lead)) {
      // Stored as the colour test left it: trimmed, names lower-cased.
      AddDeclaration(out, prop::kBackgroundColor, word);
      stored = true;
      if (out.reporter == nullptr) return;
    } else if (out.reporter != nullptr) {
      out.reporter->UnusedWord(view);
    }
  }
}

void ParseTextDecoration(DeclarationTarget& out, std::string_view value) {
  std::string kept;
  for (std::string_view word : SplitWords(value, out.lead)) {
    if (word == "line-through" || word == "underline" || word == "none") {
      kept.append(word);
      kept.push_back(' ');  // the last one is trimmed when stored
    } else if (out.reporter != nullptr) {
      out.reporter->UnusedWord(word);
    }
  }
  if (!kept.empty()) AddDeclaration(out, prop::kTextDecoration, kept);
}

}  // namespace kzcss
