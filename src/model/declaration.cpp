#include "model/declaration.h"

#include <atomic>

#include "model/text.h"

namespace kzcss {
namespace {

std::atomic<uint64_t> g_arena_texts_moved_to_heap{0};

}  // namespace

uint64_t Declaration::ArenaTextsMovedToHeap() {
  return g_arena_texts_moved_to_heap.load(std::memory_order_relaxed);
}

bool Declaration::Equals(const Declaration& other) const {
  return other.id_ == id_ && other.GetValue() == GetValue();
}

bool Declaration::ValueEquals(std::string_view text) const {
  return EqualsIgnoreCase(GetValue(), text);
}

void Declaration::Set(PropertyId id, std::string_view value) {
  // Copied before the old text goes, since `value` may be a view of it.
  bool on_heap = false;
  const char* copy = CopyText(value, on_heap);
  // A text that leaves an arena for the heap is counted, so that a sheet
  // that finds the count unchanged knows its parsed declarations own none.
  if (on_heap && !on_heap_) g_arena_texts_moved_to_heap.fetch_add(1, std::memory_order_relaxed);
  ReleaseText(value_, on_heap_);
  value_ = copy;
  on_heap_ = on_heap;
  length_ = static_cast<uint32_t>(value.size());
  id_ = id;
}

}  // namespace kzcss
