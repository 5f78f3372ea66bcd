// The base of the platform doubles: every call goes to the inner platform,
// so a double overrides only the services it changes.
//
// The caller must ensure: the inner platform outlives the double.
#pragma once

#include "platform/platform.h"

namespace kzcss {

// Holds no state beyond the reference, and passes arguments and results through unchanged. If the
// inner platform uses one of its own services to provide another, that nested call stays inside it
// and does not reach an override in the double.
class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

  // The handle belongs to the inner platform, so the block may be locked, resized or freed through
  // the double or directly. A double that keeps books on blocks misses whatever is done directly.
  GlobalHandle GlobalAlloc(uint32_t flags, size_t bytes) override {
    return inner_.GlobalAlloc(flags, bytes);
  }
  GlobalHandle GlobalReAlloc(GlobalHandle block, size_t bytes, uint32_t flags) override {
    return inner_.GlobalReAlloc(block, bytes, flags);
  }
  void* GlobalLock(GlobalHandle block) override { return inner_.GlobalLock(block); }
  bool GlobalUnlock(GlobalHandle block) override { return inner_.GlobalUnlock(block); }
  size_t GlobalSize(GlobalHandle block) override { return inner_.GlobalSize(block); }
  GlobalHandle GlobalFree(GlobalHandle block) override { return inner_.GlobalFree(block); }

  // A double that changes this must set the result and `written` together, as callers can look at
  // both.
  bool WriteFile(FileHandle file, const void* data, uint32_t bytes, uint32_t* written) override {
    return inner_.WriteFile(file, data, bytes, written);
  }
  bool TruncateFile(FileHandle file) override { return inner_.TruncateFile(file); }

  int WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) override {
    return inner_.WideToAnsi(src, srcUnits, dst, dstBytes);
  }
  int AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) override {
    return inner_.AnsiToWide(src, srcBytes, dst, dstUnits);
  }
  LeadBytes AnsiLeadBytes() override { return inner_.AnsiLeadBytes(); }

  bool CanRead(const void* address, size_t bytes) override {
    return inner_.CanRead(address, bytes);
  }
  bool CanWrite(const void* address, size_t bytes) override {
    return inner_.CanWrite(address, bytes);
  }
  bool CanReadString(const char* address) override { return inner_.CanReadString(address); }

  CursorHandle LoadWaitCursor() override { return inner_.LoadWaitCursor(); }
  CursorHandle SetCursor(CursorHandle cursor) override { return inner_.SetCursor(cursor); }
  CursorHandle GetCursor() override { return inner_.GetCursor(); }

  int ScreenPixelsPerInchX() override { return inner_.ScreenPixelsPerInchX(); }
  uint32_t SystemColor(int index) override { return inner_.SystemColor(index); }

 protected:
  // Protected, so an override can reach the undisturbed service while users of the double cannot
  // get round it by this way.
  Platform& inner() { return inner_; }

 private:
  // A reference cannot be reseated, so a double serves the same inner platform for its whole life.
  Platform& inner_;
};

}  // namespace kzcss
