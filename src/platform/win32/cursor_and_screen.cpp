// The wait cursor, the screen resolution and the system colours, from the
// user and graphics services.
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_api.h"

namespace kzcss {
namespace {
// The resolution of a standard screen, for a system without a screen
// device context.
constexpr int kStandardPixelsPerInch = 96;
}  // namespace

CursorHandle Win32Platform::LoadWaitCursor() {
  return ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
}

CursorHandle Win32Platform::SetCursor(CursorHandle cursor) {
  return ::SetCursor(static_cast<HCURSOR>(cursor));
}

CursorHandle Win32Platform::GetCursor() { return ::GetCursor(); }

int Win32Platform::ScreenPixelsPerInchX() {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return kStandardPixelsPerInch;
  const int pixels = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return pixels > 0 ? pixels : kStandardPixelsPerInch;
}

uint32_t Win32Platform::SystemColor(int index) {
  return static_cast<uint32_t>(::GetSysColor(index));
}

}  // namespace kzcss
