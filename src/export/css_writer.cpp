#include "export/css_writer.h"

#include <string_view>

namespace kzcss {

void WriteRules(const RuleText& rules, OutputSink& sink) {
  const std::string_view text = rules.text();
  size_t pending_from = 0;
  for (size_t end : rules.ruleEnds()) {
    if (end - pending_from < OutputSink::kFlushThreshold) continue;
    sink.Append(text.substr(pending_from, end - pending_from));
    sink.Flush();
    pending_from = end;
  }
  sink.Append(text.substr(pending_from));
}

}  // namespace kzcss
