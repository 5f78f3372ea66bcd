// Serves an over-aligned request only when malloc's block happens to have
// the alignment; otherwise reports ENOMEM, so an over-aligned new throws
// std::bad_alloc: a visible failure, never memory that free() cannot take.
#include "win32/posix_memalign_shim.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

extern "C" int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = std::malloc(size);
  if (block == nullptr) return ENOMEM;
  if ((reinterpret_cast<std::uintptr_t>(block) & (alignment - 1)) != 0) {
    std::free(block);
    return ENOMEM;
  }
  *result = block;
  return 0;
}
