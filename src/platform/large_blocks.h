// Memory for the largest working areas of a call (the objects of a big style
// sheet, a big global memory block), taken from the system in whole pages
// rather than from the C heap.
//
// Touching fresh memory costs a page fault per page, and for blocks of tens
// of megabytes those faults take a large share of a call. Where the system
// offers large pages on request (transparent huge pages on Linux), a large
// block asks for them, so that one fault maps two megabytes at once.
//
// Promises: AllocateLargeBlock gives `bytes` of writable memory aligned to
// at least 4096 bytes, zeroed unless the caller asks for it as it comes, or
// null for 0 bytes or when the system has no memory to give; it never
// throws. The memory may be backed by large pages, so a block rounds up to
// kLargePageSize in the memory it holds: use it for areas of several
// megabytes, where that is a small part. A freed block may be kept for a
// later one rather than given back to the system at once.
// The caller must ensure: FreeLargeBlock gets exactly the address and the
// size of one earlier AllocateLargeBlock, once, and the memory is not used
// after that.
#pragma once

#include <cstddef>

namespace kzcss {

constexpr size_t kLargePageSize = size_t{2} << 20;

enum class BlockContent {
  kZeroed,
  kAsItComes,  // for callers that write every byte before reading it
};

void* AllocateLargeBlock(size_t bytes, BlockContent content = BlockContent::kZeroed) noexcept;
void FreeLargeBlock(void* block, size_t bytes) noexcept;

}  // namespace kzcss
