/*
 * Maps each reason to a string literal, so the returned pointer stays valid for the whole run and
 * nobody frees it.
 */
#include "reader/left_out.h"

namespace kzcss {

const char* LeftOutReasonName(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::kAtRule:
      return "at-rule";
    case LeftOutReason::kStrayText:
      return "stray-text";
    case LeftOutReason::kEmptySelector:
      return "empty-selector";
    case LeftOutReason::kUnknownProperty:
      return "unknown-property";
    case LeftOutReason::kRefusedValue:
      return "refused-value";
    case LeftOutReason::kUnusedWord:
      return "unused-word";
    case LeftOutReason::kNotUsed:
      return "not-used";
    case LeftOutReason::kDisplayEnded:
      return "display-ended";
  }
  // Reached only by a value that matches no enumerator, such as a cast integer.
  return "unknown";
}

}  // namespace kzcss
