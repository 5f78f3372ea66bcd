// File output of the portable build on a POSIX descriptor, the stand-in for
// the kernel's WriteFile and SetEndOfFile.
//
// Promises:
// - WriteToFile writes all `bytes` unless the descriptor refuses; it retries
//   interrupted and partial writes and reports through `written` (when not
//   null) the bytes that reached the file, also on failure. When the
//   descriptor stops accepting bytes without an error, the result is true
//   with the smaller count (a short write). A write to a pipe
//   without a reader fails with EPIPE instead of raising SIGPIPE, which would
//   end the host's process.
// - TruncateAtPosition cuts the file off at its current position; it fails
//   for descriptors without a position (pipes, sockets, terminals).
// - A descriptor value that is negative or does not fit an int is refused.
#pragma once

#include <cstdint>

namespace kzcss {
namespace portable {

bool WriteToFile(intptr_t file, const void* data, uint32_t bytes, uint32_t* written);
bool TruncateAtPosition(intptr_t file);

}  // namespace portable
}  // namespace kzcss
