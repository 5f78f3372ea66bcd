/*
 * Provides the process-wide Platform object and implements its calls by forwarding them to the
 * portable helpers. Memory calls share one handle table, memory_, so a handle from GlobalAlloc is
 * valid only for this object's other Global calls. The remaining calls pass their arguments to
 * free functions or return fixed values.
 */
#include "platform/portable/portable_platform.h"

#include <new>

#include "platform/portable/ansi_code_page.h"
#include "platform/portable/cursor_state.h"
#include "platform/portable/desktop.h"
#include "platform/portable/file_output.h"
#include "platform/portable/pointer_probes.h"

namespace kzcss {

Platform& SystemPlatform() {
  // Function-local, so other translation units may use it while they are
  // initialised. Built in static storage rather than on the free store, and
  // never destroyed, so blocks a host still holds stay usable during static
  // destruction.
  alignas(
      portable::PortablePlatform) static unsigned char storage[sizeof(portable::PortablePlatform)];
  // The static's initialisation runs once, on the first call, even when several threads arrive
  // together; later calls only read the pointer.
  static portable::PortablePlatform* instance = new (storage) portable::PortablePlatform;
  return *instance;
}

namespace portable {

GlobalHandle PortablePlatform::GlobalAlloc(uint32_t flags, size_t bytes) {
  return memory_.Alloc(flags, bytes);
}
// On null the old block is still allocated under its old handle, so callers must keep that handle
// until the call succeeds.
GlobalHandle PortablePlatform::GlobalReAlloc(GlobalHandle block, size_t bytes, uint32_t flags) {
  return memory_.ReAlloc(block, bytes, flags);
}
void* PortablePlatform::GlobalLock(GlobalHandle block) { return memory_.Lock(block); }
bool PortablePlatform::GlobalUnlock(GlobalHandle block) { return memory_.Unlock(block); }
size_t PortablePlatform::GlobalSize(GlobalHandle block) { return memory_.Size(block); }
// Null means the block was freed; getting the same handle back means the table did not know it.
GlobalHandle PortablePlatform::GlobalFree(GlobalHandle block) { return memory_.Free(block); }

// A true result can still come with a smaller count, so callers that need the whole buffer on file
// must compare `written` with `bytes`.
bool PortablePlatform::WriteFile(FileHandle file, const void* data, uint32_t bytes,
                                 uint32_t* written) {
  return WriteToFile(file, data, bytes, written);
}
bool PortablePlatform::TruncateFile(FileHandle file) { return TruncateAtPosition(file); }

int PortablePlatform::WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) {
  return WideToWindows1252(src, srcUnits, dst, dstBytes);
}
int PortablePlatform::AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) {
  return Windows1252ToWide(src, srcBytes, dst, dstUnits);
}
// Windows-1252 is a single-byte code page.
LeadBytes PortablePlatform::AnsiLeadBytes() { return LeadBytes(); }

// The answer can be outdated as soon as it is returned, as another thread may change the mappings.
bool PortablePlatform::CanRead(const void* address, size_t bytes) {
  return ProbeReadable(address, bytes);
}
bool PortablePlatform::CanWrite(const void* address, size_t bytes) {
  return ProbeWritable(address, bytes);
}
bool PortablePlatform::CanReadString(const char* address) { return ProbeReadableString(address); }

CursorHandle PortablePlatform::LoadWaitCursor() { return LoadWaitCursorToken(); }
CursorHandle PortablePlatform::SetCursor(CursorHandle cursor) {
  return ExchangeThreadCursor(cursor);
}
CursorHandle PortablePlatform::GetCursor() { return ThreadCursor(); }

// A constant, so layout based on it does not vary with the machine's display.
int PortablePlatform::ScreenPixelsPerInchX() { return kScreenPixelsPerInch; }
uint32_t PortablePlatform::SystemColor(int index) { return FixedSystemColor(index); }

}  // namespace portable
}  // namespace kzcss
