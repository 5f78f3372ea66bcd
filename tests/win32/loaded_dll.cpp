/*
 * Finds kzcss.dll beside the running program, loads it on first use and looks up its entry points.
 * Callers go through KzcssDll, DllLoadError or FindEntryPoints, which share the one cached result
 * of Loaded.
 */
#include "win32/loaded_dll.h"

namespace kzcss::win32test {
namespace {

std::string ProgramDirectory() {
  char path[MAX_PATH];
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A return of 0 means failure and MAX_PATH means a truncated path. Both give an empty directory,
  // so DllPath becomes the bare file name.
  std::string text(path, n < MAX_PATH ? n : 0);
  const size_t slash = text.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

struct LoadResult {
  HMODULE module = nullptr;
  std::string error;
};

const LoadResult& Loaded() {
  // The static runs the load once and remembers a failure too. The module is not freed here, so
  // the found pointers stay valid.
  static const LoadResult result = [] {
    LoadResult r;
    r.module = ::LoadLibraryA(DllPath().c_str());
    if (r.module == nullptr) {
      r.error =
          "LoadLibrary(" + DllPath() + ") failed with error " + std::to_string(::GetLastError());
    }
    return r;
  }();
  return result;
}

template <typename Fn>
Fn Find(HMODULE module, const char* nameOrOrdinal) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, nameOrOrdinal)));
}

}  // namespace

std::string DllPath() { return ProgramDirectory() + "kzcss.dll"; }

HMODULE KzcssDll() { return Loaded().module; }
std::string DllLoadError() { return Loaded().error; }

EntryPoints FindEntryPoints(Lookup lookup) {
  EntryPoints points;
  HMODULE module = KzcssDll();
  if (module == nullptr) return points;
  if (lookup == Lookup::ByName) {
    points.getFilterInfo = Find<GetFilterInfoFn>(module, "GetFilterInfo");
    points.import = Find<ImportFn>(module, "KZ_Import");
    points.exportStyles = Find<ExportFn>(module, "KZ_Export");
  } else {
    // MAKEINTRESOURCEA packs the ordinal into the pointer value; it is not a string and must not
    // be read as one.
    points.getFilterInfo = Find<GetFilterInfoFn>(module, MAKEINTRESOURCEA(kFilterInfoOrdinal));
    points.import = Find<ImportFn>(module, MAKEINTRESOURCEA(kImportOrdinal));
    points.exportStyles = Find<ExportFn>(module, MAKEINTRESOURCEA(kExportOrdinal));
  }
  return points;
}

const char* LookupName(Lookup lookup) { return lookup == Lookup::ByName ? "ByName" : "ByOrdinal"; }

}  // namespace kzcss::win32test
