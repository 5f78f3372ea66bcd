// File output goes to the HANDLE the host opened, from its current position.
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_api.h"

namespace kzcss {
namespace {
HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
}  // namespace

bool Win32Platform::WriteFile(FileHandle file, const void* data, uint32_t bytes,
                              uint32_t* written) {
  DWORD done = 0;
  const BOOL ok = ::WriteFile(ToHandle(file), data, bytes, &done, nullptr);
  if (written != nullptr) *written = ok ? done : 0;
  return ok != FALSE;
}

bool Win32Platform::TruncateFile(FileHandle file) {
  return ::SetEndOfFile(ToHandle(file)) != FALSE;
}

}  // namespace kzcss
