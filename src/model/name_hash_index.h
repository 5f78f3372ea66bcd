// An exact-match index over a fixed table of names whose row i carries the
// id i + 1. The slots are filled once, when the index is built; a lookup
// hashes the key, then compares lengths and bytes of the few names in its
// probe run, and allocates nothing.
//
// The caller must keep the name table alive for the life of the index and
// must not list a name twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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
  explicit NameHashIndex(const char* const (&names)[N]) {
    for (size_t row = 0; row < N; ++row) {
      const std::string_view name(names[row]);
      size_t slot = Hash(name) & (kSlots - 1);
      while (slots_[slot].id != 0) slot = (slot + 1) & (kSlots - 1);
      slots_[slot] = Slot{name.data(), static_cast<uint16_t>(name.size()),
                          static_cast<uint16_t>(row + 1)};
    }
  }

  // The id (row + 1) of the row equal to `name` byte for byte, or 0.
  int Find(std::string_view name) const {
    for (size_t slot = Hash(name) & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
      const Slot& s = slots_[slot];
      if (s.id == 0) return 0;
      if (s.length == name.size() && std::memcmp(s.name, name.data(), s.length) == 0)
        return s.id;
    }
  }

 private:
  struct Slot {
    const char* name = nullptr;
    uint16_t length = 0;
    uint16_t id = 0;  // 0 marks an empty slot
  };

  // The names are short: their first and last eight bytes (or all of a
  // shorter one) and the length, mixed with two multiplications that do not
  // wait on each other.
  static size_t Hash(std::string_view name) {
    const size_t n = name.size();
    uint64_t head = 0;
    uint64_t tail = 0;
    if (n >= 8) {
      std::memcpy(&head, name.data(), 8);
      std::memcpy(&tail, name.data() + n - 8, 8);
    } else {
      for (size_t i = 0; i < n; ++i)
        head |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    }
    uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
    h ^= h >> 29;
    return static_cast<size_t>(h ^ (h >> 32));
  }

  std::array<Slot, kSlots> slots_{};
};

}  // namespace kzcss
