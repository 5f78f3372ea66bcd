// Shows the wait cursor for the lifetime of the object and restores the
// cursor that was current before, on every path out of a conversion.
#pragma once

#include "platform/platform.h"

namespace kzcss {

class WaitCursorScope {
 public:
  explicit WaitCursorScope(Platform& platform)
      : platform_(platform), previous_(platform.SetCursor(platform.LoadWaitCursor())) {}
  ~WaitCursorScope() { platform_.SetCursor(previous_); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

 private:
  Platform& platform_;
  CursorHandle previous_;
};

}  // namespace kzcss
