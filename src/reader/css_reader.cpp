#include "reader/css_reader.h"

#include "reader/css_scanner.h"
#include "reader/rule_parser.h"

namespace kzcss {

int ParseStylesheet(const char* text, Stylesheet& sheet) {
  // The scan state belongs to this parse alone.
  CssScanner scanner;
  if (!scanner.Reset(text)) return -1;
  int result;
  const size_t first = sheet.rules().size();
  {
    // The rules belong to the sheet, so their objects come from its arena,
    // where the system keeps the thread's arena at all.
    ArenaScope scope(sheet.arena());
    const bool in_arena = ActiveArena() == &sheet.arena();
    result = ParseRules(scanner, sheet);
    if (in_arena) sheet.MarkRulesMadeInArena(first);
  }
  // The sheet is read far more than it grows after a parse.
  sheet.ShrinkToFit();
  return result;
}

}  // namespace kzcss
