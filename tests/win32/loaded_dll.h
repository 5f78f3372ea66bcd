// kzcss.dll as a host loads it: LoadLibrary from the directory of this
// program, then the three entry points looked up by name or by ordinal.
// The caller must ensure the test program sits beside kzcss.dll (the build
// puts it there).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "kzcss/kzcss.h"

namespace kzcss::win32test {

using GetFilterInfoFn = decltype(&::GetFilterInfo);
using ImportFn = decltype(&::KZ_Import);
using ExportFn = decltype(&::KZ_Export);

constexpr WORD kImportOrdinal = 5;
constexpr WORD kExportOrdinal = 6;
constexpr WORD kFilterInfoOrdinal = 7;

enum class Lookup { ByName, ByOrdinal };

struct EntryPoints {
  GetFilterInfoFn getFilterInfo = nullptr;
  ImportFn import = nullptr;
  ExportFn exportStyles = nullptr;
};

// The module, loaded once for the whole program; null when it did not load
// (DllLoadError() says why).
HMODULE KzcssDll();
std::string DllLoadError();
std::string DllPath();

// The entry points found the given way; members are null when not found.
EntryPoints FindEntryPoints(Lookup lookup);

const char* LookupName(Lookup lookup);

}  // namespace kzcss::win32test
