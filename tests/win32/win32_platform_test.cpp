// The Win32 platform layer against the real kernel, user and graphics
// services: blocks the host can use, file output on a real HANDLE, the ANSI
// code page, probes that tell usable memory from the rest without faulting,
// and the cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "win32/host_memory.h"

namespace kzcss {
namespace {

using win32test::PageBeforeHole;
using win32test::ProtectedPage;
using win32test::TempFile;

Platform& P() { return SystemPlatform(); }

// Follows one block through allocation, locking, growth and release, comparing the platform layer
// with direct kernel calls on the same handle.
TEST(Win32GlobalMemory, BlocksAreTheKernelsAndGrowZeroFilled) {
  GlobalHandle block = P().GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 10);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(P().GlobalSize(block), ::GlobalSize(static_cast<HGLOBAL>(block)));
  // At least 10, since the kernel may round a block's size up.
  EXPECT_GE(P().GlobalSize(block), 10u);
  auto* bytes = static_cast<uint8_t*>(P().GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], 0) << i;
  // Marks the old bytes so that the check after the resize can tell kept content from new zeros.
  std::memset(bytes, 'x', 10);
  // False is the good outcome here: as in Win32, it means that the lock count has dropped to zero.
  EXPECT_FALSE(P().GlobalUnlock(block));

  // The resize may return a different handle, so only `grown` is used from here on.
  GlobalHandle grown = P().GlobalReAlloc(block, 5000, kGlobalMoveable | kGlobalZeroInit);
  ASSERT_NE(grown, nullptr);
  bytes = static_cast<uint8_t*>(P().GlobalLock(grown));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 10), "xxxxxxxxxx");
  // ASSERT stops at the first nonzero byte instead of reporting up to 4990 of them.
  for (int i = 10; i < 5000; ++i) ASSERT_EQ(bytes[i], 0) << i;
  // Locks are counted: a second lock needs a second unlock.
  EXPECT_NE(P().GlobalLock(grown), nullptr);
  EXPECT_TRUE(P().GlobalUnlock(grown));
  EXPECT_FALSE(P().GlobalUnlock(grown));
  // The host frees it with the kernel's own function.
  EXPECT_EQ(::GlobalFree(static_cast<HGLOBAL>(grown)), nullptr);
}

TEST(Win32GlobalMemory, NullHandlesAreRefused) {
  EXPECT_EQ(P().GlobalLock(nullptr), nullptr);
  EXPECT_FALSE(P().GlobalUnlock(nullptr));
  EXPECT_EQ(P().GlobalSize(nullptr), 0u);
  EXPECT_EQ(P().GlobalReAlloc(nullptr, 10, kGlobalMoveable), nullptr);
  // Null is also what GlobalFree returns on success, so a null handle counts as nothing to free.
  EXPECT_EQ(P().GlobalFree(nullptr), nullptr);
}

TEST(Win32GlobalMemory, AFailedResizeKeepsTheBlock) {
  GlobalHandle block = P().GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, 4);
  ASSERT_NE(block, nullptr);
  // Four bytes: the three letters and the terminator that EXPECT_STREQ needs later.
  std::memcpy(P().GlobalLock(block), "abc", 4);
  P().GlobalUnlock(block);
  // More than a 32-bit process can have.
  EXPECT_EQ(P().GlobalReAlloc(block, size_t{0xFFFFFF00u}, kGlobalMoveable), nullptr);
  // A failed resize leaves the old handle valid and still owned by the caller, which is why it is
  // locked and freed below.
  EXPECT_STREQ(static_cast<const char*>(P().GlobalLock(block)), "abc");
  P().GlobalUnlock(block);
  EXPECT_EQ(P().GlobalFree(block), nullptr);
}

TEST(Win32FileOutput, WritesAtThePositionAndTruncatesThere) {
  TempFile file;
  ASSERT_TRUE(file.ok());
  file.Write("0123456789");
  file.Seek(3);
  const FileHandle handle = reinterpret_cast<FileHandle>(file.handle());
  // Cutting at position 3 leaves "012" and does not move the position, so the next write continues
  // there and gives "012abc".
  ASSERT_TRUE(P().TruncateFile(handle));
  uint32_t written = 0;
  ASSERT_TRUE(P().WriteFile(handle, "abc", 3, &written));
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(file.Contents(), "012abc");
}

TEST(Win32FileOutput, AnInvalidHandleFails) {
  // Starts at a nonzero value to show that a failed write sets the count to 0.
  uint32_t written = 99;
  EXPECT_FALSE(P().WriteFile(kInvalidFile, "abc", 3, &written));
  EXPECT_EQ(written, 0u);
  EXPECT_FALSE(P().TruncateFile(kInvalidFile));
}

TEST(Win32CodePage, IsWindows1252InBothDirections) {
  // The expected bytes below hold only for this code page, so the test stops on a system set up
  // otherwise.
  ASSERT_EQ(::GetACP(), 1252u) << "the tests expect a Western code page";
  struct Case {
    char16_t unit;
    unsigned char byte;
  };
  // Includes characters whose byte differs from the low half of the unit: U+20AC maps to 0x80 and
  // U+0160 to 0x8A, so plain truncation (0xAC, 0x60) would fail.
  const Case cases[] = {{u'A', 'A'},       {u'\u00E9', 0xE9}, {u'\u20AC', 0x80},
                        {u'\u0160', 0x8A}, {u'\u0178', 0x9F}, {u'\u00FF', 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    char byte = 0;
    EXPECT_EQ(P().WideToAnsi(&c.unit, 1, &byte, 1), 1);
    // Where char is signed, 0xE9 would otherwise compare as -23.
    EXPECT_EQ(static_cast<unsigned char>(byte), c.byte);
    char16_t unit = 0;
    const char in = static_cast<char>(c.byte);
    EXPECT_EQ(P().AnsiToWide(&in, 1, &unit, 1), 1);
    EXPECT_EQ(unit, c.unit);
  }
}

TEST(Win32CodePage, UnmappableCharactersBecomeQuestionMarks) {
  // Look-alikes too: no best-fit "#", "A" or "/" for them.
  const char16_t text[] = u"a\u4E00b\uFF03c\u0100d\u2215";
  char out[16] = {};
  // Four letters and four unmappable characters give one byte each, 8 in all. The terminator is
  // not converted; the zeroed buffer ends the string.
  EXPECT_EQ(P().WideToAnsi(text, 8, out, sizeof out), 8);
  EXPECT_STREQ(out, "a?b?c?d?");
}

TEST(Win32CodePage, SizeQueriesAndSmallDestinations) {
  const char16_t wide[] = u"abcdef";
  char narrow[3];
  EXPECT_EQ(P().WideToAnsi(wide, 6, nullptr, 0), 6);
  // A destination size of 0 makes the call a size query even when the pointer is not null.
  EXPECT_EQ(P().WideToAnsi(wide, 6, narrow, 0), 6);
  // Six characters do not fit in three bytes, and the result is 0 rather than a partial count.
  EXPECT_EQ(P().WideToAnsi(wide, 6, narrow, 3), 0);
  char16_t units[3];
  EXPECT_EQ(P().AnsiToWide("abcdef", 6, nullptr, 0), 6);
  EXPECT_EQ(P().AnsiToWide("abcdef", 6, units, 0), 6);
  EXPECT_EQ(P().AnsiToWide("abcdef", 6, units, 3), 0);
}

TEST(Win32CodePage, Windows1252HasNoLeadBytes) { EXPECT_TRUE(P().AnsiLeadBytes().empty()); }

TEST(Win32PointerProbes, TellUsableMemoryFromTheRest) {
  ProtectedPage noAccess(PAGE_NOACCESS, 0);
  ProtectedPage readOnly(PAGE_READONLY, 'r');
  // PAGE_GUARD works once: the first access raises an exception and removes the guard.
  ProtectedPage guarded(PAGE_READWRITE | PAGE_GUARD, 0);
  ASSERT_NE(noAccess.address(), nullptr);
  ASSERT_NE(readOnly.address(), nullptr);
  ASSERT_NE(guarded.address(), nullptr);
  uint8_t local[16] = {};

  EXPECT_FALSE(P().CanRead(nullptr, 4));
  EXPECT_FALSE(P().CanWrite(nullptr, 4));
  EXPECT_TRUE(P().CanRead(local, sizeof local));
  EXPECT_TRUE(P().CanWrite(local, sizeof local));
  EXPECT_FALSE(P().CanRead(noAccess.address(), 1));
  EXPECT_FALSE(P().CanWrite(noAccess.address(), 1));
  EXPECT_TRUE(P().CanRead(readOnly.address(), readOnly.size()));
  EXPECT_FALSE(P().CanWrite(readOnly.address(), 1));
  // A guard page is not touched, so it keeps its guard.
  EXPECT_FALSE(P().CanRead(guarded.address(), 1));
  // Had the first probe touched the page, the guard would be gone and this second call would
  // return true.
  EXPECT_FALSE(P().CanRead(guarded.address(), 1));
  // A range that wraps around the top of the address space.
  EXPECT_FALSE(P().CanRead(local, ~size_t{0}));
}

TEST(Win32PointerProbes, RangesEndExactlyAtTheHole) {
  PageBeforeHole page('s');
  ASSERT_NE(page.address(), nullptr);
  EXPECT_TRUE(P().CanRead(page.address(), page.size()));
  // The last four bytes end exactly at the hole and are usable. The two ranges below each reach
  // one byte into it and must fail.
  EXPECT_TRUE(P().CanWrite(page.end() - 4, 4));
  EXPECT_FALSE(P().CanRead(page.end() - 4, 5));
  EXPECT_FALSE(P().CanWrite(page.end() - 1, 2));
}

TEST(Win32PointerProbes, StringsNeedTheirTerminatorInReadableMemory) {
  PageBeforeHole page('s');
  ASSERT_NE(page.address(), nullptr);
  const char* text = reinterpret_cast<const char*>(page.address());
  // The page holds only 's', so the search for a terminator runs into the hole and must fail
  // without faulting.
  EXPECT_FALSE(P().CanReadString(text));
  EXPECT_FALSE(P().CanReadString(nullptr));
  // Puts the terminator in the last usable byte, so the scan must succeed without looking any
  // further.
  page.end()[-1] = '\0';
  EXPECT_TRUE(P().CanReadString(text));
  // Starts on the terminator itself: an empty string in the last readable byte.
  EXPECT_TRUE(P().CanReadString(reinterpret_cast<const char*>(page.end() - 1)));
  EXPECT_TRUE(P().CanReadString(""));
}

TEST(Win32PointerProbes, StringsRunOnIntoTheNextReadableRegion) {
  // Two committed pages with different protections are two regions; a
  // string that starts in the first and ends in the second is readable.
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  const size_t pageSize = info.dwPageSize;
  auto* base = static_cast<uint8_t*>(
      ::VirtualAlloc(nullptr, 3 * pageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(base, nullptr);
  std::memset(base, 'x', 3 * pageSize);
  // Written before the protection changes, since the second page becomes read-only. The layout is
  // then a writable page, a read-only page with the terminator at its offset 10, and a page
  // without access.
  base[pageSize + 10] = '\0';
  DWORD old = 0;
  ASSERT_TRUE(::VirtualProtect(base + pageSize, pageSize, PAGE_READONLY, &old));
  ASSERT_TRUE(::VirtualProtect(base + 2 * pageSize, pageSize, PAGE_NOACCESS, &old));
  EXPECT_TRUE(P().CanReadString(reinterpret_cast<const char*>(base)));
  EXPECT_TRUE(P().CanRead(base, 2 * pageSize));
  // One byte more than the first page, so the range ends in the read-only one.
  EXPECT_FALSE(P().CanWrite(base, pageSize + 1));
  // Starts just after the terminator, so only 'x' bytes follow up to the page without access.
  EXPECT_FALSE(P().CanReadString(reinterpret_cast<const char*>(base + pageSize + 11)));
  ::VirtualFree(base, 0, MEM_RELEASE);
}

TEST(Win32Cursor, SetReturnsThePreviousCursorAndGetObservesIt) {
  HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  CursorHandle wait = P().LoadWaitCursor();
  ASSERT_NE(wait, nullptr);
  // System cursors are shared, so loading the same one twice gives the same handle; they need no
  // cleanup.
  EXPECT_EQ(wait, ::LoadCursorA(nullptr, IDC_WAIT));
  EXPECT_NE(wait, static_cast<CursorHandle>(arrow));
  ::SetCursor(arrow);
  // The arrow was set directly through Win32 just before, so the previous cursor is known.
  EXPECT_EQ(P().SetCursor(wait), static_cast<CursorHandle>(arrow));
  EXPECT_EQ(P().GetCursor(), wait);
  EXPECT_EQ(P().SetCursor(arrow), wait);
  EXPECT_EQ(::GetCursor(), arrow);
}

TEST(Win32Screen, ReportsAPlausibleResolution) {
  const int dpi = P().ScreenPixelsPerInchX();
  // The value depends on the display settings of the machine, so only a wide range can be checked.
  EXPECT_GE(dpi, 72);
  EXPECT_LE(dpi, 960);
}

}  // namespace
}  // namespace kzcss
