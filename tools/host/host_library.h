// The tool's side of the library's C interface, used exactly as a host
// would: global memory blocks in and out, 16-bit status codes. Every block
// the tool allocates or receives is freed before these functions return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kzcss/kzcss.h"

namespace kztool {

struct ImportOutcome {
  uint16_t status = 0;
  std::vector<uint8_t> block;  // the whole result block, on success
  std::string failure;         // set when the tool itself could not proceed
};

// Copies the whole of a block the library made into `out`; false when it
// cannot be locked. The block stays the caller's.
bool CopyBlock(KzHandle handle, std::vector<uint8_t>& out);

// `text` as KZ_Import takes it: UTF-16 text (which begins with a byte-order
// mark) of an odd length completed to whole units, then two zero bytes,
// which end 8-bit and UTF-16 text alike.
std::vector<uint8_t> TerminatedCssText(const std::vector<uint8_t>& text);

// `text` is passed on as TerminatedCssText makes it.
ImportOutcome ImportCss(const std::vector<uint8_t>& text);

struct ExportOutcome {
  uint16_t status = 0;
  std::string css;      // memory output only
  uint32_t size = 0;    // bytes of CSS reported by the library
  std::string failure;  // set when the tool itself could not proceed
};

// Memory output: the library allocates the result block.
ExportOutcome ExportToMemory(const std::vector<uint8_t>& input);
// File output: the library writes to `fd` from its current position.
ExportOutcome ExportToDescriptor(const std::vector<uint8_t>& input, int fd);

// "no style rule in input" and the like, for a failed conversion.
std::string ImportStatusText(uint16_t status);
std::string ExportStatusText(uint16_t status);

}  // namespace kztool
