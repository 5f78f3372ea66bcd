#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace kzcss {
namespace {

// The size a block holds: whole large pages, so that its last one is not
// shared with another mapping (which would keep it from being a large page).
// 0 when the rounding overflows.
size_t MappedSize(size_t bytes) {
  if (bytes > SIZE_MAX - kLargePageSize) return 0;
  return (bytes + kLargePageSize - 1) & ~(kLargePageSize - 1);
}

}  // namespace

void* AllocateLargeBlock(size_t bytes) noexcept {
  const size_t size = MappedSize(bytes);
  if (bytes == 0 || size == 0 || size > SIZE_MAX - kLargePageSize) return nullptr;
  // Large pages have to start on a large-page boundary, which a mapping
  // does not promise; one page more is mapped and the ends are cut off.
  void* mapped = mmap(nullptr, size + kLargePageSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(mapped);
  char* const aligned = reinterpret_cast<char*>(
      (reinterpret_cast<uintptr_t>(start) + kLargePageSize - 1) & ~uintptr_t{kLargePageSize - 1});
  if (aligned != start) munmap(start, static_cast<size_t>(aligned - start));
  char* const end = start + size + kLargePageSize;
  if (aligned + size != end) munmap(aligned + size, static_cast<size_t>(end - (aligned + size)));
#if defined(MADV_HUGEPAGE)
  // Only advice: without large pages the block works the same, page by page.
  madvise(aligned, size, MADV_HUGEPAGE);
#endif
  return aligned;
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
  if (block != nullptr) munmap(block, MappedSize(bytes));
}

}  // namespace kzcss
