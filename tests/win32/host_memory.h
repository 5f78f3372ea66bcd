// What a host has at hand when it calls the filter: kernel global memory
// blocks, pages with chosen protection, and real files.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kzcss::win32test {

// Owns a movable global memory block (or none) and frees it when destroyed.
class GlobalBlock {
 public:
  GlobalBlock() = default;
  explicit GlobalBlock(HGLOBAL handle) : handle_(handle) {}
  // A new movable block holding `bytes`.
  static GlobalBlock WithBytes(const std::vector<uint8_t>& bytes);
  ~GlobalBlock();
  GlobalBlock(GlobalBlock&& other) noexcept : handle_(other.Release()) {}
  GlobalBlock& operator=(GlobalBlock&& other) noexcept;
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;

  HGLOBAL get() const { return handle_; }
  HGLOBAL Release();
  // The whole block, as GlobalSize reports it; empty for no block.
  std::vector<uint8_t> Bytes() const;

 private:
  HGLOBAL handle_ = nullptr;
};

// One page of its own with the given protection (PAGE_READONLY,
// PAGE_NOACCESS, ...), filled with `fill` before it is protected.
class ProtectedPage {
 public:
  ProtectedPage(DWORD protection, uint8_t fill);
  ~ProtectedPage();
  ProtectedPage(const ProtectedPage&) = delete;
  ProtectedPage& operator=(const ProtectedPage&) = delete;
  uint8_t* address() const { return address_; }
  size_t size() const { return size_; }
  // Copies the page's bytes (the page must be readable).
  std::vector<uint8_t> Bytes() const;

 private:
  uint8_t* address_ = nullptr;
  size_t size_ = 0;
};

// One writable page directly followed by a reserved page that is not
// committed, so any access past the end of the first page faults.
class PageBeforeHole {
 public:
  explicit PageBeforeHole(uint8_t fill);
  ~PageBeforeHole();
  PageBeforeHole(const PageBeforeHole&) = delete;
  PageBeforeHole& operator=(const PageBeforeHole&) = delete;
  uint8_t* address() const { return address_; }
  size_t size() const { return size_; }
  // The address just past the usable page.
  uint8_t* end() const { return address_ + size_; }
  std::vector<uint8_t> Bytes() const;

 private:
  uint8_t* address_ = nullptr;
  size_t size_ = 0;
};

// A temporary file opened for reading and writing; deleted when destroyed.
class TempFile {
 public:
  TempFile();
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  HANDLE handle() const { return handle_; }
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The whole file, read from the start without moving the host's position.
  std::string Contents() const;
  void Write(const std::string& bytes);
  void Seek(LONG position);

 private:
  std::string path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace kzcss::win32test
