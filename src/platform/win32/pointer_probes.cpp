// Pointer probes that ask the kernel about the address space instead of
// touching it: a range is usable when every page of it is committed memory
// with the needed access and without a guard. Nothing is read or written,
// so a probe can never fault and never trips a guard page.
#include <cstring>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_api.h"

namespace kzcss {
namespace {

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kWritable =
    PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// The committed region at `address` with one of the `access` protections,
// as [address, *end); false when the page at `address` is not usable.
bool UsableRegionAt(uintptr_t address, DWORD access, uintptr_t* end) {
  MEMORY_BASIC_INFORMATION info;
  if (::VirtualQuery(reinterpret_cast<LPCVOID>(address), &info, sizeof info) != sizeof info) {
    return false;
  }
  if (info.State != MEM_COMMIT) return false;
  if ((info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) return false;
  if ((info.Protect & access) == 0) return false;
  *end = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
  return true;
}

bool RangeHasAccess(const void* address, size_t bytes, DWORD access) {
  if (address == nullptr) return false;
  uintptr_t position = reinterpret_cast<uintptr_t>(address);
  if (bytes == 0) return true;
  if (bytes - 1 > UINTPTR_MAX - position) return false;  // wraps around
  const uintptr_t last = position + (bytes - 1);
  for (;;) {
    uintptr_t end = 0;
    if (!UsableRegionAt(position, access, &end)) return false;
    // `end` is 0 when the region reaches the top of the address space.
    if (end == 0 || last < end) return true;
    position = end;
  }
}

}  // namespace

bool Win32Platform::CanRead(const void* address, size_t bytes) {
  return RangeHasAccess(address, bytes, kReadable);
}

bool Win32Platform::CanWrite(const void* address, size_t bytes) {
  return RangeHasAccess(address, bytes, kWritable);
}

bool Win32Platform::CanReadString(const char* address) {
  if (address == nullptr) return false;
  uintptr_t position = reinterpret_cast<uintptr_t>(address);
  // Search for the terminator one readable region at a time; a string may
  // run on into the next region when that one is readable too.
  for (;;) {
    uintptr_t end = 0;
    if (!UsableRegionAt(position, kReadable, &end)) return false;
    const char* start = reinterpret_cast<const char*>(position);
    const size_t length = end != 0 ? end - position : 0 - position;
    if (std::memchr(start, '\0', length) != nullptr) return true;
    if (end == 0) return false;
    position = end;
  }
}

}  // namespace kzcss
