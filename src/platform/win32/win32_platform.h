// The Platform of the Windows build: each service forwards to the kernel,
// user or graphics function that a Windows host itself would use, so blocks,
// files and cursors are the host's own kind of object.
//
// Promises: no member faults on a bad handle or address (the kernel refuses
// invalid global handles; the probes only query the address space).
// The caller must ensure: file handles are the host's HANDLE values.
#pragma once

#include "platform/platform.h"

namespace kzcss {

class Win32Platform final : public Platform {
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
};

}  // namespace kzcss
