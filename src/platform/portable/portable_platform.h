// The Platform of builds that are not Windows: every service comes from the
// portable stand-ins in this folder. SystemPlatform() returns the one
// process-wide instance.
//
// Promises: all members are safe to call from several threads at once, and
// none uses the C++ free store, so tests that make ordinary allocations fail
// never see the platform fail because of it.
#pragma once

#include "platform/platform.h"
#include "platform/portable/global_memory_table.h"

namespace kzcss {
namespace portable {

class PortablePlatform final : public Platform {
 public:
  GlobalHandle GlobalAlloc(uint32_t flags, size_t bytes) override;
  GlobalHandle GlobalReAlloc(GlobalHandle block, size_t bytes, uint32_t flags) override;
  void* GlobalLock(GlobalHandle block) override;
  bool GlobalUnlock(GlobalHandle block) override;
  size_t GlobalSize(GlobalHandle block) override;
  GlobalHandle GlobalFree(GlobalHandle block) override;

  bool WriteFile(FileHandle file, const void* data, uint32_t bytes, uint32_t* written) override;
  bool TruncateFile(FileHandle file) override;

  int WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) override;
  int AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) override;
  LeadBytes AnsiLeadBytes() override;

  bool CanRead(const void* address, size_t bytes) override;
  bool CanWrite(const void* address, size_t bytes) override;
  bool CanReadString(const char* address) override;

  CursorHandle LoadWaitCursor() override;
  CursorHandle SetCursor(CursorHandle cursor) override;
  CursorHandle GetCursor() override;

  int ScreenPixelsPerInchX() override;
  uint32_t SystemColor(int index) override;

  // Blocks allocated and not yet freed.
  size_t LiveGlobalBlocks() { return memory_.LiveBlocks(); }

 private:
  GlobalMemoryTable memory_;
};

}  // namespace portable
}  // namespace kzcss
