#include "model/short_loads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kzcss {
namespace {

// Every length across the branches of CopyShort (bytes, four-byte pairs,
// eight-byte pairs, memcpy), from a source allocated to exactly its length
// (so that the sanitizer build reports any read past it) into a target
// with guard bytes on both sides.
TEST(CopyShortTest, CopiesExactlyTheBytesAtEveryLength) {
  for (size_t count = 0; count <= 40; ++count) {
    std::unique_ptr<char[]> source(new char[count == 0 ? 1 : count]);
    for (size_t i = 0; i < count; ++i) source[i] = static_cast<char>('a' + i % 26 + (i & 1) * 0x80);
    std::string target(count + 16, '#');
    CopyShort(&target[8], source.get(), count);
    EXPECT_EQ(target.substr(0, 8), std::string(8, '#')) << count;
    EXPECT_EQ(target.substr(8, count), std::string(source.get(), count)) << count;
    EXPECT_EQ(target.substr(8 + count), std::string(8, '#')) << count;
  }
}

}  // namespace
}  // namespace kzcss
