// Writes the rules of a style sheet as CSS text into an output sink: the
// first selector, then one line per declaration ("font-family" values in
// single quotes), CR LF line ends, no blank line between rules.
//
// Promises: asks the sink to write out after every rule that leaves 6000 or
// more bytes pending; every piece is written whole, however long.
// The caller must ensure: the sink has been opened.
#pragma once

#include "export/output_sink.h"
#include "model/stylesheet.h"

namespace kzcss {

void WriteRules(const Stylesheet& stylesheet, OutputSink& sink);

}  // namespace kzcss
