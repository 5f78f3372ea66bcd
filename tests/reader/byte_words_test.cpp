#include "reader/byte_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace kzcss {
namespace {

// FindByte against memchr: the sought byte at every position of texts of
// every length up to past three words, among neighbours that a word test
// could mistake for it (the byte with its high bit flipped, one above and
// below, NUL and 0xFF). Each text is allocated to exactly its length, so the
// sanitizer build reports a read past it.
TEST(FindByteTest, FindsTheFirstMatchAsMemchrDoes) {
  const char sought = ',';
  const char neighbours[] = {static_cast<char>(',' ^ 0x80), ',' + 1, ',' - 1, '\0',
                             static_cast<char>(0xFF)};
  for (size_t length = 0; length <= 26; ++length) {
    for (size_t at = 0; at <= length; ++at) {  // at == length: no match
      std::unique_ptr<char[]> text(new char[length == 0 ? 1 : length]);
      for (size_t i = 0; i < length; ++i) text[i] = neighbours[(i + at) % sizeof neighbours];
      if (at < length) text[at] = sought;
      // A second match later must not be taken.
      if (at + 3 < length) text[at + 3] = sought;
      const char* end = text.get() + length;
      const void* expected = std::memchr(text.get(), sought, length);
      const char* found = FindByte(text.get(), end, sought);
      EXPECT_EQ(found, expected == nullptr ? end : static_cast<const char*>(expected))
          << "length " << length << " at " << at;
    }
  }
}

// FindByteBelowOrDelete against a byte loop, for the bounds the reader uses:
// a matching byte (one below the bound, NUL, DEL) at every position of texts
// of every length up to past three words, among bytes just outside the test
// (the bound itself, 126, 128, 0xFF). Exactly allocated, as above.
TEST(FindByteBelowOrDeleteTest, FindsTheFirstMatchAsAByteLoopDoes) {
  const auto byte_loop = [](const char* from, const char* end, unsigned char bound) {
    while (from < end && static_cast<unsigned char>(*from) >= bound && *from != '\x7F') ++from;
    return from;
  };
  for (const unsigned char bound : {32, 33}) {
    const char matches[] = {static_cast<char>(bound - 1), '\0', '\x7F'};
    const char others[] = {static_cast<char>(bound), '\x7E', static_cast<char>(0x80),
                           static_cast<char>(0xFF), 'a'};
    for (const char match : matches) {
      for (size_t length = 0; length <= 26; ++length) {
        for (size_t at = 0; at <= length; ++at) {  // at == length: no match
          std::unique_ptr<char[]> text(new char[length == 0 ? 1 : length]);
          for (size_t i = 0; i < length; ++i) text[i] = others[(i + at) % sizeof others];
          if (at < length) text[at] = match;
          if (at + 2 < length) text[at + 2] = match;  // a later match is not taken
          const char* end = text.get() + length;
          const char* expected = byte_loop(text.get(), end, bound);
          EXPECT_EQ(FindByteBelowOrDelete(text.get(), end, bound), expected)
              << "bound " << int{bound} << " match " << int{match} << " length " << length
              << " at " << at;
          // Started inside the text, the search sees only what follows.
          if (length > 0) {
            const char* from = text.get() + 1;
            const char* later = byte_loop(from, end, bound);
            EXPECT_EQ(FindByteBelowOrDelete(from, end, bound), later)
                << "from 1, bound " << int{bound} << " length " << length << " at " << at;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kzcss
