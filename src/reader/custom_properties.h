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
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/lead_bytes.h"

namespace kzcss {

// Copies of texts in pages that never move, so that views of them stay
// valid until clear().
class TextPages {
 public:
  std::string_view Keep(std::string_view text);
  void clear();

 private:
  std::vector<std::unique_ptr<char[]>> pages_;
  size_t used_ = 0;
  size_t size_ = 0;
};

class CustomProperties {
 public:
  void Set(std::string_view name, std::string_view value);
  // The value of `name`, or null. Valid until the next Set or clear.
  const std::string_view* Find(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second.value;
  }
  // Which Set gave `name` its value, as a number that grows with every
  // Set; 0 when none did. Equal numbers mean the same value.
  uint64_t SerialOf(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? 0 : found->second.serial;
  }
  bool empty() const { return values_.empty(); }
  void clear() {
    values_.clear();
    texts_.clear();
  }

 private:
  struct Entry {
    std::string_view value;
    uint64_t serial;
  };
  std::unordered_map<std::string_view, Entry> values_;
  uint64_t last_serial_ = 0;
  TextPages texts_;  // the names and values
};

// The names a substitution looked up in the root properties, each with
// what SerialOf said of it then, for a reader that fills the root
// properties as it goes and must tell afterwards whether a result holds.
class RootReads {
 public:
  struct Read {
    std::string_view name;
    uint64_t serial;
  };
  void Note(std::string_view name, uint64_t serial) {
    reads_.push_back({names_.Keep(name), serial});
  }
  size_t size() const { return reads_.size(); }
  const Read& operator[](size_t index) const { return reads_[index]; }

 private:
  std::vector<Read> reads_;
  TextPages names_;
};

// True for a declaration name that defines a custom property.
inline bool IsCustomPropertyName(std::string_view name) {
  return name.size() >= 2 && name[0] == '-' && name[1] == '-';
}

// True when `text` holds "var(" in any letter case. With `lead` (the code
// page's lead bytes; null for none) the "v" must be a character of its own.
bool HoldsVariable(std::string_view text, const LeadBytes* lead = nullptr);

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
  // The value with every reference replaced, trimmed at both ends: a view
  // of the caller's buffer, valid only without a fault.
  std::string_view text;
  // For kUndefined: the name that nobody defines.
  std::string undefined;
};

// Replaces each var(NAME) or var(NAME, FALLBACK) of `value`, and of each
// replacement that holds var() itself, building the result in `buffer`. A
// reference runs to its matching ")" or, without one, to the end of the
// text. Each name looked up in `root` is noted in `reads` when that is not
// null. With `lead` (the code page's lead bytes; null for none) no byte of
// a pair is a parenthesis, a comma or white space.
Substitution SubstituteVariables(std::string_view value, const CustomProperties& own,
                                 const CustomProperties& root, std::string& buffer,
                                 RootReads* reads = nullptr, const LeadBytes* lead = nullptr);

// Words a fault for a person: "an undefined variable: --x".
std::string DescribeVariableFault(const Substitution& substitution);

}  // namespace kzcss
