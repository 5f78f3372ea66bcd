#include "reader/declaration_parser.h"

#include <array>
#include <string>

#include "model/style_factory.h"
#include "model/text.h"
#include "model/vocabulary.h"
#include "reader/shorthand_handlers.h"
#include "reader/value_tests.h"

namespace kzcss {
namespace {

enum CharRole : unsigned char {
  kDropped = 0,
  kNameAndValue = 1,  // letters, digits, "-"
  kNameOnly = 2,      // "*"
  kValueOnly = 3,     // white space and # . ( ) , " ' % /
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
  return roles;
}

constexpr std::array<unsigned char, 256> kRoles = MakeRoles();

}  // namespace

std::unique_ptr<DeclarationList> ParseDeclarationBlock(std::string_view block) {
  if (block.empty()) return nullptr;
  auto list = StyleFactory::Instance().CreateDeclarationList();
  std::string name;
  std::string value;
  bool in_value = false;
  for (size_t i = 0; i < block.size(); ++i) {
    const char c = block[i];
    const unsigned char role = kRoles[static_cast<unsigned char>(c)];
    if (c == ':') in_value = true;
    if (!in_value) {
      if (role == kNameAndValue || role == kNameOnly) name.push_back(c);
    } else if (role == kNameAndValue || role == kValueOnly) {
      // Leading white space is dropped; inside the value each white space
      // byte becomes one space, so runs are kept as they are.
      if (IsSpace(static_cast<unsigned char>(c))) {
        if (!value.empty()) value.push_back(' ');
      } else {
        value.push_back(c);
      }
    }
    if (c == ';' || i + 1 == block.size()) {
      in_value = false;
      if (!name.empty() && !value.empty()) DispatchDeclaration(*list, name, value);
      name.clear();
      value.clear();
    }
  }
  return list;
}

void DispatchDeclaration(DeclarationList& list, std::string_view name,
                         std::string_view value) {
  const PropertyId id = FindPropertyId(name);
  switch (id) {
    case prop::kNone:
      return;
    case prop::kFontFamily:
      return ParseFontFamily(list, value);
    case prop::kTextDecoration:
      return ParseTextDecoration(list, value);
    case prop::kBackground:
      return ParseBackground(list, value);
    case prop::kBorder:
      return ParseBorder(list, value);
    case prop::kBorderColor:
    case prop::kBorderStyle:
    case prop::kBorderWidth:
    case prop::kMargin:
    case prop::kPadding:
      return ParseBoxShorthand(list, id, value);
    case prop::kBorderTop:
      return ParseBorderSide(list, "top", value);
    case prop::kBorderRight:
      return ParseBorderSide(list, "right", value);
    case prop::kBorderBottom:
      return ParseBorderSide(list, "bottom", value);
    case prop::kBorderLeft:
      return ParseBorderSide(list, "left", value);
    case prop::kFont:
      return ParseFont(list, value);
    case prop::kListStyle:
      return ParseListStyle(list, value);
    default:
      // Individual properties, and "outline", which validation rejects.
      return AddDeclaration(list, id, value);
  }
}

void AddDeclaration(DeclarationList& list, std::string_view name,
                    std::string_view value) {
  AddDeclaration(list, FindPropertyId(name), value);
}

void AddDeclaration(DeclarationList& list, PropertyId id, std::string_view value) {
  while (!value.empty() && IsSpace(static_cast<unsigned char>(value.back())))
    value.remove_suffix(1);
  if (!ValidateValue(id, value)) return;
  auto declaration =
      StyleFactory::Instance().CreateDeclaration(id, std::string(value));
  if (declaration != nullptr) list.push_back(std::move(declaration));
}

void ParseBackground(DeclarationList& list, std::string_view value) {
  for (std::string_view view : SplitWords(value)) {
    std::string word(view);
    if (IsColor(word)) {
      // Stored as the colour test left it: trimmed, names lower-cased.
      AddDeclaration(list, prop::kBackgroundColor, word);
      return;
    }
  }
}

void ParseTextDecoration(DeclarationList& list, std::string_view value) {
  std::string kept;
  for (std::string_view word : SplitWords(value)) {
    if (word == "line-through" || word == "underline" || word == "none") {
      kept.append(word);
      kept.push_back(' ');  // the last one is trimmed when stored
    }
  }
  if (!kept.empty()) AddDeclaration(list, prop::kTextDecoration, kept);
}

}  // namespace kzcss
