// An exact-match index over a fixed table of names whose row i carries the
// id i + 1. The rows are sorted once, when the index is built; a lookup is a
// binary search that allocates nothing.
//
// The caller must keep the name table alive for the life of the index and
// must not list a name twice.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kzcss {

template <size_t N>
class SortedNameIndex {
  static_assert(N < 65536, "row numbers are held in 16 bits");

 public:
  explicit SortedNameIndex(const char* const (&names)[N]) : names_(names) {
    for (size_t i = 0; i < N; ++i) order_[i] = static_cast<uint16_t>(i);
    std::sort(order_.begin(), order_.end(), [this](uint16_t a, uint16_t b) {
      return std::string_view(names_[a]) < std::string_view(names_[b]);
    });
  }

  // The id (row + 1) of the row equal to `name` byte for byte, or 0.
  int Find(std::string_view name) const {
    auto it = std::lower_bound(
        order_.begin(), order_.end(), name,
        [this](uint16_t row, std::string_view key) {
          return std::string_view(names_[row]) < key;
        });
    if (it == order_.end() || std::string_view(names_[*it]) != name) return 0;
    return *it + 1;
  }

 private:
  const char* const (&names_)[N];
  std::array<uint16_t, N> order_{};
};

}  // namespace kzcss
