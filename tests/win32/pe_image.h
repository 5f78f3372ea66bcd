// Reads the export and import directories of a loaded PE module, so a test
// can check what the loader sees: the exported names with their ordinals,
// and the DLLs the module depends on.
// The caller must ensure `module` is a loaded module of this process.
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

struct ExportedName {
  std::string name;
  uint32_t ordinal;
  uint32_t rva;
};

struct ExportTable {
  std::string dllName;
  // Every name with its ordinal (biased by the directory's base).
  std::vector<ExportedName> names;
  // Ordinals with an address, named or not.
  std::vector<uint32_t> ordinalsWithAddress;
};

// False when the module has no valid PE headers or no export directory.
bool ReadExportTable(HMODULE module, ExportTable* table);
// The names of the DLLs in the import directory, as written there.
std::vector<std::string> ReadImportedDlls(HMODULE module);

}  // namespace kzcss::win32test
