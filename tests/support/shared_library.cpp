#include "support/shared_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "kzcss/style_list.h"

namespace kzcss::testing {
namespace {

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
  lib.handle = dlopen(lib.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib.handle == nullptr) {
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
    "GetFilterInfo",  "KZ_Import",      "KZ_Export",
    "KzGlobalAlloc",  "KzGlobalReAlloc", "KzGlobalLock",
    "KzGlobalUnlock", "KzGlobalSize",   "KzGlobalFree",
};

const SharedLibrary& LoadLibraryAt(const char* path) {
  static const SharedLibrary* library = new SharedLibrary(Load(path));
  return *library;
}

ImportedBlock ImportThrough(const SharedLibrary& lib, const void* text) {
  ImportedBlock imported;
  KzHandle handle = nullptr;
  imported.status = lib.KZ_Import(0, 0, text, &handle, 0, 0);
  if (imported.status != KZ_STATUS_OK) {
    EXPECT_EQ(handle, nullptr) << "a failed import stored a handle";
    return imported;
  }
  if (handle == nullptr) {
    ADD_FAILURE() << "a successful import stored no handle";
    return imported;
  }
  const auto* address = static_cast<const uint8_t*>(lib.KzGlobalLock(handle));
  if (address != nullptr) {
    // The system may round the block up; the list ends at bytesInUse.
    const size_t in_use = KzGetU32(address, KZ_LIST_HEADER_BYTES_IN_USE);
    EXPECT_LE(in_use, lib.KzGlobalSize(handle));
    imported.bytes.assign(address, address + in_use);
  }
  lib.KzGlobalUnlock(handle);
  EXPECT_EQ(lib.KzGlobalFree(handle), nullptr);
  return imported;
}

}  // namespace kzcss::testing
