#include "export/css_writer.h"

#include <string_view>

#include "model/vocabulary.h"

namespace kzcss {

namespace {

std::string_view PropertyName(PropertyId id) {
  const char* name = GetPropertyName(id);
  return name != nullptr ? std::string_view(name) : std::string_view();
}

}  // namespace

void WriteRules(const Stylesheet& stylesheet, OutputSink& sink) {
  for (const std::unique_ptr<Rule>& rule : stylesheet.rules()) {
    const ElementView<Selector> selectors = rule->selectors();
    if (!selectors.empty() && selectors.front() != nullptr) {
      sink.Append(selectors.front()->GetText());
    }
    sink.Append(" {");
    for (const std::unique_ptr<Declaration>& declaration : rule->declarations()) {
      // Face names may hold spaces and commas, so they are quoted.
      const bool quoted = declaration->GetId() == prop::kFontFamily;
      sink.Append("\r\n\t");
      sink.Append(PropertyName(declaration->GetId()));
      sink.Append(quoted ? ": '" : ": ");
      sink.Append(declaration->GetValue());
      sink.Append(quoted ? "';" : ";");
    }
    sink.Append("\r\n}\r\n");
    if (sink.pending() >= OutputSink::kFlushThreshold) sink.Flush();
  }
}

}  // namespace kzcss
