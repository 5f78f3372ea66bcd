// Memory for the model objects of one style sheet (its rules, selectors and
// declarations) and for their texts and parts. The pieces come from blocks
// handed out in order and are released together with the arena, so a parse
// pays neither for a heap call per object nor for one per object when the
// sheet goes away.
//
// Promises: Allocate gives memory aligned to 8 and AllocateBytes memory of
// any alignment, or they throw std::bad_alloc like operator new; what they
// give stays valid until the arena is destroyed.
// The caller must ensure: the arena outlives every object made from it (the
// style sheet that owns the arena owns those objects and destroys them
// first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

namespace kzcss {

class ObjectArena {
 public:
  ObjectArena() = default;
  ~ObjectArena();
  ObjectArena(const ObjectArena&) = delete;
  ObjectArena& operator=(const ObjectArena&) = delete;

  // `size` bytes aligned to 8. Inline, like AllocateBytes: a parse takes a
  // piece for every object and every text, and nearly all of them fit in
  // the current block.
  void* Allocate(size_t size) {
    // Text may leave the cursor unaligned; blocks start aligned.
    const size_t pad = (0 - reinterpret_cast<uintptr_t>(next_)) & 7;
    const size_t room = static_cast<size_t>(limit_ - next_);
    if (room < pad || room - pad < size) return TakeFromNewBlock(size);
    char* result = next_ + pad;
    next_ = result + size;
    return result;
  }
  // `size` bytes with no alignment, for text.
  char* AllocateBytes(size_t size) {
    if (static_cast<size_t>(limit_ - next_) < size) return TakeFromNewBlock(size);
    char* result = next_;
    next_ += size;
    return result;
  }

  // A copy of `text` followed by a NUL byte. Texts of 4 GB or more throw
  // std::bad_alloc.
  const char* CopyText(std::string_view text) {
    if (text.size() >= UINT32_MAX) throw std::bad_alloc();
    char* copy = AllocateBytes(text.size() + 1);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
  }

 private:
  struct Block {
    Block* previous;
  };
  static constexpr size_t kFirstBlock = 16 * 1024;
  static constexpr size_t kLargestBlock = 256 * 1024;

  // The first `size` bytes of a new block, which starts aligned to 8.
  char* TakeFromNewBlock(size_t size);

  char* next_ = nullptr;
  char* limit_ = nullptr;
  Block* last_ = nullptr;
  size_t next_block_size_ = kFirstBlock;
};

// The base of the model classes. Their objects always live in an arena:
// they are made with `new (arena) T(...)`, and deleting one runs its
// destructor and leaves its memory to the arena. Only for classes aligned
// to at most 8 bytes.
struct ArenaAllocated {
  static void* operator new(size_t size, ObjectArena& arena) { return arena.Allocate(size); }
  static void* operator new(size_t) = delete;
  static void operator delete(void*) noexcept {}
  // For a constructor that throws.
  static void operator delete(void*, ObjectArena&) noexcept {}
};

}  // namespace kzcss
