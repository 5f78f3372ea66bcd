// The two conversions as the entry points run them, on the platform given:
// the wait cursor is shown, the context is created and run, every failure
// becomes a status, and the context is gone before the call returns.
//
// KZ_Import and KZ_Export are these calls on the current platform with no
// listener. A tool that explains a sheet (kzcss import --explain) calls
// RunImport with one, and so converts exactly as a host's call does.
//
// The caller must ensure: `platform` and `listener` outlive the call; the
// other arguments are the entry point's own and are probed before use.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "reader/left_out.h"

namespace kzcss {

// What the reader and the conversion leave out is told to `listener` when
// it is not null; the result block is the same either way.
uint16_t RunImport(Platform& platform, uint32_t hostValue1, uint32_t hostValue2, const void* text,
                   void* resultAddress, uint32_t hostValue5, uint32_t hostValue6,
                   LeftOutListener* listener = nullptr);

uint16_t RunExport(Platform& platform, GlobalHandle input, FileHandle output, void* resultAddress,
                   const void* hostRecord, void* sizeAddress);

}  // namespace kzcss
