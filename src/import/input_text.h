// The checks and the decoding of KZ_Import's two pointer arguments: the
// address that receives the result handle, and the CSS text, which is 8-bit
// ANSI text, UTF-16 with a byte-order mark in either byte order, or UTF-8
// with its byte-order mark (EF BB BF). UTF-8 goes by way of UTF-16, so it
// reaches the ANSI code page exactly as the UTF-16 form of its text would.
//
// Promises: nothing is read that the platform's probes do not report
// readable, so an unusable pointer or an unterminated UTF-16 text gives a
// status, never a fault. Raises Failed for an unusable result address and
// BadInput for unusable text.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kzcss {

// Raises Failed unless `platform` reports that `resultAddress` can hold a
// handle (readable and writable).
void CheckResultAddress(Platform& platform, const void* resultAddress);

// The zero-terminated 8-bit text to parse: `text` itself, or the ANSI form
// of UTF-16 or marked UTF-8 text, which is then owned by `converted`.
// `platform` probes the text and converts it to the ANSI code page.
const char* DecodeCssText(Platform& platform, const void* text, std::unique_ptr<char[]>& converted);

}  // namespace kzcss
