#include "reader/css_scanner.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "model/text.h"
#include "reader/byte_words.h"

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

// The bytes among the eight at `at` that may end a run, each marked by its
// high bit: terminators (`stop1`..`stop3`), control bytes, "/" and "<", and
// the byte two before each ">", which is where a "-->" would start (hence
// the second word at at + 2). The lowest mark is always a true candidate;
// marks above it may be spurious, and every unmarked byte below it is
// ordinary. The caller ensures that ten bytes can be read.
inline uint64_t RunEndCandidates(const char* at, char stop1, char stop2, char stop3) {
  const uint64_t word = Load8(at);
  return BytesBelow(word, 32) | BytesEqual(word, 127) | BytesEqual(word, '/') |
         BytesEqual(word, '<') | BytesEqual(word, static_cast<unsigned char>(stop1)) |
         BytesEqual(word, static_cast<unsigned char>(stop2)) |
         BytesEqual(word, static_cast<unsigned char>(stop3)) |
         BytesEqual(Load8(at + 2), '>');
}

// How many bytes lie in memory order before the lowest mark of a non-zero
// candidate set. Where the byte order is not known, 0: the caller then
// looks at one byte at a time, which is slower but the same.
inline size_t BytesBeforeFirstCandidate(uint64_t candidates) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return static_cast<size_t>(__builtin_ctzll(candidates)) / 8;
#else
  (void)candidates;
  return 0;
#endif
}

}  // namespace

void CssScanner::ChunkText::Append(const char* from, size_t length) {
  if (length == 0) return;
  length_ += length;
  if (copied_) {
    buffer_.append(from, length);
    return;
  }
  if (begin_ == nullptr) {
    begin_ = from;
    end_ = from + length;
    return;
  }
  if (from != end_) {
    bool only_controls = true;
    for (const char* at = end_; at < from && only_controls; ++at) {
      only_controls = IsControl(static_cast<unsigned char>(*at));
    }
    if (!only_controls) {
      // A comment or a marker broke the stretch: copy from here on.
      CopyStretch();
      copied_ = true;
      buffer_.append(from, length);
      return;
    }
    gaps_ = true;
  }
  end_ = from + length;
}

void CssScanner::ChunkText::CopyStretch() const {
  buffer_.clear();
  for (const char* at = begin_; at < end_; ++at) {
    if (!IsControl(static_cast<unsigned char>(*at))) buffer_.push_back(*at);
  }
}

std::string_view CssScanner::ChunkText::view() const {
  if (copied_) return buffer_;
  if (!gaps_) return std::string_view(begin_, static_cast<size_t>(end_ - begin_));
  if (buffer_.size() != length_) CopyStretch();
  return buffer_;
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

// The run loops keep the position in a local, so that it stays in a
// register instead of being stored back on every byte.
const char* CssScanner::SkipOrdinaryBetweenRules(const char* at) const {
  const char* const end = end_;
  for (;;) {
    if (end - at >= 16) {
      const uint64_t candidates = RunEndCandidates(at, '{', ';', '@');
      if (candidates == 0) {
        at += 8;
        continue;
      }
      at += BytesBeforeFirstCandidate(candidates);
      if (PlainBetweenRules(*at)) {
        ++at;
        continue;
      }
      if (!MarkerByteIsInert(at)) return at;
      ++at;
      continue;
    }
    while (at < end && PlainBetweenRules(*at)) ++at;
    if (at >= end || !MarkerByteIsInert(at)) return at;
    ++at;
  }
}

const char* CssScanner::SkipOrdinaryInBlock(const char* at) const {
  const char* const end = end_;
  for (;;) {
    if (end - at >= 16) {
      const uint64_t candidates = RunEndCandidates(at, '}', '}', '}');
      if (candidates == 0) {
        at += 8;
        continue;
      }
      at += BytesBeforeFirstCandidate(candidates);
      if (PlainInBlock(*at)) {
        ++at;
        continue;
      }
      if (!MarkerByteIsInert(at)) return at;
      ++at;
      continue;
    }
    while (at < end && PlainInBlock(*at)) ++at;
    if (at >= end || !MarkerByteIsInert(at)) return at;
    ++at;
  }
}

bool CssScanner::CollectSelector() {
  chunk_.Clear();
  while (cursor_ < end_) {
    const char* run = cursor_;
    cursor_ = SkipOrdinaryBetweenRules(cursor_);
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
    cursor_ = SkipOrdinaryInBlock(cursor_);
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
