/*
 * Expands var() references by recursive descent: text between references is copied to one output
 * string, and each replacement is expanded straight into that string before the scan moves on.
 * SubstituteVariables starts the descent at level 0 and trims the result, while a fault at any
 * depth unwinds the whole recursion. Names and values live as copies in TextPages, so the map's
 * views hold until clear(). Both entry points pick the kind of characters once, through
 * OverCharacters, and the templates below work with either.
 */
#include "reader/custom_properties.h"

#include <cstring>

#include "model/characters.h"
#include "model/text.h"

namespace kzcss {
namespace {

constexpr size_t kPageSize = 4096;

// Where "var(" in any case starts at or after `from`, or npos. Its "v"
// must be a character of its own.
template <typename Chars>
size_t FindVariable(std::string_view text, size_t from, const Chars& chars) {
  for (size_t open = text.find('(', from); open != std::string_view::npos;
       open = text.find('(', open + 1)) {
    // Most "(" follow another word: one byte tells.
    if (open >= from + 3 && (text[open - 1] | 0x20) == 'r' &&
        EqualsIgnoreCase(text.substr(open - 3, 3), "var") &&
        !IsSecondByte(text.data() + from, text.data() + open - 3, chars)) {
      return open - 3;
    }
  }
  return std::string_view::npos;
}

// The ")" that closes the "(" just before `from`, or the end of the text.
template <typename Chars>
size_t MatchingClose(std::string_view text, size_t from, const Chars& chars) {
  size_t depth = 0;
  for (size_t at = from; at < text.size(); at = CharEnd(text, at, chars)) {
    if (text[at] == '(') {
      ++depth;
    } else if (text[at] == ')') {
      if (depth == 0) return at;
      --depth;
    }
  }
  return text.size();
}

// The first "," of `arguments` outside parentheses, or npos.
template <typename Chars>
size_t TopLevelComma(std::string_view arguments, const Chars& chars) {
  size_t depth = 0;
  for (size_t at = 0; at < arguments.size(); at = CharEnd(arguments, at, chars)) {
    const char c = arguments[at];
    if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
    } else if (c == ',' && depth == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

// One object serves one value, since `read_` adds up over the whole recursion and is not reset.
template <typename Chars>
class Substituter {
 public:
  Substituter(const CustomProperties& own, const CustomProperties& root, RootReads* reads,
              std::string& out, Substitution& result, const Chars& chars)
      : own_(own), root_(root), reads_(reads), out_(out), result_(result), chars_(chars) {}

  // Appends `text`, its references replaced, to the result; `level` is the
  // number of substitutions that produced `text`.
  bool Expand(std::string_view text, int level) {
    std::string& out = out_;
    size_t at = 0;
    for (size_t reference = FindVariable(text, at, chars_); reference != std::string_view::npos;
         reference = FindVariable(text, at, chars_)) {
      out.append(text, at, reference - at);
      // In "1px var(--a, 2px) x" the reference is at 4, so `open` is 8 and `close` 16; the
      // arguments are "--a, 2px" and the scan resumes at 17.
      const size_t open = reference + 4;
      const size_t close = MatchingClose(text, open, chars_);
      const std::string_view arguments = text.substr(open, close - open);
      // Without a ")" `at` stays at the text's size, where the final append still accepts it and
      // adds nothing.
      at = close < text.size() ? close + 1 : close;

      const size_t comma = TopLevelComma(arguments, chars_);
      const std::string_view name = TrimmedBy(arguments.substr(0, comma), chars_, IsSpace);
      std::string_view replacement;
      const std::string_view* defined = own_.Find(name);
      if (defined == nullptr) {
        // Noted even when the root lacks the name: serial 0 then lets a later definition show up
        // as a change.
        if (reads_ != nullptr) reads_->Note(name, root_.SerialOf(name));
        defined = root_.Find(name);
      }
      if (defined != nullptr) {
        replacement = *defined;
      } else if (comma != std::string_view::npos) {
        // An empty fallback, as in "var(--a,)", counts as one and puts nothing in the reference's
        // place.
        replacement = TrimmedBy(arguments.substr(comma + 1), chars_, IsSpace);
      } else {
        result_.undefined = std::string(name);
        return Fail(VariableFault::kUndefined);
      }

      // A property that refers to itself ends here: text at level 16 may hold no further reference
      // that resolves.
      if (level + 1 > kMaxVariableNesting) return Fail(VariableFault::kLoop);
      // Counts replacement text at every level, so properties that each name another one twice are
      // bounded even while the output is still short.
      read_ += replacement.size();
      if (read_ > kMaxVariableReading) return Fail(VariableFault::kTooLong);
      if (!Expand(replacement, level + 1)) return false;
      // `out` is shared by all levels, so this measures the whole result so far; exactly 8192
      // bytes still pass.
      if (out.size() > kMaxVariableResult) return Fail(VariableFault::kTooLong);
    }
    out.append(text, at, std::string_view::npos);
    if (out.size() > kMaxVariableResult) return Fail(VariableFault::kTooLong);
    return true;
  }

 private:
  bool Fail(VariableFault fault) {
    result_.fault = fault;
    return false;
  }

  const CustomProperties& own_;
  const CustomProperties& root_;
  RootReads* reads_;
  std::string& out_;
  Substitution& result_;
  const Chars chars_;
  size_t read_ = 0;
};

}  // namespace

std::string_view TextPages::Keep(std::string_view text) {
  // A text that does not fit leaves the rest of the current page unused: with 4000 bytes used, 200
  // more open a new page. Growing `pages_` moves only the pointers, so earlier views hold.
  if (pages_.empty() || used_ + text.size() > size_) {
    size_ = text.size() > kPageSize ? text.size() : kPageSize;
    pages_.push_back(std::make_unique<char[]>(size_));
    used_ = 0;
  }
  char* kept = pages_.back().get() + used_;
  if (!text.empty()) std::memcpy(kept, text.data(), text.size());
  used_ += text.size();
  return std::string_view(kept, text.size());
}

void TextPages::clear() {
  // The first page serves again; the others go.
  if (pages_.size() > 1) pages_.resize(1);
  used_ = 0;
  // The first page may be longer, if a long text opened it, but it is never shorter than this.
  if (!pages_.empty()) size_ = kPageSize;
}

void CustomProperties::Set(std::string_view name, std::string_view value) {
  // Serials start at 1, leaving 0 for "not defined". A replaced value's bytes stay in the pages
  // until clear().
  const Entry entry{texts_.Keep(value), ++last_serial_};
  const auto found = values_.find(name);
  if (found != values_.end()) {
    found->second = entry;
  } else {
    // The key must view the kept copy, as the caller's `name` may not outlive the map.
    values_.emplace(texts_.Keep(name), entry);
  }
}

bool HoldsVariable(std::string_view text, const LeadBytes* lead) {
  return OverCharacters(
      lead,
      [](std::string_view in, const auto& chars) {
        return FindVariable(in, 0, chars) != std::string_view::npos;
      },
      text);
}

Substitution SubstituteVariables(std::string_view value, const CustomProperties& own,
                                 const CustomProperties& root, std::string& buffer,
                                 RootReads* reads, const LeadBytes* lead) {
  Substitution result;
  // `value` must not view `buffer`, which is emptied here and then written while `value` is read.
  buffer.clear();
  const bool expanded = OverCharacters(
      lead,
      [](std::string_view in, const CustomProperties* block, const CustomProperties* sheet,
         RootReads* noted, std::string* out, Substitution* into, const auto& chars) {
        if (!Substituter(*block, *sheet, noted, *out, *into, chars).Expand(in, 0)) return false;
        into->text = TrimmedBy(*out, chars, IsSpace);
        return true;
      },
      value, &own, &root, reads, &buffer, &result);
  if (!expanded) return result;
  if (result.text.empty()) result.fault = VariableFault::kEmpty;
  return result;
}

// The 16 and 8192 in the messages are written out, so they must change along with
// kMaxVariableNesting and kMaxVariableResult.
std::string DescribeVariableFault(const Substitution& substitution) {
  switch (substitution.fault) {
    case VariableFault::kUndefined:
      return "an undefined variable: " + substitution.undefined;
    case VariableFault::kLoop:
      return "a loop: variables nested more than 16 deep";
    case VariableFault::kTooLong:
      return "a value over 8192 bytes once its variables are replaced";
    case VariableFault::kEmpty:
      return "no value once its variables are replaced";
    case VariableFault::kNone:
      break;
  }
  return {};
}

}  // namespace kzcss
