// Pointer probes of the portable build, the stand-in for the kernel's
// "is this pointer bad" checks.
//
// Promises: they never fault, never change memory and never use the C++ free
// store. A range counts as readable (writable) when the process's memory
// mappings at the time of the call cover it without a gap and every
// covering mapping grants reading (reading and writing); when the mappings
// cannot be learnt, nothing counts as usable. A null address is never
// usable; 0 bytes at any other address are. The string probe searches for
// the terminator only inside readable mappings and follows a string across
// adjacent readable mappings.
//
// The caller must understand: the answer describes the mappings at the time
// of the call; another thread may unmap memory right afterwards, exactly as
// with the Windows probes. A readable file mapping that reaches past the end
// of its file is reported readable although touching that part would fault.
#pragma once

#include <cstddef>

namespace kzcss {
namespace portable {

bool ProbeReadable(const void* address, size_t bytes);
bool ProbeWritable(const void* address, size_t bytes);
bool ProbeReadableString(const char* address);

}  // namespace portable
}  // namespace kzcss
