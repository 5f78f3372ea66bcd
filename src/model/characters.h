// Walking 8-bit text in the ANSI code page character by character. In a
// single-byte code page every byte is a character. In a double-byte one a
// lead byte and the byte after it are one character, whatever that byte
// is, and a lead byte at the very end of a text is one by itself. A pair is
// never white space, a control character, a letter, a digit or
// punctuation: whoever looks at single bytes steps over it whole.
//
// Code that looks at single bytes is written once, over one of the two
// kinds below, and OverCharacters picks the kind once per call. Over
// SingleByte every test of a pair folds away at compile time, so that code
// is the byte loop it was.
//
// The caller must ensure: the start of a text, and any position given as
// `from`, begins a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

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

// Keeps a double-byte path out of line: the single-byte path beside it
// then grows by a test and a call only, and is inlined as it was before.
#if defined(__GNUC__)
#define KZCSS_OUT_OF_LINE __attribute__((noinline))
#else
#define KZCSS_OUT_OF_LINE
#endif

template <typename Fn, typename... Args>
KZCSS_OUT_OF_LINE auto OverPairs(Fn fn, const LeadBytes& lead, Args... args) {
  return fn(args..., DoubleByte(lead));
}

// fn(args..., chars) over the characters that `lead` gives: over
// SingleByte, in line, when there are no lead bytes (`lead` null or empty),
// else over DoubleByte, out of line. `fn` captures nothing and the
// arguments are passed by value (a pointer for what is changed), so none of
// the caller's locals has to live in memory for the rare call.
template <typename Fn, typename... Args>
inline auto OverCharacters(const LeadBytes* lead, Fn fn, Args... args) {
  static_assert(std::is_empty<Fn>::value, "the function must capture nothing");
  if (lead == nullptr || lead->empty()) return fn(args..., SingleByte{});
  return OverPairs(fn, *lead, args...);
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

// `text` without the characters of one byte at either end that drop(byte)
// accepts; a pair stays whole.
template <typename Chars, typename Drop>
std::string_view TrimmedBy(std::string_view text, const Chars& chars, Drop drop) {
  while (!text.empty() && CharEnd(text, 0, chars) == 1 &&
         drop(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (LastCharIs(text, chars, drop)) text.remove_suffix(1);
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
  if constexpr (!Chars::kPairs) {
    return WithoutQuotes(text);
  } else {
    const auto is_quote = [](unsigned char c) { return c == '"' || c == '\''; };
    if (text.empty() || !is_quote(text.front())) return text;
    // A lone quote is both the opening and the closing one.
    if (text.size() == 1) return text.substr(0, 0);
    if (!LastCharIs(text, chars, is_quote)) return text;
    return text.substr(1, text.size() - 2);
  }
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
