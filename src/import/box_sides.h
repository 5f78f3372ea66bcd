// The border and padding of a name, side by side, read from its declaration
// list in document order so that later single-side settings win.
#pragma once

#include <array>
#include <cstdint>

#include "import/record_context.h"

namespace kzcss {

// Sides in the order left, top, right, bottom.
enum BoxSide { kSideLeft = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3 };

struct BorderSides {
  // Twips per side; below 0 when never given, 0 when given without a visible
  // line (no width or no style).
  std::array<int32_t, 4> width{{-1, -1, -1, -1}};
  // The smallest width of the bordered sides; 0 when no side is bordered.
  int32_t frameWidth = 0;
  // frameFlags: bordered sides, plus the single or double line bit when
  // anything was found.
  uint16_t frameBits = 0;
  bool found = false;
};

BorderSides ReadBorderSides(const RecordContext& record);

// Twips of padding per side; -1 when never given or not an absolute length.
std::array<int32_t, 4> ReadPaddingSides(const RecordContext& record);

}  // namespace kzcss
