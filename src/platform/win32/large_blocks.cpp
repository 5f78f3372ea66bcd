#include "platform/large_blocks.h"

#include "platform/win32/windows_api.h"

namespace kzcss {

// Large pages need a privilege that an editor's process does not have, so
// the blocks are ordinary committed pages; they are zeroed and aligned to
// the allocation granularity.
void* AllocateLargeBlock(size_t bytes, BlockContent) noexcept {
  if (bytes == 0) return nullptr;
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeLargeBlock(void* block, size_t) noexcept {
  if (block != nullptr) VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace kzcss
