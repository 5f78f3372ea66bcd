// Cuts CSS text into chunks for the rule and declaration parsers: selector
// texts, block texts, at-rule preludes and text that is thrown away. It knows
// only "{", "}", ";", "@", "/* */" comments and the "<!--" / "-->" markers.
// A rule's block ends at its first "}"; an at-rule's block runs to its
// matching "}"; a "}" between rules is dropped with the text before it.
//
// Promises: one pass over the input; comments are removed wherever they
// stand; control bytes (0..31, 127) are dropped, never turned into spaces;
// bytes 128..255 pass through unchanged; no byte past the end is examined.
// With the lead bytes of a double-byte code page set, a lead byte and the
// byte after it are one character, kept whole: never a delimiter, never
// part of a comment mark or marker, never a control byte that is dropped.
//
// With a reporter set, every piece it drops between rules (an at-rule, stray
// text, a stray "}") is reported where it stands.
//
// The caller must ensure: the text given to Reset stays alive and unchanged
// while the scanner is used (the scanner reads it in place, and a chunk may
// be a view into it); NextChunk is not called while the state is BlockDone.
// One scanner belongs to one parse; separate parses use separate scanners.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/characters.h"
#include "model/text.h"
#include "platform/lead_bytes.h"
#include "reader/left_out_reporter.h"

namespace kzcss {

enum class ScanState : int {
  ExpectSelector = 1,  // between rules
  InBlock = 2,         // just past a rule's "{"
  BlockDone = 4,       // the last chunk was a whole block text
  InAtRuleBlock = 6,   // "@" seen in the prelude, or just past its "{"
};

class CssScanner {
 public:
  CssScanner() = default;
  CssScanner(const CssScanner&) = delete;
  CssScanner& operator=(const CssScanner&) = delete;

  // Starts a parse of the zero-terminated `text` (null counts as empty).
  // True when the text is not empty.
  bool Reset(const char* text);
  // The same for a text of known length; a NUL byte inside ends the input.
  bool Reset(std::string_view text);

  // The lead bytes of the text's code page; null (the default) for a
  // single-byte one. Stays set across Reset; must outlive the scanner's use.
  void set_lead_bytes(const LeadBytes* lead) {
    lead_ = lead != nullptr && !lead->empty() ? lead : nullptr;
    chunk_.set_lead_bytes(lead_);
  }
  // Null when every byte is a character.
  const LeadBytes* lead_bytes() const { return lead_; }

  bool AtEnd() const { return cursor_ >= end_; }

  // Removes the comments at the cursor, then "<!--" and "-->" once each
  // when at least 5 bytes remain.
  void SkipComments();

  // Collects the next chunk and updates the state.
  void NextChunk();
  // The same over the characters that the caller chose for the lead bytes:
  // SingleByte exactly when lead_bytes() is null, else DoubleByte. The rule
  // loop, which chooses once per parse, calls this.
  template <typename Chars>
  void NextChunkOf(const Chars& chars);

  ScanState state() const { return state_; }
  void set_state(ScanState state) { state_ = state; }

  // The text of the last chunk; valid until the next NextChunk or Reset.
  std::string_view chunk() const { return chunk_.view(); }
  bool chunk_empty() const { return chunk_.empty(); }

  // When the chunk differs from a stretch of the input only by the control
  // bytes left out of it, sets `stretch` to that stretch (control bytes
  // included) and returns true; the caller then drops control bytes itself
  // and spares the copy. False otherwise; chunk() always works.
  bool ChunkAsStretch(std::string_view& stretch) const { return chunk_.AsStretch(stretch); }

  // Bytes not yet read, for tests.
  size_t remaining() const { return static_cast<size_t>(end_ - cursor_); }

  // Tells `reporter` (null: nobody) of the pieces dropped between rules, and
  // keeps where each byte of a copied chunk came from, for SourceOf.
  void set_reporter(LeftOutReporter* reporter) {
    reporter_ = reporter;
    chunk_.set_keep_sources(reporter != nullptr);
  }
  // The byte of the input that `at` stands for: `at` itself when it is in
  // the input, else the source of that byte of the current chunk's copy
  // (which needs a reporter set). One past the end of either maps to one past
  // the end of what it came from.
  const char* SourceOf(const char* at) const {
    return at >= begin_ && at <= end_ ? at : chunk_.SourceOf(at);
  }
  // The next byte to read.
  const char* cursor() const { return cursor_; }

 private:
  // The chunk text. While the collected bytes are one stretch of the input
  // apart from control bytes among them, only the stretch is kept, and the
  // text without the control bytes is made on request. Once anything else
  // (a comment, a marker) lies between two pieces, the pieces are copied
  // into a reused buffer, without their control bytes.
  class ChunkText {
   public:
    void Clear() {
      begin_ = nullptr;
      end_ = nullptr;
      copied_ = false;
      copied_stretch_ = false;
      buffer_.clear();
      sources_.clear();
    }
    void set_keep_sources(bool keep) { keep_sources_ = keep; }
    void set_lead_bytes(const LeadBytes* lead) { lead_ = lead; }
    const char* SourceOf(const char* at) const;
    // Where the chunk's first byte was in the input; null when empty.
    const char* start() const { return begin_; }
    // Bytes of the input, control bytes included.
    void Append(const char* from, size_t length) {
      // Most chunks are one run of the input, appended once.
      if (begin_ == nullptr && !copied_ && length != 0) {
        begin_ = from;
        end_ = from + length;
        return;
      }
      AppendMore(from, length);
    }
    std::string_view view() const;
    // True when nothing but control bytes was collected.
    bool empty() const {
      // Most chunks start with a byte that is no control byte.
      if (!copied_ && begin_ != end_ && !IsControl(static_cast<unsigned char>(*begin_))) {
        return false;
      }
      return OnlyControls();
    }
    bool AsStretch(std::string_view& stretch) const {
      if (copied_) return false;
      stretch = std::string_view(begin_, static_cast<size_t>(end_ - begin_));
      return true;
    }

   private:
    // Append for all but a chunk's first run.
    void AppendMore(const char* from, size_t length);
    bool OnlyControls() const;
    // The bytes, less the control bytes that are characters of their own;
    // the piece begins and ends at characters.
    void AppendWithoutControls(const char* from, size_t length) const;
    KZCSS_OUT_OF_LINE void AppendWithoutControlsKeepingPairs(const char* from, size_t length) const;
    // The stretch without its control bytes, into buffer_.
    void CopyStretch() const;

    const char* begin_ = nullptr;
    const char* end_ = nullptr;
    bool copied_ = false;                  // buffer_ holds the text; the stretch is unused
    mutable bool copied_stretch_ = false;  // buffer_ holds the stretch's text
    mutable std::string buffer_;
    // With keep_sources_, the input byte of each byte of buffer_.
    bool keep_sources_ = false;
    mutable std::vector<const char*> sources_;
    const LeadBytes* lead_ = nullptr;
  };

  bool Start(std::string_view text);
  // The chunk and `tail` (the byte that ends it), as stray text.
  void ReportStray(const char* tail);
  // The chunk, as an at-rule's prelude.
  void ReportAtRule();

  // The steps below work over the characters `Chars` (model/characters.h):
  // over SingleByte every test of a pair folds away.
  template <typename Chars>
  void SkipCommentsOf(const Chars& chars) {
    // Only "/", "<" and "-" can start what it removes.
    if (cursor_ < end_ && (*cursor_ == '/' || *cursor_ == '<' || *cursor_ == '-')) {
      SkipCommentsAndMarkers(chars);
    }
  }
  template <typename Chars>
  void SkipCommentsAndMarkers(const Chars& chars);
  // True when the "/", "<" or "-" at `at`, a character of its own, starts
  // no comment and no marker, so that it is an ordinary byte of the chunk;
  // false for other bytes.
  bool MarkerByteIsInert(const char* at) const;
  // The first byte at or after `from` (where a character begins) at which
  // a collector has to act: one of the stops, or the start of a comment or
  // marker that SkipComments would remove; the end when there is none.
  // Control bytes do not stop the run: the chunk text drops them. Neither
  // does the second byte of a pair.
  template <typename Chars, char... Stops>
  const char* SkipOrdinary(const char* from, const Chars& chars) const;
  // Where SkipOrdinary stops among the marked bytes of the window at `at`
  // (bit i marks at[i]), for a run that started at `from`; null when none
  // of them stops it.
  template <typename Chars, char... Stops>
  const char* FirstStopAmong(const char* from, const char* at, uint32_t marked,
                             const Chars& chars) const;
  // Takes the character at the cursor into the chunk as it is, and steps
  // past it; a control byte of its own is left out.
  template <typename Chars>
  void TakeCharacter(const Chars& chars) {
    if constexpr (Chars::kPairs) {
      if (chars.IsLead(static_cast<unsigned char>(*cursor_)) && end_ - cursor_ >= 2) {
        chunk_.Append(cursor_, 2);
        cursor_ += 2;
        return;
      }
    }
    if (!IsControl(static_cast<unsigned char>(*cursor_))) chunk_.Append(cursor_, 1);
    ++cursor_;
  }
  // Returns true when the chunk is finished.
  template <typename Chars>
  bool CollectSelector(const Chars& chars);
  template <typename Chars>
  bool CollectBlock(const Chars& chars);
  template <typename Chars>
  bool CollectAtRuleBlock(const Chars& chars);

  const char* begin_ = nullptr;
  const char* cursor_ = nullptr;
  const char* end_ = nullptr;
  ScanState state_ = ScanState::ExpectSelector;
  ChunkText chunk_;
  LeftOutReporter* reporter_ = nullptr;
  const LeadBytes* lead_ = nullptr;
};

}  // namespace kzcss
