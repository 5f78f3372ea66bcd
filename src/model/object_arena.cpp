#include "model/object_arena.h"

#include <cstdint>
#include <new>

#include "platform/large_blocks.h"
#include "platform/thread_slot.h"

namespace kzcss {

ObjectArena::~ObjectArena() {
  while (last_ != nullptr) {
    Block* previous = last_->previous;
    if (last_->large_size != 0) {
      FreeLargeBlock(last_, last_->large_size);
    } else {
      ::operator delete(last_);
    }
    last_ = previous;
  }
}

char* ObjectArena::NewBlock(size_t size) {
  const size_t header = RoundUp8(sizeof(Block));
  if (size > SIZE_MAX - header - kLargePageSize) throw std::bad_alloc();
  const size_t needed = header + size;
  Block* block = nullptr;
  size_t block_size = 0;
  if (heap_bytes_ >= kLargeArenaThreshold) {
    // A whole number of large pages: a large block holds that much anyway.
    block_size = (needed + kLargePageSize - 1) & ~(kLargePageSize - 1);
    // Objects are made in the block, so its old contents do not matter.
    block = static_cast<Block*>(AllocateLargeBlock(block_size, BlockContent::kAsItComes));
    if (block != nullptr) block->large_size = block_size;
  }
  if (block == nullptr) {
    // Below the threshold, or no large block to be had: the heap serves.
    block_size = next_block_size_ < needed ? needed : next_block_size_;
    block = static_cast<Block*>(::operator new(block_size));
    block->large_size = 0;
    heap_bytes_ += block_size;
  }
  block->previous = last_;
  last_ = block;
  next_ = reinterpret_cast<char*>(block) + header;
  limit_ = reinterpret_cast<char*>(block) + block_size;
  if (next_block_size_ < kLargestBlock) next_block_size_ *= 2;
  return next_;
}

char* ObjectArena::TakeFromNewBlock(size_t size) {
  char* result = NewBlock(size);
  next_ = result + size;
  return result;
}

// The thread's active arena lives in the platform's thread slot.
ObjectArena* ActiveArena() noexcept { return static_cast<ObjectArena*>(ThreadSlot()); }

ArenaScope::ArenaScope(ObjectArena& arena) : previous_(ActiveArena()) {
  SetThreadSlot(&arena);
}

ArenaScope::~ArenaScope() { SetThreadSlot(previous_); }

void* ArenaAllocated::NewOnHeap(size_t size) {
  auto* tag = static_cast<uint64_t*>(::operator new(kTagSize + size));
  *tag = kFromHeap;
  return tag + 1;
}

void ArenaAllocated::operator delete(void* object) noexcept {
  if (object == nullptr) return;
  uint64_t* tag = static_cast<uint64_t*>(object) - 1;
  // Arena memory goes back with the whole arena.
  if (*tag == kFromHeap) ::operator delete(tag);
}

void ArenaAllocated::operator delete(void* object, ObjectArena*) noexcept {
  operator delete(object);
}

const char* CopyText(std::string_view text, bool& on_heap) {
  return CopyText(text, ActiveArena(), on_heap);
}

void ReleaseText(const char* text, bool on_heap) noexcept {
  ReleaseBlock(const_cast<char*>(text), on_heap);
}

void* AllocateBlock(size_t size, ObjectArena* arena, bool& on_heap) {
  on_heap = arena == nullptr;
  if (size == 0) return nullptr;
  return arena != nullptr ? arena->Allocate(size) : ::operator new(size);
}

void ReleaseBlock(void* block, bool on_heap) noexcept {
  if (on_heap) ::operator delete(block);
}

}  // namespace kzcss
