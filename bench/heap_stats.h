// Counts the bytes held through operator new in this process, and the peak,
// so a benchmark can report the working memory of one call.
#pragma once

#include <cstddef>

namespace kzcss::bench {

size_t HeapBytesInUse();
// Forgets the peak: it becomes the bytes in use now.
void ResetHeapPeak();
size_t HeapPeakBytes();

}  // namespace kzcss::bench
