// Custom properties ("--name: value") and the var() references to them.
// A value that holds var() is read with each reference replaced: by the
// property of the value's own block, else by the one the sheet's root
// rules (":root", "html", "body", "*") define, else by the reference's
// fallback. There is no cascade: other rules of the same selector do not
// count.
//
// Promises: names compare exactly (they are case-sensitive); the later of
// two equal names wins; substitution ends on any input, within a fixed
// amount of work per value.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kzcss {

class CustomProperties {
 public:
  CustomProperties() = default;
  // The map points into the pages, which a move takes along.
  CustomProperties(CustomProperties&&) = default;
  CustomProperties& operator=(CustomProperties&&) = default;

  void Set(std::string_view name, std::string_view value);
  // The value of `name`, or null. Valid until the next Set or clear.
  const std::string_view* Find(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
  }
  bool empty() const { return values_.empty(); }
  void clear();

 private:
  // Copies `text` into the pages, where it stays until clear().
  std::string_view Keep(std::string_view text);

  std::unordered_map<std::string_view, std::string_view> values_;
  // Names and values, in pages that never move.
  std::vector<std::unique_ptr<char[]>> pages_;
  size_t page_used_ = 0;
  size_t page_size_ = 0;
};

// True for a declaration name that defines a custom property.
inline bool IsCustomPropertyName(std::string_view name) {
  return name.size() >= 2 && name[0] == '-' && name[1] == '-';
}

// True when `text` holds "var(" in any letter case.
bool HoldsVariable(std::string_view text);

// Limits of one substitution: deeper nesting is taken for a loop, and a
// longer result is dropped, as is a value whose references read more than
// kMaxVariableReading bytes of replacement text in all.
constexpr int kMaxVariableNesting = 16;
constexpr size_t kMaxVariableResult = 8192;
constexpr size_t kMaxVariableReading = 65536;

enum class VariableFault {
  kNone,
  kUndefined,  // a reference to a property nobody defines, without fallback
  kLoop,       // more than kMaxVariableNesting nested substitutions
  kTooLong,    // a result or a reading over its limit
  kEmpty,      // nothing left after the substitution
};

struct Substitution {
  VariableFault fault = VariableFault::kNone;
  // The value with every reference replaced, trimmed at both ends; valid
  // only without a fault.
  std::string text;
  // For kUndefined: the name that nobody defines.
  std::string undefined;
};

// Replaces each var(NAME) or var(NAME, FALLBACK) of `value`, and of each
// replacement that holds var() itself. A reference runs to its matching
// ")" or, without one, to the end of the text.
Substitution SubstituteVariables(std::string_view value, const CustomProperties& own,
                                 const CustomProperties& root);

// Words a fault for a person: "an undefined variable: --x".
std::string DescribeVariableFault(const Substitution& substitution);

}  // namespace kzcss
