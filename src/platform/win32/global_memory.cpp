// Movable global memory is the kernel's: the host locks, reads and frees the
// blocks the filter hands over with the same functions.
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_api.h"

namespace kzcss {

// The platform's flag values are the kernel's, so they pass through.
static_assert(kGlobalMoveable == GMEM_MOVEABLE, "GMEM_MOVEABLE differs");
static_assert(kGlobalZeroInit == GMEM_ZEROINIT, "GMEM_ZEROINIT differs");

GlobalHandle Win32Platform::GlobalAlloc(uint32_t flags, size_t bytes) {
  return ::GlobalAlloc(flags, bytes);
}

GlobalHandle Win32Platform::GlobalReAlloc(GlobalHandle block, size_t bytes, uint32_t flags) {
  if (block == nullptr) return nullptr;
  // On failure the kernel returns null and leaves the block as it was.
  return ::GlobalReAlloc(static_cast<HGLOBAL>(block), bytes, flags);
}

void* Win32Platform::GlobalLock(GlobalHandle block) {
  if (block == nullptr) return nullptr;
  return ::GlobalLock(static_cast<HGLOBAL>(block));
}

bool Win32Platform::GlobalUnlock(GlobalHandle block) {
  if (block == nullptr) return false;
  return ::GlobalUnlock(static_cast<HGLOBAL>(block)) != FALSE;
}

size_t Win32Platform::GlobalSize(GlobalHandle block) {
  if (block == nullptr) return 0;
  return ::GlobalSize(static_cast<HGLOBAL>(block));
}

GlobalHandle Win32Platform::GlobalFree(GlobalHandle block) {
  if (block == nullptr) return nullptr;
  return ::GlobalFree(static_cast<HGLOBAL>(block));
}

}  // namespace kzcss
