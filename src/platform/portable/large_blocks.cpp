#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/portable/large_block_cache.h"

namespace kzcss {
namespace {

// The size a block holds: whole large pages, so that its last one is not
// shared with another mapping (which would keep it from being a large page).
// 0 when the rounding overflows.
size_t MappedSize(size_t bytes) {
  if (bytes > SIZE_MAX - kLargePageSize) return 0;
  return (bytes + kLargePageSize - 1) & ~(kLargePageSize - 1);
}

class MappedPages final : public portable::PageSource {
 public:
  void* Map(size_t size) noexcept override {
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

  void Unmap(void* block, size_t size) noexcept override { munmap(block, size); }

  void Discard(void* block, size_t size) noexcept override {
#if defined(MADV_FREE)
    // Only advice too: a system without it keeps the pages until the block
    // is reused or given back.
    madvise(block, size, MADV_FREE);
#else
    (void)block, (void)size;
#endif
  }
};

// A machine with a 64-bit address space holds what an import of tens of
// megabytes of CSS gives back; a 32-bit one holds less, as its address space
// is tight.
constexpr size_t kHeldLimit = sizeof(void*) >= 8 ? size_t{256} << 20 : size_t{64} << 20;

// Never destroyed, so that a block freed by another static object's
// destructor still finds it; the blocks it holds go back at exit or unload.
portable::LargeBlockCache& Cache() {
  static MappedPages pages;
  alignas(portable::LargeBlockCache) static unsigned char storage[sizeof(portable::LargeBlockCache)];
  static portable::LargeBlockCache* const instance =
      new (storage) portable::LargeBlockCache(pages, kHeldLimit);
  return *instance;
}

struct ReleaseAtExit {
  ~ReleaseAtExit() { Cache().Release(); }
} release_at_exit;

}  // namespace

void* AllocateLargeBlock(size_t bytes, BlockContent content) noexcept {
  const size_t size = MappedSize(bytes);
  if (bytes == 0 || size == 0 || size > SIZE_MAX - kLargePageSize) return nullptr;
  const portable::LargeBlockCache::Block block = Cache().Take(size);
  if (block.data != nullptr && !block.zeroed && content == BlockContent::kZeroed) {
    std::memset(block.data, 0, bytes);
  }
  return block.data;
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
  if (block != nullptr) Cache().Give(block, MappedSize(bytes));
}

}  // namespace kzcss
