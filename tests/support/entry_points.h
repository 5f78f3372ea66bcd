// The nine exported functions as pointers, so that one helper serves every
// route into the library: the functions a program links in, or those of a
// library it loaded the way a host does (shared_library.h).
//
// Needs no test framework, so the bench uses it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kzcss/kzcss.h"

namespace kzcss::testing {

struct EntryPoints {
  decltype(&::GetFilterInfo) GetFilterInfo = nullptr;
  decltype(&::KZ_Import) KZ_Import = nullptr;
  decltype(&::KZ_Export) KZ_Export = nullptr;
  decltype(&::KzGlobalAlloc) KzGlobalAlloc = nullptr;
  decltype(&::KzGlobalReAlloc) KzGlobalReAlloc = nullptr;
  decltype(&::KzGlobalLock) KzGlobalLock = nullptr;
  decltype(&::KzGlobalUnlock) KzGlobalUnlock = nullptr;
  decltype(&::KzGlobalSize) KzGlobalSize = nullptr;
  decltype(&::KzGlobalFree) KzGlobalFree = nullptr;
};

// The functions of the library this program links (inline: only a program
// that calls it needs them).
inline EntryPoints LinkedEntryPoints() {
  return {&::GetFilterInfo,  &::KZ_Import,       &::KZ_Export,
          &::KzGlobalAlloc,  &::KzGlobalReAlloc, &::KzGlobalLock,
          &::KzGlobalUnlock, &::KzGlobalSize,    &::KzGlobalFree};
}

// One KZ_Import of `text` through `api` (host values 0): its status and the
// bytes of the block it handed over, up to the list's bytesInUse, copied
// before the block is freed again. `fault` says what broke the promises of
// KZ_Import: a failed import that stored a handle, a success without one,
// a list longer than its block, or a block that could not be freed.
struct ImportedBlock {
  uint16_t status = 0;
  std::vector<uint8_t> bytes;  // empty on failure
  std::string fault;           // empty when the call kept its promises
};
ImportedBlock ImportAndCopy(const EntryPoints& api, const void* text);

}  // namespace kzcss::testing
