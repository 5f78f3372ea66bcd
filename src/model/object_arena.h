// Memory for the model objects (rules, selectors, declarations) that one
// parse creates. The objects come from large blocks handed out in order
// and are released together with the arena, so a parse pays neither for a
// heap call per object nor for one per object when the sheet goes away.
//
// Promises: an object made while an ArenaScope is active on the thread
// comes from that scope's arena; any other object comes from the heap.
// Deleting an arena object runs its destructor and keeps its memory until
// the arena is destroyed; deleting a heap object frees it at once.
// The caller must ensure: the arena outlives every object made from it
// (the style sheet that owns the arena owns those objects, and destroys
// them first); scopes nest in the order they were opened, on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "model/short_loads.h"

namespace kzcss {

class ObjectArena {
 public:
  ObjectArena() = default;
  ~ObjectArena();
  ObjectArena(const ObjectArena&) = delete;
  ObjectArena& operator=(const ObjectArena&) = delete;

  // `size` bytes aligned to 8; throws std::bad_alloc like operator new.
  // Inline, like AllocateBytes: a parse takes a piece for every object and
  // every text, and nearly all of them fit in the current block.
  void* Allocate(size_t size) {
    size = RoundUp8(size);
    // Text may leave the cursor unaligned; blocks start aligned.
    const size_t pad = (0 - reinterpret_cast<uintptr_t>(next_)) & 7;
    if (static_cast<size_t>(limit_ - next_) < pad + size) return TakeFromNewBlock(size);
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

 private:
  struct Block {
    Block* previous;
    size_t large_size;  // the size of a large block; 0 for a heap block
  };
  static constexpr size_t kFirstBlock = 16 * 1024;
  static constexpr size_t kLargestBlock = 256 * 1024;
  // Past this much in heap blocks the sheet is a big one, and further
  // blocks are large blocks (see platform/large_blocks.h): whole large
  // pages, whose first touch costs one fault instead of hundreds. Below it
  // a parse keeps to the heap, whose freed blocks the next one reuses; the
  // largest sheet we measured (2.8 MB of text) takes about 4 MB.
  static constexpr size_t kLargeArenaThreshold = 8 * 1024 * 1024;

  static constexpr size_t RoundUp8(size_t size) { return (size + 7) & ~size_t{7}; }
  char* NewBlock(size_t size);
  // The first `size` bytes of a new block, which starts aligned.
  char* TakeFromNewBlock(size_t size);

  char* next_ = nullptr;
  char* limit_ = nullptr;
  Block* last_ = nullptr;
  size_t next_block_size_ = kFirstBlock;
  size_t heap_bytes_ = 0;
};

// The arena of the innermost scope active on this thread, or null.
ObjectArena* ActiveArena() noexcept;

// Makes `arena` the source of model objects on this thread while it lives.
class ArenaScope {
 public:
  explicit ArenaScope(ObjectArena& arena);
  ~ArenaScope();
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

 private:
  ObjectArena* previous_;
};

// The base of the model classes whose objects may live in an arena. It
// adds no data to them; each allocation carries one word that says where
// its memory came from. Only for classes aligned to at most 8 bytes.
struct ArenaAllocated {
  static void* operator new(size_t size) { return operator new(size, ActiveArena()); }
  // From `arena`, or from the heap when it is null. For a caller that looks
  // the active arena up once and hands it on to the object's constructor,
  // which places the object's parts there (see MakeInActiveArena).
  static void* operator new(size_t size, ObjectArena* arena) {
    if (arena == nullptr) return NewOnHeap(size);
    auto* tag = static_cast<uint64_t*>(arena->Allocate(kTagSize + size));
    *tag = kFromArena;
    return tag + 1;
  }
  static void operator delete(void* object) noexcept;
  // Releases the memory of an object whose constructor threw.
  static void operator delete(void* object, ObjectArena* arena) noexcept;

 private:
  // The word in front of each object; eight bytes on every target, so that
  // objects stay aligned to 8 on 32-bit ones too.
  enum : uint64_t { kFromHeap = 0, kFromArena = 1 };
  static constexpr size_t kTagSize = sizeof(uint64_t);

  static void* NewOnHeap(size_t size);
};

// The text of a model object: a copy of `text` followed by a NUL byte, in
// the active arena, or on the heap when no scope is active (`on_heap` says
// which, for ReleaseText). Texts of 4 GB or more throw std::bad_alloc.
const char* CopyText(std::string_view text, bool& on_heap);
// The same in `arena`, or on the heap when it is null.
inline const char* CopyText(std::string_view text, ObjectArena* arena, bool& on_heap) {
  if (text.size() >= UINT32_MAX) throw std::bad_alloc();
  on_heap = arena == nullptr;
  char* copy = arena != nullptr ? arena->AllocateBytes(text.size() + 1)
                                : static_cast<char*>(::operator new(text.size() + 1));
  CopyShort(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}
// Frees a copy made on the heap; an arena copy goes with its arena.
void ReleaseText(const char* text, bool on_heap) noexcept;

// `size` bytes aligned to 8 for the parts of a model object, from `arena`,
// or from the heap when it is null (`on_heap` says which, for
// ReleaseBlock); null for size 0.
void* AllocateBlock(size_t size, ObjectArena* arena, bool& on_heap);
// Frees a block made on the heap; an arena block goes with its arena.
void ReleaseBlock(void* block, bool on_heap) noexcept;

// A new T, its memory and its parts from the active arena (or the heap
// outside a scope), for which the arena is looked up once: T's constructor
// takes the arena, or null, as its last argument. Where thread-local storage
// is emulated, each lookup is a call, and a parse makes an object for every
// selector, declaration and rule.
template <typename T, typename... Args>
std::unique_ptr<T> MakeInActiveArena(Args&&... args) {
  ObjectArena* arena = ActiveArena();
  return std::unique_ptr<T>(new (arena) T(std::forward<Args>(args)..., arena));
}

}  // namespace kzcss
