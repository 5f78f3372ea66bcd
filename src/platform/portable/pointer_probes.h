// Pointer probes of the portable build, the stand-in for the kernel's
// "is this pointer bad" checks.
//
// Promises: they never fault, never change memory and never use the C++ free
// store. A range counts as readable when the kernel can copy it (asked
// through a pipe of the thread) and writable when the process's memory
// mappings cover it without a gap and every covering mapping grants
// reading and writing; when the kernel cannot be asked, readability is
// judged from the mappings too. A null address is never usable; 0 bytes at
// any other address are. The string probe searches for the terminator only
// inside readable mappings and follows a string across adjacent readable
// mappings.
//
// The mappings are learnt from the kernel one at a time where it answers
// such queries (Linux 6.11 and later), which costs the same however many
// mappings the process has, and otherwise from the whole table of
// /proc/self/maps. A thread that asks keeps the table open for its next
// queries (one descriptor a thread, opened afresh in a forked child). Both
// accounts give the same answers; the functions that name an account are
// there so that tests can compare them.
//
// The caller must understand: the answer describes the mappings at the time
// of the call; another thread may unmap memory right afterwards, exactly as
// with the Windows probes. A readable file mapping that reaches past the end
// of its file is reported readable although touching that part would fault.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kzcss {
namespace portable {

bool ProbeReadable(const void* address, size_t bytes);
bool ProbeWritable(const void* address, size_t bytes);
bool ProbeReadableString(const char* address);

// How the mappings are learnt: kAsked asks the kernel mapping by mapping
// and goes on through the table where it cannot; kTable reads the table.
enum class MappingAccount { kAsked, kTable };

// One mapping: [begin, end) and what it grants.
struct MappingSpan {
  uintptr_t begin;
  uintptr_t end;
  bool readable;
  bool writable;
};

// Whether the kernel answers queries about single mappings.
bool KernelAnswersMappingQueries();
// ProbeWritable through the given account.
bool ProbeWritableBy(MappingAccount account, const void* address, size_t bytes);
// Stores in `out` the mapping that holds `address` and those that follow it
// without a gap, at most `capacity`; returns how many (0 when the address
// is not mapped or the mappings cannot be learnt).
size_t AdjacentMappings(MappingAccount account, const void* address, MappingSpan* out,
                        size_t capacity);

}  // namespace portable
}  // namespace kzcss
