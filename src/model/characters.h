// Walking 8-bit text in the ANSI code page character by character. In a
// single-byte code page every byte is a character. In a double-byte one a
// lead byte and the byte after it are one character, whatever that byte
// is, and a lead byte at the very end of a text is one by itself. A pair is
// never white space, a control character, a letter, a digit or
// punctuation: whoever looks at single bytes steps over it whole.
//
// Code that looks at single bytes is written once, over one of the two
// kinds below, and WithCharacters picks the kind once per call. Over
// SingleByte every test of a pair folds away at compile time, so that code
// is the byte loop it was.
//
// The caller must ensure: the start of a text, and any position given as
// `from`, begins a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/text.h"
#include "platform/lead_bytes.h"

namespace kzcss {

// Every byte is a character.
struct SingleByte {
  static constexpr bool kPairs = false;
  static constexpr bool IsLead(unsigned char) { return false; }
};

// A lead byte and the byte after it are one character.
class DoubleByte {
 public:
  static constexpr bool kPairs = true;
  explicit DoubleByte(const LeadBytes& lead) : lead_(lead.table()) {}
  bool IsLead(unsigned char byte) const { return lead_[byte]; }

 private:
  const bool* lead_;
};

// f(SingleByte{}) when there are no lead bytes (`lead` null or empty),
// f(DoubleByte(*lead)) otherwise.
template <typename F>
decltype(auto) WithCharacters(const LeadBytes* lead, F&& f) {
  if (lead == nullptr || lead->empty()) return f(SingleByte{});
  return f(DoubleByte(*lead));
}

// Where the character that begins at `at` ends.
template <typename Chars>
inline size_t CharEnd(std::string_view text, size_t at, const Chars& chars) {
  if constexpr (Chars::kPairs) {
    if (chars.IsLead(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) return at + 2;
  }
  return at + 1;
}

// True when `at` is the second byte of a pair, in text whose character at
// `start` begins there.
template <typename Chars>
inline bool IsSecondByte(const char* start, const char* at, const Chars& chars) {
  if constexpr (!Chars::kPairs) {
    (void)start, (void)at, (void)chars;
    return false;
  } else {
    // A byte that is no lead byte always ends a character, so only the run
    // of lead bytes just before `at` counts: when it is odd, its last byte
    // begins the pair that `at` ends.
    const char* p = at;
    while (p > start && chars.IsLead(static_cast<unsigned char>(p[-1]))) --p;
    return ((at - p) & 1) != 0;
  }
}

// The first `c` at or after `from` that is a character of its own; npos
// when there is none.
template <typename Chars>
size_t FindChar(std::string_view text, char c, size_t from, const Chars& chars) {
  size_t at = text.find(c, from);
  if constexpr (Chars::kPairs) {
    while (at != std::string_view::npos &&
           IsSecondByte(text.data() + from, text.data() + at, chars)) {
      at = text.find(c, at + 1);
    }
  }
  return at;
}

// The first character of its own that is one of `set`; npos when none is.
template <typename Chars>
size_t FindFirstOf(std::string_view text, std::string_view set, const Chars& chars) {
  size_t at = text.find_first_of(set);
  if constexpr (Chars::kPairs) {
    while (at != std::string_view::npos && IsSecondByte(text.data(), text.data() + at, chars)) {
      at = text.find_first_of(set, at + 1);
    }
  }
  return at;
}

// True when the last byte of `text` is a character of its own that
// `test` accepts.
template <typename Chars, typename Test>
inline bool LastCharIs(std::string_view text, const Chars& chars, Test test) {
  return !text.empty() && test(static_cast<unsigned char>(text.back())) &&
         !IsSecondByte(text.data(), text.data() + text.size() - 1, chars);
}

// `text` without its trailing white space.
template <typename Chars>
std::string_view WithoutTrailingSpace(std::string_view text, const Chars& chars) {
  while (LastCharIs(text, chars, IsSpace)) text.remove_suffix(1);
  return text;
}

// Removes trailing white space in place.
template <typename Chars>
void TrimRight(std::string& text, const Chars& chars) {
  text.resize(WithoutTrailingSpace(text, chars).size());
}

// Lower-cases the ASCII letters in place, leaving pairs as they are.
template <typename Chars>
void ToLower(std::string& text, const Chars& chars) {
  for (size_t at = 0; at < text.size(); at = CharEnd(text, at, chars)) {
    text[at] = ToLowerChar(text[at]);
  }
}

// WithoutQuotes, where the closing quote must be a character of its own.
template <typename Chars>
std::string_view WithoutQuotes(std::string_view text, const Chars& chars) {
  if constexpr (Chars::kPairs) {
    // A quote that ends a pair closes nothing.
    if (text.size() > 1 && IsSecondByte(text.data(), text.data() + text.size() - 1, chars)) {
      return text;
    }
  }
  return WithoutQuotes(text);
}

// Calls visit(at) with the position of each character of one byte that
// stands outside parentheses and square brackets, as selectors count them:
// "(" and "[" open a level, ")" and "]" close one but never below the top;
// the brackets themselves are not visited, and pairs are stepped over.
template <typename Chars, typename Visit>
void ForEachTopLevelByte(std::string_view text, const Chars& chars, Visit&& visit) {
  size_t depth = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if constexpr (Chars::kPairs) {
      if (chars.IsLead(static_cast<unsigned char>(c)) && at + 1 < text.size()) {
        ++at;
        continue;
      }
    }
    if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      visit(at);
    }
  }
}

}  // namespace kzcss
