/*
 * Adds heap blocks to the arena as it fills, each linked to the one before, and frees the whole
 * chain on destruction.
 */
#include "model/object_arena.h"

namespace kzcss {

ObjectArena::~ObjectArena() {
  while (last_ != nullptr) {
    Block* previous = last_->previous;
    ::operator delete(last_);
    last_ = previous;
  }
}

char* ObjectArena::TakeFromNewBlock(size_t size) {
  constexpr size_t kHeader = (sizeof(Block) + 7) & ~size_t{7};
  if (size > SIZE_MAX - kHeader) throw std::bad_alloc();
  const size_t needed = kHeader + size;
  // A 300000-byte request exceeds even kLargestBlock, so its block is exactly header plus size.
  const size_t block_size = next_block_size_ < needed ? needed : next_block_size_;
  // May throw, so no member changes before it.
  Block* block = static_cast<Block*>(::operator new(block_size));
  block->previous = last_;
  last_ = block;
  char* const result = reinterpret_cast<char*>(block) + kHeader;
  next_ = result + size;
  limit_ = reinterpret_cast<char*>(block) + block_size;
  if (next_block_size_ < kLargestBlock) next_block_size_ *= 2;
  return result;
}

}  // namespace kzcss
