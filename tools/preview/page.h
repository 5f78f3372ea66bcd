// The preview page: one self-contained HTML page that shows a style list as
// the host holds it, a header with the file and the import, then one card
// per record (card.h). The page loads nothing and runs nothing: its
// Content-Security-Policy allows inline styles and nothing else.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "explain.h"
#include "host/style_list.h"

namespace kztool {

struct PreviewHeader {
  std::string file;        // as named on the command line; "-" is standard input
  bool file_read = false;  // false: `file_bytes` is unknown
  size_t file_bytes = 0;
  bool imported = false;  // false: `failure` says why there are no records
  std::string failure;
  size_t block_bytes = 0;  // of the import result block
};

// `records` are drawn as they are given: RunPreview hands over the host
// records of an import (host/host_records.h), as `kzcss roundtrip` exports them,
// and what that import left out, each piece under the cards of the styles it
// concerns and the rest counted in the header (left_out.h).
std::string PreviewPage(const PreviewHeader& header, const std::vector<StyleRecord>& records,
                        const std::vector<LeftOutPiece>& left_out = {});

}  // namespace kztool
