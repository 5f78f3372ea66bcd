// Hands the collected rule text to an output sink.
//
// Promises: asks the sink to write out after every rule that leaves 6000 or
// more bytes pending, so the pieces written are those of appending the rules
// one by one; every piece is written whole, however long. The bytes after
// the last such point stay pending in the sink.
// The caller must ensure: the sink has been opened and holds nothing
// pending.
#pragma once

#include "export/output_sink.h"
#include "export/rule_text.h"

namespace kzcss {

void WriteRules(const RuleText& rules, OutputSink& sink);

}  // namespace kzcss
