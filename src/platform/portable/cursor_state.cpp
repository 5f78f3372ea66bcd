#include "platform/portable/cursor_state.h"

namespace kzcss {
namespace portable {
namespace {

// Only their addresses matter.
char g_arrow_cursor;
char g_wait_cursor;

// A constant initialiser, so first use on any thread needs no set-up.
thread_local void* t_current_cursor = &g_arrow_cursor;

}  // namespace

void* LoadWaitCursorToken() { return &g_wait_cursor; }
void* ArrowCursorToken() { return &g_arrow_cursor; }

void* ExchangeThreadCursor(void* cursor) {
  void* previous = t_current_cursor;
  t_current_cursor = cursor;
  return previous;
}

void* ThreadCursor() { return t_current_cursor; }

}  // namespace portable
}  // namespace kzcss
