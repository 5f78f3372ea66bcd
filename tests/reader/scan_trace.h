// The scanner's chunks as one text for table rows: "state[chunk]" for each
// chunk, separated by spaces, starting where a selector is expected and
// expecting one again after each block. "<empty>" for a text without bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/lead_bytes.h"
#include "reader/css_scanner.h"

namespace kzcss::test {

inline std::string ScanTrace(std::string_view text, const LeadBytes* lead = nullptr) {
  CssScanner scanner;
  if (!scanner.Reset(text)) return "<empty>";
  if (lead != nullptr) scanner.set_lead_bytes(lead);
  scanner.set_state(ScanState::ExpectSelector);
  std::string trace;
  do {
    scanner.NextChunk();
    if (!trace.empty()) trace += ' ';
    trace += std::to_string(static_cast<int>(scanner.state())) + "[" +
             std::string(scanner.chunk()) + "]";
    if (scanner.state() == ScanState::BlockDone) scanner.set_state(ScanState::ExpectSelector);
  } while (!scanner.AtEnd());
  return trace;
}

}  // namespace kzcss::test
