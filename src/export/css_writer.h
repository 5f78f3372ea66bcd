// Writes the rules of the export's style sheet as CSS text into an output
// sink: each rule as the text of its first selector, " {", one line per
// declaration and "\r\n}\r\n". A "font-family" value is quoted: in double
// quotes when it holds a single quote and no double quote, otherwise in
// single quotes.
//
// Promises: asks the sink to write out after every rule that leaves 6000 or
// more bytes pending; every piece is written whole, however long. The bytes
// after the last such point stay pending in the sink.
// The caller must ensure: the sink has been opened and holds nothing
// pending.
#pragma once

#include "export/output_sink.h"
#include "model/stylesheet.h"

namespace kzcss {

void WriteRules(const Stylesheet& stylesheet, OutputSink& sink);

}  // namespace kzcss
