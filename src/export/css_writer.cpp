#include "export/css_writer.h"

#include <string_view>

#include "model/vocabulary.h"

namespace kzcss {

namespace {

std::string_view PropertyName(PropertyId id) {
  const char* name = GetPropertyName(id);
  return name != nullptr ? std::string_view(name) : std::string_view();
}

// A quoted family ends at the next quote of the same kind, and CSS readers
// differ on escapes, so a name with an apostrophe ("Bob's Font") goes in
// double quotes. A name that holds both kinds cannot be quoted whole either
// way; it keeps the usual single quotes.
bool NeedsDoubleQuotes(std::string_view name) {
  return name.find('\'') != std::string_view::npos && name.find('"') == std::string_view::npos;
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
      const std::string_view value = declaration->GetValue();
      sink.Append("\r\n\t");
      sink.Append(PropertyName(declaration->GetId()));
      if (declaration->GetId() == prop::kFontFamily) {
        // Face names may hold spaces and commas, so they are quoted.
        const bool doubleQuotes = NeedsDoubleQuotes(value);
        sink.Append(doubleQuotes ? ": \"" : ": '");
        sink.Append(value);
        sink.Append(doubleQuotes ? "\";" : "';");
      } else {
        sink.Append(": ");
        sink.Append(value);
        sink.Append(";");
      }
    }
    sink.Append("\r\n}\r\n");
    if (sink.pending() >= OutputSink::kFlushThreshold) sink.Flush();
  }
}

}  // namespace kzcss
