// The table from lower-case colour names to "#rrggbb" texts: the 147 fixed
// colour keywords and the 26 system colour names, whose texts are taken from
// a platform's system colours when the table is built.
//
// The library builds one table from the current platform while it loads
// (LookupColorName in colors.h reads it); tests may build their own from a
// platform double.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/platform.h"

namespace kzcss {

class ColorNameTable {
 public:
  static constexpr size_t kFixedCount = 147;
  static constexpr size_t kSystemCount = 26;
  static constexpr size_t kSize = kFixedCount + kSystemCount;

  // Reads every system colour from `platform` once.
  explicit ColorNameTable(Platform& platform);

  // The colour text for an exact (lower-case) name, or null. Binary search;
  // allocates nothing.
  const char* Find(std::string_view lowerName) const;

  size_t size() const { return entries_.size(); }
  // Entry `i` in name order; for listing the table.
  std::string_view NameAt(size_t i) const { return entries_[i].name; }
  const char* TextAt(size_t i) const { return entries_[i].text; }

 private:
  struct Entry {
    std::string_view name;
    char text[8];  // "#rrggbb" and its terminator
  };
  std::array<Entry, kSize> entries_{};
};

// The table built from the current platform when the library was loaded.
const ColorNameTable& LoadedColorNames();

}  // namespace kzcss
