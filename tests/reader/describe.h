// Compact texts for the reader's results, so that a table row can state the
// whole expected outcome on one line.
//   declaration: "<id>=<value>", with "C" after the id for a ColorDecl and
//                "D" for a DisplayDecl, e.g. "24C=red";
//   selector:    "S(text)", "W(*)", "D(element|class)", "H(element|id)";
//   rule:        selectors, then the declarations in braces;
//   sheet:       rules separated by " / ".
#pragma once

#include <string>

#include "model/declaration.h"
#include "model/selector.h"
#include "model/stylesheet.h"

namespace kzcss::test {

inline std::string Describe(const Declaration& d) {
  std::string kind;
  if (dynamic_cast<const ColorDecl*>(&d) != nullptr) kind = "C";
  if (dynamic_cast<const DisplayDecl*>(&d) != nullptr) kind = "D";
  return std::to_string(d.GetId()) + kind + "=" + std::string(d.GetValue());
}

inline std::string Describe(ElementView<Declaration> list) {
  std::string out;
  for (const auto& d : list) {
    if (!out.empty()) out += ' ';
    out += Describe(*d);
  }
  return out;
}

inline std::string Describe(const Selector& s) {
  switch (s.GetKind()) {
    case 2:
      return "W(" + std::string(s.GetText()) + ")";
    case 3: {
      const auto& dot = static_cast<const DotSelector&>(s);
      return "D(" + dot.name() + "|" + dot.className() + ")";
    }
    case 4: {
      const auto& hash = static_cast<const HashSelector&>(s);
      return "H(" + hash.name() + "|" + hash.id() + ")";
    }
    default:
      return "S(" + std::string(s.GetText()) + ")";
  }
}

inline std::string Describe(ElementView<Selector> list) {
  std::string out;
  for (const auto& s : list) {
    if (!out.empty()) out += ' ';
    out += Describe(*s);
  }
  return out;
}

inline std::string Describe(const Stylesheet& sheet) {
  std::string out;
  for (const auto& rule : sheet.rules()) {
    if (!out.empty()) out += " / ";
    out += Describe(rule->selectors()) + " {" + Describe(rule->declarations()) + "}";
  }
  return out;
}

}  // namespace kzcss::test
