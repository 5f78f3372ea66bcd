/*
 * Wraps Win32 memory and file resources so that a test gets them ready to use and their
 * destructors give them back. The constructors do not throw on a failed system call: they leave a
 * null handle, a null address or INVALID_HANDLE_VALUE, which the caller checks before use.
 * GlobalBlock can hand its handle on, while the pages and the file stay with their object.
 */
#include "win32/host_memory.h"

#include <cstring>

namespace kzcss::win32test {

GlobalBlock GlobalBlock::WithBytes(const std::vector<uint8_t>& bytes) {
  HGLOBAL handle = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (handle == nullptr) return GlobalBlock();
  void* address = ::GlobalLock(handle);
  if (address == nullptr) {
    ::GlobalFree(handle);
    return GlobalBlock();
  }
  // An empty vector may have a null data(), which must not reach memcpy.
  if (!bytes.empty()) std::memcpy(address, bytes.data(), bytes.size());
  ::GlobalUnlock(handle);
  return GlobalBlock(handle);
}

GlobalBlock::~GlobalBlock() {
  if (handle_ != nullptr) ::GlobalFree(handle_);
}

GlobalBlock& GlobalBlock::operator=(GlobalBlock&& other) noexcept {
  // Without this check, self-assignment would free the handle and then keep it, and the destructor
  // would free it again.
  if (this != &other) {
    if (handle_ != nullptr) ::GlobalFree(handle_);
    handle_ = other.Release();
  }
  return *this;
}

// Gives up ownership: the destructor then frees nothing, and the caller must free the handle. Both
// move operations rely on this.
HGLOBAL GlobalBlock::Release() {
  HGLOBAL handle = handle_;
  handle_ = nullptr;
  return handle;
}

std::vector<uint8_t> GlobalBlock::Bytes() const {
  if (handle_ == nullptr) return {};
  // GlobalSize can exceed the size asked for, so the result may carry extra bytes at its end.
  const size_t size = ::GlobalSize(handle_);
  const auto* address = static_cast<const uint8_t*>(::GlobalLock(handle_));
  if (address == nullptr) return {};
  std::vector<uint8_t> bytes(address, address + size);
  ::GlobalUnlock(handle_);
  return bytes;
}

ProtectedPage::ProtectedPage(DWORD protection, uint8_t fill) {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  size_ = info.dwPageSize;
  address_ = static_cast<uint8_t*>(
      ::VirtualAlloc(nullptr, size_, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (address_ == nullptr) return;
  // Filled while still writable; after a change to PAGE_NOACCESS or PAGE_READONLY this write would
  // fault.
  std::memset(address_, fill, size_);
  // VirtualProtect fails without a place to store the old protection.
  DWORD old = 0;
  ::VirtualProtect(address_, size_, protection, &old);
}

ProtectedPage::~ProtectedPage() {
  if (address_ != nullptr) ::VirtualFree(address_, 0, MEM_RELEASE);
}

std::vector<uint8_t> ProtectedPage::Bytes() const {
  return std::vector<uint8_t>(address_, address_ + size_);
}

PageBeforeHole::PageBeforeHole(uint8_t fill) {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  size_ = info.dwPageSize;
  // Reserve the whole allocation granule so nothing else lands in the hole.
  void* reserved =
      ::VirtualAlloc(nullptr, info.dwAllocationGranularity, MEM_RESERVE, PAGE_NOACCESS);
  if (reserved == nullptr) return;
  // Commits only the first page, at the base of the reservation, so address_ is also the address
  // that releases the whole granule.
  address_ = static_cast<uint8_t*>(::VirtualAlloc(reserved, size_, MEM_COMMIT, PAGE_READWRITE));
  // The destructor sees a null address_ and would not release the reservation, so it is released
  // here.
  if (address_ == nullptr) {
    ::VirtualFree(reserved, 0, MEM_RELEASE);
    return;
  }
  std::memset(address_, fill, size_);
}

PageBeforeHole::~PageBeforeHole() {
  if (address_ != nullptr) ::VirtualFree(address_, 0, MEM_RELEASE);
}

std::vector<uint8_t> PageBeforeHole::Bytes() const {
  return std::vector<uint8_t>(address_, address_ + size_);
}

TempFile::TempFile() {
  char directory[MAX_PATH];
  char path[MAX_PATH];
  if (::GetTempPathA(MAX_PATH, directory) == 0) return;
  if (::GetTempFileNameA(directory, "kzc", 0, path) == 0) return;
  // GetTempFileNameA has already created the file, so the path is stored before the open; the
  // destructor then deletes the file even if the open fails.
  path_ = path;
  handle_ = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

TempFile::~TempFile() {
  // The file was opened without sharing, so it must be closed before it can be deleted.
  if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  if (!path_.empty()) ::DeleteFileA(path_.c_str());
}

std::string TempFile::Contents() const {
  // Read through the same handle and put the position back, so the
  // caller's file position is what the filter left it at.
  std::string text;
  LARGE_INTEGER zero{}, saved{};
  ::SetFilePointerEx(handle_, zero, &saved, FILE_CURRENT);
  ::SetFilePointerEx(handle_, zero, nullptr, FILE_BEGIN);
  char buffer[4096];
  DWORD got = 0;
  // A successful read of zero bytes marks the end of the file.
  while (::ReadFile(handle_, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  ::SetFilePointerEx(handle_, saved, nullptr, FILE_BEGIN);
  return text;
}

void TempFile::Write(const std::string& bytes) {
  DWORD done = 0;
  ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
}

void TempFile::Seek(LONG position) { ::SetFilePointer(handle_, position, nullptr, FILE_BEGIN); }

}  // namespace kzcss::win32test
