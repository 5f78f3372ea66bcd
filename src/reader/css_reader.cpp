#include "reader/css_reader.h"

#include "reader/css_scanner.h"
#include "reader/rule_parser.h"

namespace kzcss {

int ParseStylesheet(const char* text, Stylesheet& sheet) {
  // The scan state belongs to this parse alone.
  CssScanner scanner;
  if (!scanner.Reset(text)) return -1;
  ParseRules(scanner, sheet);
  // The sheet is read far more than it grows after a parse.
  sheet.ShrinkToFit();
  return 0;
}

}  // namespace kzcss
