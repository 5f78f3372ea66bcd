// `kzcss import --explain`: what the filter leaves out of a style sheet,
// where, and why. The import is KZ_Import's own call (filter/conversions.h)
// with a listener attached, which the exported entry points never have; the
// result block is the same.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "record_json.h"

namespace kztool {

// One piece left out, with its texts owned, in UTF-8.
struct LeftOutPiece {
  uint32_t line = 0;  // 0: no place
  uint32_t column = 0;
  std::string reason;    // "unknown-property" and the like
  std::string selector;  // the rule's selectors, or the style; empty outside rules
  std::string property;
  std::string text;
  std::string why;
};

struct ExplainedImport {
  uint16_t status = 0;
  std::vector<uint8_t> block;  // the result block, on success
  // In input order; the import's pieces about one declaration follow the
  // reader's at the same place.
  std::vector<LeftOutPiece> pieces;
};

// Imports `text` (as ImportCss takes it: without its terminator) and
// collects every piece left out.
ExplainedImport ExplainImport(const std::vector<uint8_t>& text);

// The number of pieces per reason, in the order the reasons are listed.
std::vector<std::pair<std::string, size_t>> CountByReason(
    const std::vector<const LeftOutPiece*>& pieces);

// "LINE:COL  reason  text" lines grouped under their selectors, then a
// summary line.
std::string DescribeLeftOut(const std::vector<LeftOutPiece>& pieces);
// The line of one piece, without its place: "refused-value  width: 10vh
// (a unit the filter does not read: vh)".
std::string DescribePiece(const LeftOutPiece& piece);

// {"leftOut": [...], "summary": {...}}; one object per piece.
Json LeftOutToJson(const std::vector<LeftOutPiece>& pieces);

}  // namespace kztool
