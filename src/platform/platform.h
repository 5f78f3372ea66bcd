// The seam between the filter and the operating system. Every service the
// filter takes from its host system goes through one Platform object:
// movable global memory, file output, the ANSI code page and its lead
// bytes, pointer probes, the wait cursor, the screen resolution and the
// system colours.
//
// Two implementations exist: the Win32 one, which forwards to the kernel,
// user and graphics functions, and the portable one, which stands in for
// them on other systems. The entry points hand SystemPlatform() to each
// conversion; tests hand a double of their own to the same calls
// (filter/conversions.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/lead_bytes.h"

namespace kzcss {

// Opaque handle of a movable global memory block; null is "no block".
using GlobalHandle = void*;
// Opaque cursor handle; null is "no cursor".
using CursorHandle = void*;
// A file the filter writes to: a POSIX descriptor or a Windows HANDLE value.
using FileHandle = intptr_t;
constexpr FileHandle kInvalidFile = -1;

// Flags of GlobalAlloc and GlobalReAlloc, as the Windows functions take them.
constexpr uint32_t kGlobalMoveable = 0x0002;
constexpr uint32_t kGlobalZeroInit = 0x0040;

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Movable global memory. Failure values are those of Windows: null
  // handles and addresses, size 0. Invalid handles never fault.
  virtual GlobalHandle GlobalAlloc(uint32_t flags, size_t bytes) = 0;
  // On failure returns null and leaves `block` as it was.
  virtual GlobalHandle GlobalReAlloc(GlobalHandle block, size_t bytes, uint32_t flags) = 0;
  virtual void* GlobalLock(GlobalHandle block) = 0;
  // True while the block is still locked after this unlock.
  virtual bool GlobalUnlock(GlobalHandle block) = 0;
  virtual size_t GlobalSize(GlobalHandle block) = 0;
  // Null on success.
  virtual GlobalHandle GlobalFree(GlobalHandle block) = 0;

  // --- File output. WriteFile reports the bytes actually written through
  // `written`; a short write returns true with a smaller count.
  virtual bool WriteFile(FileHandle file, const void* data, uint32_t bytes, uint32_t* written) = 0;
  // Cuts the file off at its current position.
  virtual bool TruncateFile(FileHandle file) = 0;

  // --- The ANSI code page. Both follow the Windows conversion functions:
  // with a null destination (or capacity 0) they return the size needed;
  // otherwise the units or bytes written, or 0 when the destination is too
  // small or the input cannot be converted. Characters without a byte become
  // the default character "?".
  virtual int WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) = 0;
  virtual int AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) = 0;
  // The bytes that begin a two-byte character of the ANSI code page; none
  // where it is a single-byte one. A conversion asks once and hands the set
  // down with the platform.
  virtual LeadBytes AnsiLeadBytes() = 0;

  // --- Pointer probes. They never fault and never change memory.
  virtual bool CanRead(const void* address, size_t bytes) = 0;
  virtual bool CanWrite(const void* address, size_t bytes) = 0;
  // A readable zero-terminated 8-bit string, terminator included.
  virtual bool CanReadString(const char* address) = 0;

  // --- The wait cursor.
  virtual CursorHandle LoadWaitCursor() = 0;
  // Makes `cursor` current and returns the cursor that was current before.
  virtual CursorHandle SetCursor(CursorHandle cursor) = 0;
  // The cursor that is current now (for the calling thread).
  virtual CursorHandle GetCursor() = 0;

  // --- Screen and desktop.
  // Pixels per logical inch across the screen.
  virtual int ScreenPixelsPerInchX() = 0;
  // The colour with the given system-colour index, as 0x00BBGGRR.
  virtual uint32_t SystemColor(int index) = 0;
};

// The implementation of this build (Win32 or portable). Lives for the whole
// process.
Platform& SystemPlatform();

}  // namespace kzcss
