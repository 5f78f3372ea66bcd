#include "reader/css_scanner.h"

#include <array>
#include <cstring>

#include "model/text.h"

namespace kzcss {
namespace {

// Bytes that the collect loops handle one at a time. Every other byte is
// appended as it is, and SkipComments cannot act on it (it only starts at
// "/", "<" or "-"), so runs of such bytes are taken in one step.
enum ByteClass : unsigned char {
  kPlain = 0,
  kSpecialBetweenRules = 1,  // "{", ";", "@"
  kSpecialInBlock = 2,       // "}"
  kSpecialEverywhere = 3,    // control bytes, "/", "<", "-"
};

constexpr std::array<unsigned char, 256> MakeByteClasses() {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (IsControl(static_cast<unsigned char>(c)) || c == '/' || c == '<' ||
        c == '-') {
      classes[c] = kSpecialEverywhere;
    }
  }
  classes['{'] = kSpecialBetweenRules;
  classes[';'] = kSpecialBetweenRules;
  classes['@'] = kSpecialBetweenRules;
  classes['}'] = kSpecialInBlock;
  return classes;
}

constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

inline bool PlainBetweenRules(char c) {
  const unsigned char k = kByteClasses[static_cast<unsigned char>(c)];
  return k == kPlain || k == kSpecialInBlock;
}

inline bool PlainInBlock(char c) {
  const unsigned char k = kByteClasses[static_cast<unsigned char>(c)];
  return k == kPlain || k == kSpecialBetweenRules;
}

}  // namespace

void CssScanner::ChunkText::Append(const char* from, size_t length) {
  if (copied_) {
    buffer_.append(from, length);
  } else if (run_length_ == 0) {
    run_begin_ = from;
    run_length_ = length;
  } else if (run_begin_ + run_length_ == from) {
    run_length_ += length;
  } else {
    // A comment or a dropped byte broke the stretch: copy from here on.
    buffer_.assign(run_begin_, run_length_);
    buffer_.append(from, length);
    copied_ = true;
  }
}

bool CssScanner::Reset(const char* text) {
  return Reset(text == nullptr ? std::string_view() : std::string_view(text));
}

bool CssScanner::Reset(std::string_view text) {
  if (!text.empty()) {
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
      text = text.substr(0, static_cast<const char*>(nul) - text.data());
    }
  }
  begin_ = text.data();
  cursor_ = begin_;
  end_ = begin_ + text.size();
  state_ = ScanState::ExpectSelector;
  chunk_.Clear();
  return !text.empty();
}

void CssScanner::SkipComments() {
  while (end_ - cursor_ >= 2 && cursor_[0] == '/' && cursor_[1] == '*') {
    ++cursor_;  // onto the opener's "*", so "/*/" is a whole comment
    for (;;) {
      const void* star = std::memchr(cursor_, '*', end_ - cursor_);
      if (star == nullptr) {
        cursor_ = end_;  // unterminated: runs to the end of input
        break;
      }
      cursor_ = static_cast<const char*>(star);
      if (end_ - cursor_ >= 2 && cursor_[1] == '/') {
        cursor_ += 2;
        break;
      }
      ++cursor_;
    }
  }
  if (end_ - cursor_ > 4) {
    if (std::memcmp(cursor_, "<!--", 4) == 0) cursor_ += 4;
    if (end_ - cursor_ >= 3 && std::memcmp(cursor_, "-->", 3) == 0) cursor_ += 3;
  }
}

void CssScanner::NextChunk() {
  chunk_.Clear();
  while (cursor_ < end_ && IsSpace(static_cast<unsigned char>(*cursor_))) {
    ++cursor_;
  }
  bool finished = false;
  while (!finished && cursor_ < end_) {
    SkipComments();
    switch (state_) {
      case ScanState::ExpectSelector:
        finished = CollectSelector();
        break;
      case ScanState::InBlock:
      case ScanState::InAtRuleBlock:
        finished = CollectBlock();
        break;
      case ScanState::BlockDone:
        // The caller has to start the next rule first; reading nothing
        // keeps a faulty caller from looping.
        finished = true;
        break;
    }
  }
}

bool CssScanner::MarkerByteIsInert(const char* at) const {
  // Exactly the cases in which SkipComments would not move the cursor.
  const ptrdiff_t left = end_ - at;
  switch (*at) {
    case '/':
      return left < 2 || at[1] != '*';
    case '<':
      return left <= 4 || std::memcmp(at + 1, "!--", 3) != 0;
    case '-':
      return left <= 4 || at[1] != '-' || at[2] != '>';
    default:
      return false;  // control bytes are dropped, never taken
  }
}

bool CssScanner::CollectSelector() {
  chunk_.Clear();
  while (cursor_ < end_) {
    const char* run = cursor_;
    for (;;) {
      while (cursor_ < end_ && PlainBetweenRules(*cursor_)) ++cursor_;
      if (cursor_ >= end_ || !MarkerByteIsInert(cursor_)) break;
      ++cursor_;
    }
    if (cursor_ != run) chunk_.Append(run, static_cast<size_t>(cursor_ - run));
    if (cursor_ >= end_) break;

    if (*cursor_ == '{' || *cursor_ == ';') break;
    SkipComments();
    if (cursor_ >= end_ || *cursor_ == '{' || *cursor_ == ';') break;
    // The byte after a comment is taken as it is, even if it could start
    // another comment: SkipComments runs once per byte.
    if (*cursor_ == '@') state_ = ScanState::InAtRuleBlock;
    if (!IsControl(static_cast<unsigned char>(*cursor_))) chunk_.Append(cursor_, 1);
    ++cursor_;
  }
  if (cursor_ >= end_) return true;  // trailing text, ignored by the caller

  if (state_ == ScanState::InAtRuleBlock && *cursor_ == ';') {
    // An at-rule statement: thrown away, with a "}" right after it.
    ++cursor_;
    state_ = ScanState::ExpectSelector;
    if (cursor_ < end_ && *cursor_ == '}') ++cursor_;
    return true;
  }
  if (*cursor_ == '{') {
    // "@" in the chunk has already switched the state to InAtRuleBlock.
    if (state_ != ScanState::InAtRuleBlock) state_ = ScanState::InBlock;
    ++cursor_;
    return true;
  }
  // ";" between rules: what came before it is lost and collection restarts.
  ++cursor_;
  return false;
}

bool CssScanner::CollectBlock() {
  chunk_.Clear();
  while (cursor_ < end_) {
    const char* run = cursor_;
    for (;;) {
      while (cursor_ < end_ && PlainInBlock(*cursor_)) ++cursor_;
      if (cursor_ >= end_ || !MarkerByteIsInert(cursor_)) break;
      ++cursor_;
    }
    if (cursor_ != run) chunk_.Append(run, static_cast<size_t>(cursor_ - run));
    if (cursor_ >= end_) break;

    if (*cursor_ == '}') break;
    SkipComments();
    if (cursor_ >= end_ || *cursor_ == '}') break;
    if (!IsControl(static_cast<unsigned char>(*cursor_))) chunk_.Append(cursor_, 1);
    ++cursor_;
  }
  // Braces do not nest; an unterminated block ends with the input.
  state_ = ScanState::BlockDone;
  if (cursor_ < end_) ++cursor_;
  return true;
}

}  // namespace kzcss
