// The wait cursor per thread, and the fixed screen and desktop values.
#include <gtest/gtest.h>

#include <thread>

#include "platform/portable/portable_platform.h"

namespace kzcss {
namespace {

// Checks the current cursor and the fixed desktop values. SetCursor returns the cursor it
// replaces, so a caller can show the wait cursor and later put back what was there, and a change
// on one thread does not show on another. The resolution and the system colours are compared with
// constants, and colour indices outside the table give 0.
TEST(CursorTest, SetReturnsThePreviousAndGetObservesIt) {
  Platform& p = SystemPlatform();
  CursorHandle wait = p.LoadWaitCursor();
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(p.LoadWaitCursor(), wait);
  CursorHandle original = p.GetCursor();
  EXPECT_NE(original, wait);
  EXPECT_EQ(p.SetCursor(wait), original);
  EXPECT_EQ(p.GetCursor(), wait);
  // Null is accepted as a cursor and comes back as the previous one two calls later, so a null
  // return does not signal failure.
  EXPECT_EQ(p.SetCursor(nullptr), wait);
  EXPECT_EQ(p.GetCursor(), nullptr);
  EXPECT_EQ(p.SetCursor(original), nullptr);
  EXPECT_EQ(p.GetCursor(), original);
}

TEST(CursorTest, EachThreadHasItsOwnCursor) {
  Platform& p = SystemPlatform();
  CursorHandle mine = p.GetCursor();
  CursorHandle wait = p.LoadWaitCursor();
  CursorHandle other_initial = nullptr;
  CursorHandle other_after = nullptr;
  std::thread other([&] {
    other_initial = p.GetCursor();
    p.SetCursor(wait);
    other_after = p.GetCursor();
  });
  // The join must come before the checks: it makes the other thread's writes to the captured
  // variables visible here.
  other.join();
  EXPECT_EQ(other_initial, mine);  // every thread starts with the same arrow
  EXPECT_EQ(other_after, wait);
  EXPECT_EQ(p.GetCursor(), mine);  // untouched by the other thread
}

TEST(DesktopTest, ScreenResolution) { EXPECT_EQ(SystemPlatform().ScreenPixelsPerInchX(), 96); }

TEST(DesktopTest, SystemColours) {
  struct Rgb {
    int r, g, b;
  };
  const Rgb expected[] = {
      {200, 200, 200}, {0, 0, 0},       {153, 180, 209}, {191, 205, 219}, {240, 240, 240},
      {255, 255, 255}, {100, 100, 100}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
      {180, 180, 180}, {244, 247, 252}, {171, 171, 171}, {0, 120, 215},   {255, 255, 255},
      {240, 240, 240}, {160, 160, 160}, {109, 109, 109}, {0, 0, 0},       {0, 0, 0},
      {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0},       {255, 255, 225},
  };
  Platform& p = SystemPlatform();
  for (int i = 0; i < 25; ++i) {
    // Shifts bind tighter than the bitwise or, so red lands in the low byte: {0, 120, 215} gives
    // 0x78 << 8 | 0xD7 << 16, which is 0x00D77800.
    uint32_t want = static_cast<uint32_t>(expected[i].r | expected[i].g << 8 | expected[i].b << 16);
    EXPECT_EQ(p.SystemColor(i), want) << "index " << i;
  }
  EXPECT_EQ(p.SystemColor(13), 0x00D77800u);  // byte order 0x00BBGGRR
  EXPECT_EQ(p.SystemColor(-1), 0u);
  EXPECT_EQ(p.SystemColor(25), 0u);
}

}  // namespace
}  // namespace kzcss
