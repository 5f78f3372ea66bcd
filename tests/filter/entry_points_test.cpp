// The entry points linked into this program: every call, whatever its
// outcome, gives back the cursor it found; a context that cannot be created
// is an ordinary failure; a minimal valid export works without a size
// variable.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kzcss/kzcss.h"
#include "kzcss/style_list.h"
#include "platform/platform.h"
#include "support/allocation_failure.h"

namespace kzcss {
namespace {

// Runs the linked KZ_Export and KZ_Import on the system platform and compares the cursor before
// and after each call. Export input is composed as bytes by MinimalExportInput through the
// little-endian writers, then copied into a global block by ToBlock. The caller owns that block
// and the result block and frees both. The cursor is state of the platform that all tests share,
// so the fixture saves it before a test and puts it back afterwards.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Writes in place and never grows the vector, so at + 3 must already lie inside it.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Header (version 1000, one section right after it, no tables), the section
// "Doc" of the required type with an empty body, then a style table head of
// the empty size, which holds no records.
std::vector<uint8_t> MinimalExportInput() {
  const char16_t name[] = u"Doc";
  const size_t units = 3;
  const size_t section = KZ_EXPORT_HEADER_SIZE;
  const size_t table = section + KZ_SECTION_HEAD_SIZE(units);
  // The zero fill supplies each field not written below, among them the table count. The section
  // has no body bytes, so the style table starts directly after the section head.
  std::vector<uint8_t> b(table + KZ_STYLE_TABLE_HEAD_SIZE, 0);
  Put16(b, KZ_EXPORT_HEADER_VERSION, 1000);
  Put16(b, KZ_EXPORT_HEADER_SECTION_COUNT, 1);
  Put32(b, KZ_EXPORT_HEADER_SECTION_OFFSET, section);
  Put16(b, section + KZ_SECTION_NAME_UNITS, units);
  Put16(b, section + KZ_SECTION_TYPE, KZ_SECTION_REQUIRED_TYPE);
  for (size_t i = 0; i < units; ++i) Put16(b, section + KZ_SECTION_NAME + 2 * i, name[i]);
  Put32(b, section + KZ_SECTION_BODY_LENGTH(units), 0);
  Put32(b, table + KZ_STYLE_TABLE_TABLE_SIZE, KZ_STYLE_TABLE_EMPTY_SIZE);
  return b;
}

// Returns null when the allocation fails. When only the lock fails, the caller still gets the
// block, zero-filled, and has to free it.
GlobalHandle ToBlock(const std::vector<uint8_t>& bytes) {
  Platform& p = SystemPlatform();
  GlobalHandle h = p.GlobalAlloc(kGlobalMoveable | kGlobalZeroInit, bytes.size());
  if (h == nullptr) return nullptr;
  void* data = p.GlobalLock(h);
  if (data != nullptr) std::memcpy(data, bytes.data(), bytes.size());
  p.GlobalUnlock(h);
  return h;
}

// Lets callers free unconditionally: a failed call leaves the result at the null it started with.
void FreeIfBlock(KzHandle h) {
  if (h != nullptr) SystemPlatform().GlobalFree(static_cast<GlobalHandle>(h));
}

class EntryPointTest : public ::testing::Test {
 protected:
  void SetUp() override { original_ = SystemPlatform().GetCursor(); }
  void TearDown() override { SystemPlatform().SetCursor(original_); }
  CursorHandle original_ = nullptr;
};

TEST_F(EntryPointTest, EveryCallRestoresTheCursorItFound) {
  // Only its address serves as a handle value; the character itself is never read here.
  static char host_cursor;  // a cursor the host might have set
  const std::vector<uint8_t> valid = MinimalExportInput();
  std::vector<uint8_t> too_new = valid;
  Put16(too_new, KZ_EXPORT_HEADER_VERSION, KZ_MAX_VERSION + 1);

  // A plain function pointer, so the lambdas capture nothing and each one owns the handles it
  // creates.
  struct Call {
    const char* what;
    uint16_t (*run)(const std::vector<uint8_t>& input);
  };
  const Call calls[] = {
      {"export, null input",
       [](const std::vector<uint8_t>&) {
         KzHandle result = nullptr;
         return KZ_Export(nullptr, -1, &result, nullptr, nullptr);
       }},
      {"export, header of a too new version",
       [](const std::vector<uint8_t>& in) {
         GlobalHandle h = ToBlock(in);
         KzHandle result = nullptr;
         uint16_t s = KZ_Export(static_cast<KzHandle>(h), -1, &result, nullptr, nullptr);
         SystemPlatform().GlobalFree(h);
         FreeIfBlock(result);
         return s;
       }},
      {"export, valid",
       [](const std::vector<uint8_t>& in) {
         GlobalHandle h = ToBlock(in);
         KzHandle result = nullptr;
         uint32_t size = 0;
         uint16_t s = KZ_Export(static_cast<KzHandle>(h), -1, &result, nullptr, &size);
         SystemPlatform().GlobalFree(h);
         FreeIfBlock(result);
         return s;
       }},
      {"import, null text",
       [](const std::vector<uint8_t>&) {
         KzHandle result = nullptr;
         return KZ_Import(0, 0, nullptr, &result, 0, 0);
       }},
      {"import, one rule",
       [](const std::vector<uint8_t>&) {
         KzHandle result = nullptr;
         uint16_t s = KZ_Import(0, 0, "h1 { font-weight: bold }", &result, 0, 0);
         FreeIfBlock(result);
         return s;
       }},
      {"import, context cannot be allocated",
       [](const std::vector<uint8_t>&) {
         KzHandle result = nullptr;
         // The guard lives until the lambda returns, so it covers the whole import and is gone
         // before the cursor is compared.
         testing::ScopedAllocationFailure fail(1);
         return KZ_Import(0, 0, "p { color: red }", &result, 0, 0);
       }},
  };
  Platform& p = SystemPlatform();
  // Null is one of the three cursors: a host without a cursor must get exactly that back, not some
  // default.
  for (CursorHandle before :
       {original_, static_cast<CursorHandle>(&host_cursor), CursorHandle{nullptr}}) {
    for (const Call& call : calls) {
      SCOPED_TRACE(call.what);
      // Set again before each call, so one call that fails to restore the cursor cannot spoil the
      // next comparison.
      p.SetCursor(before);
      // The input is chosen by the label text: a label must contain "too new" to receive the block
      // with version KZ_MAX_VERSION + 1.
      const std::vector<uint8_t>& input =
          std::strstr(call.what, "too new") != nullptr ? too_new : valid;
      call.run(input);
      EXPECT_EQ(p.GetCursor(), before);
    }
  }
}

TEST_F(EntryPointTest, ImportWhoseContextCannotBeAllocatedFails) {
  // A non-null start value tells a result that was left alone from one that was set to null.
  const KzHandle untouched = reinterpret_cast<KzHandle>(uintptr_t{0x77});
  KzHandle result = untouched;
  uint16_t status;
  {
    // The inner scope ends the allocation failure before the expectations run, as these may
    // allocate themselves.
    testing::ScopedAllocationFailure fail(1);
    status = KZ_Import(0, 0, "p { color: red }", &result, 0, 0);
  }
  EXPECT_EQ(status, KZ_STATUS_FAILED);
  EXPECT_EQ(result, untouched);
}

TEST_F(EntryPointTest, ExportWithoutSizeVariableSucceeds) {
  GlobalHandle input = ToBlock(MinimalExportInput());
  ASSERT_NE(input, nullptr);
  KzHandle result = nullptr;
  EXPECT_EQ(KZ_Export(static_cast<KzHandle>(input), -1, &result, nullptr, nullptr), KZ_STATUS_OK);
  Platform& p = SystemPlatform();
  EXPECT_FALSE(p.GlobalUnlock(input));  // the input was unlocked again
  EXPECT_EQ(p.GlobalFree(input), nullptr);
  ASSERT_NE(result, nullptr);
  GlobalHandle text = static_cast<GlobalHandle>(result);
  size_t bytes = p.GlobalSize(text);
  // Keeps bytes - 1 below from wrapping around at size 0.
  ASSERT_GE(bytes, 1u);
  const char* data = static_cast<const char*>(p.GlobalLock(text));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data[bytes - 1], '\0');  // the text ends with one 0 byte
  p.GlobalUnlock(text);
  EXPECT_EQ(p.GlobalFree(text), nullptr);
}

}  // namespace
}  // namespace kzcss
