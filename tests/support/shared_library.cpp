/*
 * Opens a shared library once per process and looks up its exports by name. Load fills a
 * SharedLibrary and Resolve adds each missing name to its error text, so one run reports them all.
 * LoadLibraryAt keeps the result, a failed one included, and ImportThrough turns a broken promise
 * of an import into a test failure.
 */
#include "support/shared_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kzcss::testing {
namespace {

// Function is deduced from the member passed in, so each pointer gets its declared type. Two
// missing names read "missing A; missing B", and their members stay null.
template <typename Function>
void Resolve(SharedLibrary& lib, const char* name, Function& out) {
  void* symbol = dlsym(lib.handle, name);
  if (symbol == nullptr) {
    lib.error += std::string(lib.error.empty() ? "" : "; ") + "missing " + name;
    return;
  }
  out = reinterpret_cast<Function>(symbol);
}

SharedLibrary Load(const char* path) {
  SharedLibrary lib;
  if (path == nullptr) {
    lib.error = "no library path";
    return lib;
  }
  lib.path = path;
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL keeps
  // the library's symbols from serving libraries loaded later.
  lib.handle = dlopen(lib.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib.handle == nullptr) {
    // Read once into a variable, because dlerror() clears the message it returns.
    const char* why = dlerror();
    lib.error = "cannot load " + lib.path + ": " + (why ? why : "unknown");
    return lib;
  }
  Resolve(lib, "GetFilterInfo", lib.GetFilterInfo);
  Resolve(lib, "KZ_Import", lib.KZ_Import);
  Resolve(lib, "KZ_Export", lib.KZ_Export);
  Resolve(lib, "KzGlobalAlloc", lib.KzGlobalAlloc);
  Resolve(lib, "KzGlobalReAlloc", lib.KzGlobalReAlloc);
  Resolve(lib, "KzGlobalLock", lib.KzGlobalLock);
  Resolve(lib, "KzGlobalUnlock", lib.KzGlobalUnlock);
  Resolve(lib, "KzGlobalSize", lib.KzGlobalSize);
  Resolve(lib, "KzGlobalFree", lib.KzGlobalFree);
  return lib;
}

}  // namespace

const char* const kExportedNames[9] = {
    "GetFilterInfo", "KZ_Import",      "KZ_Export",    "KzGlobalAlloc", "KzGlobalReAlloc",
    "KzGlobalLock",  "KzGlobalUnlock", "KzGlobalSize", "KzGlobalFree",
};

const SharedLibrary& LoadLibraryAt(const char* path) {
  // The static is initialised once even when threads race, and the object is never deleted, so it
  // stays usable while other statics are destroyed.
  static const SharedLibrary* library = new SharedLibrary(Load(path));
  return *library;
}

ImportedBlock ImportThrough(const EntryPoints& api, const void* text) {
  ImportedBlock imported = ImportAndCopy(api, text);
  EXPECT_EQ(imported.fault, "");
  return imported;
}

}  // namespace kzcss::testing
