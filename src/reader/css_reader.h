// The CSS reader's entry point: CSS text in, rules of a Stylesheet out. The
// reader never fails on any byte sequence; bad CSS is skipped or dropped.
#pragma once

#include "model/stylesheet.h"
#include "platform/lead_bytes.h"
#include "reader/left_out.h"

namespace kzcss {

// Parses the zero-terminated 8-bit `text` into `sheet`. Returns 0, or -1 when
// the text is empty. Each call keeps its own scan state, so parses on
// different threads do not interfere. Every piece that stores nothing is
// told to `listener` when it is not null, which changes nothing else:
// the sheet is the same either way. `lead` holds the lead bytes of the
// text's code page: a lead byte and the byte after it are one character,
// which is never CSS syntax (without lead bytes every byte is one).
int ParseStylesheet(const char* text, Stylesheet& sheet, LeftOutListener* listener = nullptr,
                    const LeadBytes& lead = LeadBytes());

}  // namespace kzcss
