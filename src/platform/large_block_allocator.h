// A standard allocator for the arrays that grow with a style sheet (its rule
// list, the selector index, the import's name set). Arrays of a large page
// or more are large blocks (see large_blocks.h), smaller ones come from the
// C heap.
//
// The heap serves such arrays from fresh 4 KB pages once a sheet is big, and
// gives the pages back when the sheet goes: for a sheet of tens of
// megabytes that is thousands of page faults a call. A large block costs one
// fault per large page, and a freed one is kept for the next. Below a large
// page the heap serves, as a block of whole large pages would hold far more
// memory than the array.
//
// Promises: allocate gives memory aligned to at least alignof(T) (which must
// not exceed that of operator new), or throws std::bad_alloc; deallocate
// never throws. All instances are equal.
// The caller must ensure: deallocate gets the pointer and the count of one
// allocate, as every standard container does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <vector>

#include "platform/large_blocks.h"

namespace kzcss {

template <typename T>
struct LargeBlockAllocator {
  using value_type = T;

  static_assert(alignof(T) <= alignof(std::max_align_t),
                "large-block arrays are for ordinarily aligned elements");

  // The size from which an array is a large block.
  static constexpr size_t kLargeArray = kLargePageSize;

  LargeBlockAllocator() noexcept = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(size_t count) {
    if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    const size_t bytes = count * sizeof(T);
    if (bytes < kLargeArray) return static_cast<T*>(::operator new(bytes));
    // The container makes every element it hands out.
    void* block = AllocateLargeBlock(bytes, BlockContent::kAsItComes);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* array, size_t count) noexcept {
    // The count alone tells where the array came from.
    const size_t bytes = count * sizeof(T);
    if (bytes < kLargeArray) {
      ::operator delete(array);
    } else {
      FreeLargeBlock(array, bytes);
    }
  }

  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const LargeBlockAllocator<U>&) const noexcept {
    return false;
  }
};

// A vector whose storage is a large block once it reaches a large page.
template <typename T>
using LargeArray = std::vector<T, LargeBlockAllocator<T>>;

// Moves the elements of `list` into an array of exactly their number, so
// that the spare room of its growth goes. Unlike shrink_to_fit, which may
// keep the room and keeps quiet about a failed allocation, this throws
// std::bad_alloc then, with `list` unchanged.
template <typename T>
void FitExactly(LargeArray<T>& list) {
  if (list.capacity() == list.size()) return;
  LargeArray<T> fitted(std::make_move_iterator(list.begin()),
                       std::make_move_iterator(list.end()));
  list.swap(fitted);
}

}  // namespace kzcss
