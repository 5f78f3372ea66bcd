// An exact-match index over a fixed table of short names whose row i carries
// the id i + 1. The slots are filled once, when the index is built; a lookup
// reads the key as three eight-byte words (zero beyond its end), hashes
// them, and compares words with the few names in its probe run. It
// allocates nothing and calls nothing.
//
// The caller must keep the name table alive for the life of the index, must
// not list a name twice, and lists only names of at most kMaxLength bytes
// without NUL bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/short_loads.h"
#include "platform/compiler_hints.h"

namespace kzcss {

template <size_t N>
class NameHashIndex {
  static_assert(N < 65536, "row numbers are held in 16 bits");
  // At most a quarter full, so probe runs stay short.
  static constexpr size_t kSlots = [] {
    size_t slots = 1;
    while (slots < 4 * N) slots *= 2;
    return slots;
  }();

 public:
  static constexpr size_t kMaxLength = 24;

  // Out of line, as a table is built only once, at its first use: inlined
  // into the function that holds the table, it made that function save and
  // restore six registers on every lookup.
  KZCSS_NOINLINE explicit NameHashIndex(const char* const (&names)[N]) {
    for (size_t row = 0; row < N; ++row) {
      const std::string_view name(names[row]);
      Key key;
      if (!key.Load(name, false)) continue;  // too long: never found
      size_t slot = key.Hash() & (kSlots - 1);
      while (slots_[slot].id != 0) slot = (slot + 1) & (kSlots - 1);
      slots_[slot] = Slot{key, static_cast<uint16_t>(row + 1)};
    }
  }

  // The id (row + 1) of the row equal to `name` byte for byte, or 0.
  int Find(std::string_view name) const { return Lookup(name, false); }
  // The same with the ASCII capitals of `name` read as small letters (the
  // table's names are in small letters).
  int FindIgnoringCase(std::string_view name) const { return Lookup(name, true); }

  // FindIgnoringCase for the `length` bytes at `at`, where the caller
  // ensures that kMaxLength bytes can be read (the name lies inside a larger
  // text) and that the name holds only letters, digits, "-" and "*". The
  // key is then read as whole words and masked to the name, without the
  // branches of reading its last bytes exactly; and since setting bit 5
  // changes no such byte but a capital, one OR lower-cases a word.
  int FindNameIgnoringCaseInPlace(const char* at, size_t length) const {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (length > kMaxLength) return 0;
    // Bytes [0, length) of the window at kLengthMask + kMaxLength - length
    // are 0xFF, the rest 0: the masks of all three words in three loads.
    const char* const mask = kLengthMask + kMaxLength - length;
    constexpr uint64_t kBit5 = 0x2020202020202020ull;
    Key key;
    key.length = length;
    for (size_t word = 0; word < 3; ++word) {
      key.words[word] = (LoadWord(at + 8 * word) | kBit5) & LoadWord(mask + 8 * word);
    }
    return Probe(key);
#else
    return FindIgnoringCase(std::string_view(at, length));
#endif
  }

 private:
  struct Key {
    uint64_t words[3] = {0, 0, 0};
    uint64_t length = 0;

    // False when the name is too long to be in the table.
    bool Load(std::string_view name, bool lower) {
      const size_t n = name.size();
      if (n > kMaxLength) return false;
      length = n;
      size_t word = 0;
      for (; 8 * (word + 1) <= n; ++word) {
        words[word] = LoadWord(name.data() + 8 * word);
      }
      if (8 * word < n) words[word] = LoadShort(name.data() + 8 * word, n - 8 * word);
      if (lower) {
        for (uint64_t& w : words) w = LowerAscii(w);
      }
      return true;
    }
    bool operator==(const Key& other) const {
      return length == other.length && words[0] == other.words[0] &&
             words[1] == other.words[1] && words[2] == other.words[2];
    }
    // Two multiplications that do not wait on each other, then mixed.
    size_t Hash() const {
      uint64_t h = (words[0] * 0x9E3779B97F4A7C15ull) ^
                   ((words[1] ^ words[2]) * 0xC2B2AE3D27D4EB4Full) ^ length;
      h ^= h >> 29;
      return static_cast<size_t>(h ^ (h >> 32));
    }
  };
  // kMaxLength bytes 0xFF, then kMaxLength bytes 0.
  static constexpr char kLengthMask[2 * kMaxLength] = {
      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  struct Slot {
    Key key;
    uint16_t id = 0;  // 0 marks an empty slot
  };

  // Each byte "A".."Z" of the word turned into "a".."z"; others unchanged.
  static uint64_t LowerAscii(uint64_t word) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t low7 = word & kLow7;
    const uint64_t at_least_a = low7 + 0x3F3F3F3F3F3F3F3Full;  // >= 'A'
    const uint64_t past_z = low7 + 0x2525252525252525ull;      // > 'Z'
    const uint64_t capitals = at_least_a & ~past_z & ~word & kHigh;
    return word | (capitals >> 2);
  }

  int Lookup(std::string_view name, bool lower) const {
    Key key;
    if (!key.Load(name, lower)) return 0;
    return Probe(key);
  }

  int Probe(const Key& key) const {
    for (size_t slot = key.Hash() & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
      const Slot& s = slots_[slot];
      if (s.id == 0) return 0;
      if (s.key == key) return s.id;
    }
  }

  std::array<Slot, kSlots> slots_{};
};

}  // namespace kzcss
