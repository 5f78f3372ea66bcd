/*
 * Walks the PE headers of a module in memory to list its exports and imports. Both readers go
 * through Directory, which validates the headers by way of NtHeaders, and then turn each relative
 * address into a pointer with At. Strings are copied out, so the results do not depend on the
 * module staying loaded.
 */
#include "win32/pe_image.h"

namespace kzcss::win32test {
namespace {

const IMAGE_NT_HEADERS32* NtHeaders(HMODULE module) {
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  if (base == nullptr) return nullptr;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
  // Only the 32-bit optional header matches the structure used here; the 64-bit one places its
  // fields differently.
  if (nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) return nullptr;
  return nt;
}

const IMAGE_DATA_DIRECTORY* Directory(HMODULE module, int index) {
  const IMAGE_NT_HEADERS32* nt = NtHeaders(module);
  if (nt == nullptr) return nullptr;
  // The header may declare fewer directories than the array has room for; entries past that count
  // are not valid.
  if (nt->OptionalHeader.NumberOfRvaAndSizes <= static_cast<DWORD>(index)) {
    return nullptr;
  }
  const IMAGE_DATA_DIRECTORY* dir = &nt->OptionalHeader.DataDirectory[index];
  return dir->VirtualAddress != 0 ? dir : nullptr;
}

template <typename T>
const T* At(HMODULE module, DWORD rva) {
  // Adding the address to the base works because the loader has mapped the sections; it would not
  // hold for a raw file.
  return reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(module) + rva);
}

}  // namespace

bool ReadExportTable(HMODULE module, ExportTable* table) {
  const IMAGE_DATA_DIRECTORY* dir = Directory(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  // On failure `table` is left as it was.
  if (dir == nullptr) return false;
  const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(module, dir->VirtualAddress);
  table->dllName = At<char>(module, exports->Name);
  const auto* functions = At<DWORD>(module, exports->AddressOfFunctions);
  const auto* names = At<DWORD>(module, exports->AddressOfNames);
  const auto* nameOrdinals = At<WORD>(module, exports->AddressOfNameOrdinals);
  table->names.clear();
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    // This value is an index into `functions`, without the base: with base 5 and index 2 the
    // ordinal is 7. An index out of range is reported with address 0.
    const WORD index = nameOrdinals[i];
    table->names.push_back({At<char>(module, names[i]), exports->Base + index,
                            index < exports->NumberOfFunctions ? functions[index] : 0});
  }
  table->ordinalsWithAddress.clear();
  for (DWORD i = 0; i < exports->NumberOfFunctions; ++i) {
    // Unused ordinals between exported ones have a zero address and are skipped.
    if (functions[i] != 0) table->ordinalsWithAddress.push_back(exports->Base + i);
  }
  return true;
}

std::vector<std::string> ReadImportedDlls(HMODULE module) {
  std::vector<std::string> dlls;
  const IMAGE_DATA_DIRECTORY* dir = Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (dir == nullptr) return dlls;
  // The list has no count; a descriptor with a zero name ends it.
  for (const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(module, dir->VirtualAddress);
       entry->Name != 0; ++entry) {
    dlls.emplace_back(At<char>(module, entry->Name));
  }
  return dlls;
}

}  // namespace kzcss::win32test
