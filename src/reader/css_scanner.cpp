#include "reader/css_scanner.h"

#include <cstdint>
#include <cstring>

#include "model/text.h"
#include "reader/byte_blocks.h"

namespace kzcss {
namespace {

// The bytes of the sixteen at `at` that may end a run of ordinary bytes,
// one bit each, lowest bit first: the terminators `Stops`, "/", "<", and
// ">", which ends a "-->" whose "-" lies two bytes before it. Every unmarked
// byte is ordinary; a marked one may still turn out to be. Sixteen bytes
// must be readable at `at`.
template <char... Stops>
inline uint32_t RunEndCandidates(const char* at) {
  return AnyByteMask16(at, Stops..., '/', '<', '>');
}

bool HasControlBytes(std::string_view text) {
  for (char c : text) {
    if (IsControl(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

template <char... Stops>
inline bool IsStop(char c) {
  return ((c == Stops) || ...);
}

}  // namespace

void CssScanner::ChunkText::AppendMore(const char* from, size_t length) {
  if (length == 0) return;
  if (copied_) {
    AppendWithoutControls(from, length);
    return;
  }
  // Append took the first run of a chunk itself, so a stretch is open.
  if (from != end_) {
    bool only_controls = true;
    for (const char* at = end_; at < from && only_controls; ++at) {
      only_controls = IsControl(static_cast<unsigned char>(*at));
    }
    if (!only_controls) {
      // A comment or a marker broke the stretch: copy from here on.
      CopyStretch();
      copied_ = true;
      AppendWithoutControls(from, length);
      return;
    }
  }
  end_ = from + length;
}

void CssScanner::ChunkText::AppendWithoutControls(const char* from, size_t length) const {
  if (lead_ != nullptr) {
    AppendWithoutControlsKeepingPairs(from, length);
    return;
  }
  for (const char* at = from; at < from + length; ++at) {
    if (IsControl(static_cast<unsigned char>(*at))) continue;
    buffer_.push_back(*at);
    if (keep_sources_) sources_.push_back(at);
  }
}

void CssScanner::ChunkText::AppendWithoutControlsKeepingPairs(const char* from,
                                                              size_t length) const {
  const char* const end = from + length;
  for (const char* at = from; at < end; ++at) {
    // A pair is kept whole, whatever its second byte.
    if (lead_->Contains(static_cast<unsigned char>(*at)) && end - at >= 2) {
      buffer_.append(at, 2);
      if (keep_sources_) sources_.insert(sources_.end(), {at, at + 1});
      ++at;
      continue;
    }
    if (IsControl(static_cast<unsigned char>(*at))) continue;
    buffer_.push_back(*at);
    if (keep_sources_) sources_.push_back(at);
  }
}

const char* CssScanner::ChunkText::SourceOf(const char* at) const {
  if (sources_.empty() || at < buffer_.data()) return nullptr;
  const size_t index = static_cast<size_t>(at - buffer_.data());
  return index < sources_.size() ? sources_[index] : sources_.back() + 1;
}

void CssScanner::ChunkText::CopyStretch() const {
  buffer_.clear();
  sources_.clear();
  AppendWithoutControls(begin_, static_cast<size_t>(end_ - begin_));
  copied_stretch_ = true;
}

std::string_view CssScanner::ChunkText::view() const {
  if (copied_) return buffer_;
  const std::string_view stretch(begin_, static_cast<size_t>(end_ - begin_));
  if (copied_stretch_) return buffer_;
  if (!HasControlBytes(stretch)) return stretch;
  CopyStretch();
  return buffer_;
}

bool CssScanner::ChunkText::OnlyControls() const {
  if (copied_) return buffer_.empty();
  for (const char* at = begin_; at < end_; ++at) {
    if (!IsControl(static_cast<unsigned char>(*at))) return false;
  }
  return true;
}

bool CssScanner::Reset(const char* text) {
  // The length of a zero-terminated text already ends at its first NUL.
  return Start(text == nullptr ? std::string_view() : std::string_view(text));
}

bool CssScanner::Reset(std::string_view text) {
  if (!text.empty()) {
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
      text = text.substr(0, static_cast<const char*>(nul) - text.data());
    }
  }
  return Start(text);
}

bool CssScanner::Start(std::string_view text) {
  begin_ = text.data();
  cursor_ = begin_;
  end_ = begin_ + text.size();
  state_ = ScanState::ExpectSelector;
  chunk_.Clear();
  return !text.empty();
}

void CssScanner::SkipComments() {
  if (lead_ == nullptr) {
    SkipCommentsOf(SingleByte{});
  } else {
    SkipCommentsOf(DoubleByte(*lead_));
  }
}

void CssScanner::NextChunk() {
  if (lead_ == nullptr) {
    NextChunkOf(SingleByte{});
  } else {
    NextChunkOf(DoubleByte(*lead_));
  }
}

template <typename Chars>
void CssScanner::SkipCommentsAndMarkers(const Chars& chars) {
  while (end_ - cursor_ >= 2 && cursor_[0] == '/' && cursor_[1] == '*') {
    ++cursor_;  // onto the opener's "*", so "/*/" is a whole comment
    const char* const opener = cursor_;
    for (;;) {
      const void* star = std::memchr(cursor_, '*', end_ - cursor_);
      if (star == nullptr) {
        cursor_ = end_;  // unterminated: runs to the end of input
        break;
      }
      cursor_ = static_cast<const char*>(star);
      // The second byte of a pair ends no comment.
      if (end_ - cursor_ >= 2 && cursor_[1] == '/' && !IsSecondByte(opener, cursor_, chars)) {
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

template <typename Chars>
void CssScanner::NextChunkOf(const Chars& chars) {
  chunk_.Clear();
  // In a local, so that the position is not stored back on every step.
  const char* at = cursor_;
  // A chunk mostly follows a line break and some indentation, which one
  // sixteen-byte test covers; longer runs go on a byte at a time.
  uint32_t others = 0;
  if (end_ - at >= 16) {
    others = ~SpaceByteMask16(at) & kAllSixteen;
    at += others != 0 ? LowestBit(others) : 16;
  }
  if (others == 0) {
    while (at < end_ && IsSpace(static_cast<unsigned char>(*at))) ++at;
  }
  cursor_ = at;
  bool finished = false;
  while (!finished && cursor_ < end_) {
    SkipCommentsOf(chars);
    switch (state_) {
      case ScanState::ExpectSelector:
        finished = CollectSelector(chars);
        break;
      case ScanState::InBlock:
        finished = CollectBlock(chars);
        break;
      case ScanState::InAtRuleBlock:
        finished = CollectAtRuleBlock(chars);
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

template <typename Chars, char... Stops>
const char* CssScanner::FirstStopAmong(const char* from, const char* at, uint32_t marked,
                                       const Chars& chars) const {
  for (; marked != 0; marked &= marked - 1) {
    const char* hit = at + LowestBit(marked);
    const char c = *hit;
    // The second byte of a pair is ordinary, whatever it is.
    if (IsStop<Stops...>(c)) {
      if (!IsSecondByte(from, hit, chars)) return hit;
    } else if (c == '>') {
      // A "-->" that starts before `from` has been dealt with already.
      if (hit - from >= 2 && hit[-2] == '-' && !MarkerByteIsInert(hit - 2) &&
          !IsSecondByte(from, hit - 2, chars)) {
        return hit - 2;
      }
    } else if (!MarkerByteIsInert(hit) && !IsSecondByte(from, hit, chars)) {
      return hit;
    }
  }
  return nullptr;
}

// The position stays in a local, so that it stays in a register instead of
// being stored back on every step.
template <typename Chars, char... Stops>
const char* CssScanner::SkipOrdinary(const char* from, const Chars& chars) const {
  const char* const end = end_;
  const char* at = from;
  for (; end - at >= 16; at += 16) {
    const uint32_t marked = RunEndCandidates<Stops...>(at);
    if (marked == 0) continue;
    if (const char* stop = FirstStopAmong<Chars, Stops...>(from, at, marked, chars)) return stop;
  }
  // The last window may have held the "-" of a "-->" that ends past it.
  for (at = at - from >= 2 ? at - 2 : from; at < end; ++at) {
    const char c = *at;
    if constexpr (!Chars::kPairs) {
      if (IsStop<Stops...>(c)) return at;
      if ((c == '/' || c == '<' || c == '-') && !MarkerByteIsInert(at)) return at;
    } else if (IsStop<Stops...>(c) ||
               ((c == '/' || c == '<' || c == '-') && !MarkerByteIsInert(at))) {
      if (!IsSecondByte(from, at, chars)) return at;
    }
  }
  return end;
}

template <typename Chars>
bool CssScanner::CollectSelector(const Chars& chars) {
  chunk_.Clear();
  while (cursor_ < end_) {
    const char* run = cursor_;
    cursor_ = SkipOrdinary<Chars, '{', ';', '@', '}'>(cursor_, chars);
    if (cursor_ != run) chunk_.Append(run, static_cast<size_t>(cursor_ - run));
    if (cursor_ >= end_) break;

    if (*cursor_ == '{' || *cursor_ == ';' || *cursor_ == '}') break;
    SkipCommentsOf(chars);
    if (cursor_ >= end_ || *cursor_ == '{' || *cursor_ == ';' || *cursor_ == '}') break;
    // The byte after a comment is taken as it is, even if it could start
    // another comment: SkipComments runs once per byte.
    if (*cursor_ == '@') state_ = ScanState::InAtRuleBlock;
    TakeCharacter(chars);
  }
  if (cursor_ >= end_) {
    // Trailing text, ignored by the caller.
    if (reporter_ != nullptr && !chunk_.empty()) {
      if (state_ == ScanState::InAtRuleBlock)
        ReportAtRule();
      else
        ReportStray(nullptr);
    }
    return true;
  }

  if (*cursor_ == '}') {
    // A stray "}" (left over from a broken block, or after an at-rule
    // statement) never begins a selector: what came before it is dropped,
    // with any "@" seen in it, and collection restarts.
    if (reporter_ != nullptr) ReportStray(cursor_);
    ++cursor_;
    state_ = ScanState::ExpectSelector;
    chunk_.Clear();
    return false;
  }
  if (state_ == ScanState::InAtRuleBlock && *cursor_ == ';') {
    // An at-rule statement: thrown away, with a "}" right after it.
    if (reporter_ != nullptr) ReportAtRule();
    ++cursor_;
    state_ = ScanState::ExpectSelector;
    if (cursor_ < end_ && *cursor_ == '}') ++cursor_;
    return true;
  }
  if (*cursor_ == '{') {
    // "@" in the chunk has already switched the state to InAtRuleBlock.
    if (state_ != ScanState::InAtRuleBlock) {
      state_ = ScanState::InBlock;
    } else if (reporter_ != nullptr) {
      ReportAtRule();
    }
    ++cursor_;
    return true;
  }
  // ";" between rules: what came before it is lost and collection restarts.
  if (reporter_ != nullptr) ReportStray(cursor_);
  ++cursor_;
  return false;
}

void CssScanner::ReportStray(const char* tail) {
  std::string text(chunk_.view());
  if (tail != nullptr) text.push_back(*tail);
  const char* start = chunk_.start();
  reporter_->StrayText(start != nullptr ? start : tail, text);
}

void CssScanner::ReportAtRule() {
  const char* start = chunk_.start();
  reporter_->AtRule(start != nullptr ? start : cursor_, chunk_.view());
}

template <typename Chars>
bool CssScanner::CollectBlock(const Chars& chars) {
  chunk_.Clear();
  while (cursor_ < end_) {
    const char* run = cursor_;
    cursor_ = SkipOrdinary<Chars, '}'>(cursor_, chars);
    if (cursor_ != run) chunk_.Append(run, static_cast<size_t>(cursor_ - run));
    if (cursor_ >= end_) break;

    if (*cursor_ == '}') break;
    SkipCommentsOf(chars);
    if (cursor_ >= end_ || *cursor_ == '}') break;
    TakeCharacter(chars);
  }
  // A rule's block ends at its first "}"; an unterminated block ends with
  // the input.
  state_ = ScanState::BlockDone;
  if (cursor_ < end_) ++cursor_;
  return true;
}

template <typename Chars>
bool CssScanner::CollectAtRuleBlock(const Chars& chars) {
  chunk_.Clear();
  // The block of "@media" and its kind holds whole rules, so it runs to the
  // "}" that matches its "{".
  size_t depth = 0;
  while (cursor_ < end_) {
    const char* run = cursor_;
    cursor_ = SkipOrdinary<Chars, '{', '}'>(cursor_, chars);
    if (cursor_ != run) chunk_.Append(run, static_cast<size_t>(cursor_ - run));
    if (cursor_ >= end_) break;

    if (*cursor_ != '{' && *cursor_ != '}') {
      SkipCommentsOf(chars);
      if (cursor_ >= end_) break;
    }
    const char c = *cursor_;
    if (c == '}') {
      if (depth == 0) break;
      --depth;
    } else if (c == '{') {
      ++depth;
    }
    TakeCharacter(chars);
  }
  state_ = ScanState::BlockDone;
  if (cursor_ < end_) ++cursor_;
  return true;
}

// The rule loop reads with either kind.
template void CssScanner::NextChunkOf(const SingleByte&);
template void CssScanner::NextChunkOf(const DoubleByte&);

}  // namespace kzcss
