// Compact texts for the reader's results, so that a table row can state the
// whole expected outcome on one line.
//   declaration: "<id>=<value>", e.g. "24=red";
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
  return std::to_string(d.GetId()) + "=" + std::string(d.GetValue());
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
  if (dynamic_cast<const WildcardSelector*>(&s) != nullptr) {
    return "W(" + std::string(s.GetText()) + ")";
  }
  if (const auto* dot = dynamic_cast<const DotSelector*>(&s)) {
    return "D(" + dot->name() + "|" + dot->className() + ")";
  }
  if (const auto* hash = dynamic_cast<const HashSelector*>(&s)) {
    return "H(" + hash->name() + "|" + hash->id() + ")";
  }
  return "S(" + std::string(s.GetText()) + ")";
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
