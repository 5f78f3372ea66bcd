// The per-call context of KZ_Import: checks and decodes the CSS text,
// parses it and turns every distinct selector text into one host style
// record of the result block.
//
// Promises: after a failure nothing has been stored through the result
// address and every block and buffer the context allocated is freed when it
// is destroyed; after success the block belongs to the host.
#pragma once

#include <cstdint>
#include <memory>

#include "import/result_block.h"
#include "model/stylesheet.h"
#include "platform/platform.h"
#include "reader/left_out.h"

namespace kzcss {

class Importer {
 public:
  // `platform` provides every system service of the call and must outlive
  // the context. `resultAddress` is where the result handle is stored on
  // success; neither pointer is used before Run probes it. The four host
  // values carry nothing the conversion needs and are not kept. What the
  // reader and the conversion leave out is told to `listener` when it is
  // not null; the result is the same either way.
  Importer(Platform& platform, uint32_t hostValue1, uint32_t hostValue2, const void* text,
           void* resultAddress, uint32_t hostValue5, uint32_t hostValue6,
           LeftOutListener* listener = nullptr);
  ~Importer();
  Importer(const Importer&) = delete;
  Importer& operator=(const Importer&) = delete;

  // Converts and stores the result handle; raises a StatusError on failure,
  // after which nothing has been stored.
  void Run();

 private:
  // Checks both pointer arguments and converts UTF-16 text; returns the
  // 8-bit text to parse.
  const char* DecodeInput();

  Platform& platform_;
  LeftOutListener* listener_;
  const void* text_;
  void* result_address_;

  // Destroyed from the last to the first: the result block goes first.
  std::unique_ptr<Stylesheet> sheet_;
  std::unique_ptr<char[]> converted_text_;
  ResultBlock result_block_;
};

}  // namespace kzcss
