// The lexical value tests of the reader and the table that says which values
// each individual property accepts. Nothing is converted: an accepted value
// is stored as text and interpreted by import conversion.
//
// Promises: pure functions (IsColor apart, which normalises the caller's
// text as stated); no allocation except a word list of SplitWords with more
// than eight words; bytes 128..255 are neither letters, digits nor white
// space.
// The caller must ensure: the colour-name table is built (it is built when
// the library loads); views returned by SplitWords are used only while the
// text they were split from lives.
//
// Where a test takes `lead` (the lead bytes of the text's code page; null
// for none), a lead byte and the byte after it are one character, which is
// never white space, a quote or a parenthesis. The other tests need no
// such care: each fails at a lead byte, and nothing it accepts holds one
// before the point where it stops looking.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/vocabulary_ids.h"
#include "platform/lead_bytes.h"

namespace kzcss {

// A number ("-" optional, then any run of digits and points, none required)
// followed by "%" or one of the lower-case units cm, em, rem, mm, in, pt,
// px, pc. Characters after the unit are not looked at. A bare number is no
// length, except a zero ("0", "-0", ".0", "00"): every digit "0".
bool IsLength(std::string_view text);

// Every character is a digit; true for the empty text.
bool IsInteger(std::string_view text);

// One or more digits with at most one point, nothing else: "1.5", ".5", "2".
bool IsPlainNumber(std::string_view text);

// Trims trailing white space from `text`; then true for anything starting
// with "rgb" or "hsl", for "#" with 3, 4, 6 or 8 hexadecimal digits, for a
// colour name or for "transparent". Only on the way to the name lookup is
// `text` lower-cased in place.
bool IsColor(std::string& text, const LeadBytes* lead = nullptr);

// Where the word that starts at `from` ends: the first space at or after
// it that stands outside parentheses, so "rgba(0, 0, 0, .1)" is one word.
// A ")" never closes below the word's own level. npos when the word runs
// to the end of the text, as it does after an unclosed "(".
size_t FindWordEnd(std::string_view text, size_t from, const LeadBytes* lead = nullptr);

// The words of a value, in order. The first eight are held in place, so
// that splitting an ordinary value allocates nothing; more go to the heap.
class WordList {
 public:
  void push_back(std::string_view word) {
    if (size_ < kInPlace) {
      in_place_[size_] = word;
    } else {
      if (size_ == kInPlace) more_.assign(in_place_, in_place_ + kInPlace);
      more_.push_back(word);
    }
    ++size_;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::string_view* begin() const { return size_ <= kInPlace ? in_place_ : more_.data(); }
  const std::string_view* end() const { return begin() + size_; }
  // The caller ensures index < size().
  std::string_view operator[](size_t index) const { return begin()[index]; }

 private:
  static constexpr size_t kInPlace = 8;
  std::string_view in_place_[kInPlace];
  // All the words once there are more than kInPlace.
  std::vector<std::string_view> more_;
  size_t size_ = 0;
};

// The words of `text` after one pair of enclosing quotes is removed. Only a
// space outside parentheses separates words (see FindWordEnd); white space
// after a separator is skipped. The views point into `text`.
WordList SplitWords(std::string_view text, const LeadBytes* lead = nullptr);

// True when `value` (compared in lower case) is acceptable for property `id`.
// Always false for 0, for the shorthands 89..102 and for the properties the
// reader does not keep.
bool ValidateValue(PropertyId id, std::string_view value);

// Why ValidateValue refuses `value` for `id`, in a few words for a person
// ("a number without a unit", "a unit the filter does not read: vh").
// Meant for refused values; says little of accepted ones.
std::string WhyRefused(PropertyId id, std::string_view value);

}  // namespace kzcss
