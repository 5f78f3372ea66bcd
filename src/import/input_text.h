// The checks and the decoding of KZ_Import's two pointer arguments: the
// address that receives the result handle, and the CSS text, which is 8-bit
// ANSI text or UTF-16 with a byte-order mark in either byte order.
//
// Promises: nothing is read that the platform's probes do not report
// readable, so an unusable pointer or an unterminated UTF-16 text gives a
// status, never a fault. Raises Failed for an unusable result address and
// BadInput for unusable text.
#pragma once

#include <memory>

namespace kzcss {

// Raises Failed unless `resultAddress` can hold a handle (readable and
// writable).
void CheckResultAddress(const void* resultAddress);

// The zero-terminated 8-bit text to parse: `text` itself, or the ANSI form
// of UTF-16 text, which is then owned by `converted`.
const char* DecodeCssText(const void* text, std::unique_ptr<char[]>& converted);

}  // namespace kzcss
