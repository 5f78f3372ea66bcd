// The one POSIX allocation function that the test support library's
// operator new replacement uses, for the Windows C run time, which has no
// aligned allocation that plain free() can release. Force-included into the
// support library in the cross build only.
#pragma once

#include <cstddef>

extern "C" int posix_memalign(void** result, std::size_t alignment, std::size_t size);
