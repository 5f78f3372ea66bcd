#include "platform/win32/win32_platform.h"

namespace kzcss {

// A function-local static, so other translation units may use it during
// their own static initialisation (the colour table does).
Platform& SystemPlatform() {
  static Win32Platform platform;
  return platform;
}

}  // namespace kzcss
