#include "reader/wide_blocks.h"

namespace kzcss {
namespace {

bool ProcessorHasWideBlocks() {
#if KZCSS_WIDE_BLOCKS
  // This runs among the library's constructors, maybe before the one that
  // reads the processor's features, so it has them read first.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

const bool g_processor_has_wide_blocks = ProcessorHasWideBlocks();
// Until the line above has run (a parse from another library's static
// constructor), this is false and the scanner keeps to sixteen bytes.
bool g_wide_blocks_in_use = g_processor_has_wide_blocks;

}  // namespace

bool WideBlocksInUse() { return g_wide_blocks_in_use; }

void SetWideBlocksForTesting(bool on) {
  g_wide_blocks_in_use = on && g_processor_has_wide_blocks;
}

}  // namespace kzcss
