// Sixteen bytes at a time: masks with one bit per byte of the sixteen at a
// position, lowest bit first, for the byte classes of the hot loops of the
// reader; every bit is exact.
//
// The caller must ensure that sixteen bytes can be read at the position.
// Without SSE2 the masks are made a byte at a time, which is slower but the
// same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/text.h"

namespace kzcss {

constexpr uint32_t kAllSixteen = 0xFFFF;

#if defined(__SSE2__)
namespace blocks16 {

inline __m128i Load(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
inline __m128i Equal(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }
// Bytes in [low, high] for low, high in 0..127 (bytes 128..255 compare as
// negative, so they never fall inside).
inline __m128i Within(__m128i bytes, char low, char high) {
  return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(low - 1))),
                       _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(high + 1)), bytes));
}
inline __m128i LettersAndDigits(__m128i bytes) {
  // OR-ing 0x20 turns capitals into small letters and maps no other byte
  // into "a".."z".
  return _mm_or_si128(Within(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z'),
                      Within(bytes, '0', '9'));
}
inline uint32_t Mask(__m128i hits) { return static_cast<uint32_t>(_mm_movemask_epi8(hits)); }

}  // namespace blocks16

// The bytes equal to any of `chars`.
template <typename... Chars>
inline uint32_t AnyByteMask16(const char* at, Chars... chars) {
  const __m128i bytes = blocks16::Load(at);
  __m128i hits = _mm_setzero_si128();
  ((hits = _mm_or_si128(hits, blocks16::Equal(bytes, chars))), ...);
  return blocks16::Mask(hits);
}

// Letters, digits, "-" and "*": the bytes that a property name keeps.
inline uint32_t NameByteMask16(const char* at) {
  using namespace blocks16;
  const __m128i bytes = Load(at);
  return Mask(
      _mm_or_si128(LettersAndDigits(bytes), _mm_or_si128(Equal(bytes, '-'), Equal(bytes, '*'))));
}

// White space: bytes 9..13 and the space.
inline uint32_t SpaceByteMask16(const char* at) {
  using namespace blocks16;
  const __m128i bytes = Load(at);
  return Mask(_mm_or_si128(Within(bytes, 9, 13), Equal(bytes, ' ')));
}

// Letters, digits, space, - # . ( ) , " ' % / and the bytes 128..255: the
// bytes that a value keeps as they are.
inline uint32_t PlainValueByteMask16(const char* at) {
  using namespace blocks16;
  const __m128i bytes = Load(at);
  // Every byte from the space to "/" but ! $ & * +.
  const __m128i punctuation = _mm_andnot_si128(
      _mm_or_si128(
          _mm_or_si128(Equal(bytes, '!'), Equal(bytes, '$')),
          _mm_or_si128(Equal(bytes, '&'), _mm_or_si128(Equal(bytes, '*'), Equal(bytes, '+')))),
      Within(bytes, ' ', '/'));
  // The movemask takes each byte's top bit, which marks 128..255.
  return Mask(_mm_or_si128(_mm_or_si128(LettersAndDigits(bytes), punctuation), bytes));
}

#else

namespace blocks16 {
template <typename Test>
uint32_t MaskOf(const char* at, Test test) {
  uint32_t mask = 0;
  for (int i = 0; i < 16; ++i) {
    if (test(static_cast<unsigned char>(at[i]))) mask |= 1u << i;
  }
  return mask;
}
}  // namespace blocks16

template <typename... Chars>
inline uint32_t AnyByteMask16(const char* at, Chars... chars) {
  return blocks16::MaskOf(
      at, [=](unsigned char b) { return ((b == static_cast<unsigned char>(chars)) || ...); });
}
inline uint32_t NameByteMask16(const char* at) {
  return blocks16::MaskOf(at, [](unsigned char b) { return IsAlnum(b) || b == '-' || b == '*'; });
}
inline uint32_t SpaceByteMask16(const char* at) {
  return blocks16::MaskOf(at, [](unsigned char b) { return IsSpace(b); });
}
#endif

inline uint32_t ByteMask16(const char* at, char c) { return AnyByteMask16(at, c); }

// The position of the lowest set bit of a non-zero mask.
inline int LowestBit(uint32_t mask) {
#if defined(__GNUC__)
  return __builtin_ctz(mask);
#else
  int bit = 0;
  while ((mask & 1u) == 0) {
    mask >>= 1;
    ++bit;
  }
  return bit;
#endif
}

// The end of the run of bytes of one class that starts at `at` in `text`:
// the first position whose byte is not in the class, or the size. `mask16`
// gives the class of sixteen bytes, `in_class` of one. Texts of sixteen
// bytes or more are read sixteen bytes a step to their very end (the last
// step reads the final sixteen bytes and ignores those already seen), so
// nothing past the text is read.
template <typename Mask16, typename InClass>
size_t ClassRunEnd(std::string_view text, size_t at, Mask16 mask16, InClass in_class) {
  const size_t n = text.size();
  if (n < 16) {
    while (at < n && in_class(static_cast<unsigned char>(text[at]))) ++at;
    return at;
  }
  for (; n - at >= 16; at += 16) {
    const uint32_t others = ~mask16(text.data() + at) & kAllSixteen;
    if (others != 0) return at + LowestBit(others);
  }
  if (at >= n) return n;
  const size_t seen = at - (n - 16);
  const uint32_t others = (~mask16(text.data() + n - 16) & kAllSixteen) >> seen;
  return others != 0 ? at + LowestBit(others) : n;
}

}  // namespace kzcss
