#include "reader/css_reader.h"

#include <optional>
#include <string_view>

#include "reader/css_scanner.h"
#include "reader/left_out_reporter.h"
#include "reader/rule_parser.h"

namespace kzcss {

int ParseStylesheet(const char* text, Stylesheet& sheet, LeftOutListener* listener,
                    const LeadBytes& lead) {
  // The scan state belongs to this parse alone.
  CssScanner scanner;
  if (!scanner.Reset(text)) return -1;
  // Chosen once: without lead bytes no step looks for pairs.
  scanner.set_lead_bytes(&lead);
  std::optional<LeftOutReporter> reporter;
  if (listener != nullptr) reporter.emplace(*listener, std::string_view(text), scanner);
  if (!HoldsVariable(text, scanner.lead_bytes())) {
    ParseRules(scanner, sheet, reporter ? &*reporter : nullptr);
  } else if (reporter) {
    // The root rules' custom properties count wherever they stand. A
    // listener must hear each block once, so they are read first.
    CustomProperties root;
    CssScanner first_pass;
    first_pass.Reset(text);
    first_pass.set_lead_bytes(scanner.lead_bytes());
    CollectRootCustomProperties(first_pass, root);
    ParseRules(scanner, sheet, &*reporter, &root);
  } else {
    ParseRulesGatheringRoot(scanner, sheet);
  }
  // The sheet is read far more than it grows after a parse.
  sheet.ShrinkToFit();
  return 0;
}

}  // namespace kzcss
