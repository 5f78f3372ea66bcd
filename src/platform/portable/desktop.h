// Screen and desktop values of the portable build: a fixed resolution and a
// fixed set of system colours, so every machine converts alike.
//
// Promises: 96 pixels per logical inch; the system colours 0 to 24 as fixed
// 0x00BBGGRR values (those of a default Windows desktop), and 0 for any other
// index, as Windows answers an unknown index.
#pragma once

#include <cstdint>

namespace kzcss {
namespace portable {

constexpr int kScreenPixelsPerInch = 96;
constexpr int kSystemColorCount = 25;

uint32_t FixedSystemColor(int index);

}  // namespace portable
}  // namespace kzcss
