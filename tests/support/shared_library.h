// The shipped shared library, loaded the way a host loads it, for tests that
// go through the C interface only.
//
// LoadedLibrary() opens KZCSS_SHARED_LIBRARY (defined for every test program
// by the build) once per process with dlopen(RTLD_NOW | RTLD_LOCAL) and
// resolves the nine exported functions. The library keeps its own copy of
// everything, the platform included, so blocks for it must come from its
// own KzGlobal* functions, never from SystemPlatform() of the test program.
//
// Check ok() first (ASSERT_TRUE(lib.ok()) << lib.error()): when loading or
// any lookup failed, the missing members are null.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kzcss/kzcss.h"
#include "support/entry_points.h"

namespace kzcss::testing {

struct SharedLibrary : EntryPoints {
  bool ok() const { return handle != nullptr && error.empty(); }

  void* handle = nullptr;
  std::string path;
  std::string error;  // empty when everything resolved
};

// Loads the library at `path` on the first call and keeps it until the
// process ends; later calls return the same library whatever they pass.
const SharedLibrary& LoadLibraryAt(const char* path);

// The library this test program was built against. Inline, because the
// build defines KZCSS_SHARED_LIBRARY for test programs, not for this
// support library.
#ifdef KZCSS_SHARED_LIBRARY
inline const SharedLibrary& LoadedLibrary() { return LoadLibraryAt(KZCSS_SHARED_LIBRARY); }
#endif

// ImportAndCopy (entry_points.h) through `api`, with a test failure added
// for each promise of KZ_Import the call broke.
ImportedBlock ImportThrough(const EntryPoints& api, const void* text);

// The names the library must export, and nothing else.
extern const char* const kExportedNames[9];

}  // namespace kzcss::testing
