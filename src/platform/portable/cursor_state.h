// The wait cursor of the portable build. There is no screen, so cursors are
// tokens: two fixed cursors (the arrow every thread starts with, and the
// wait cursor) and whatever handle a caller sets.
//
// Promises: the current cursor is kept per thread, as Windows keeps it per
// thread input state, so conversions running on different threads each
// restore their own. LoadWaitCursorToken always returns the same non-null
// handle, distinct from the arrow.
#pragma once

namespace kzcss {
namespace portable {

void* LoadWaitCursorToken();
void* ArrowCursorToken();
// Makes `cursor` current on this thread and returns the previous one.
void* ExchangeThreadCursor(void* cursor);
void* ThreadCursor();

}  // namespace portable
}  // namespace kzcss
