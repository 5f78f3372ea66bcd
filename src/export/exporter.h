// The per-call context of KZ_Export: validates the host's input block, turns
// its style records into rules and writes them as CSS text to a file or a
// new memory block.
//
// Promises: every failure leaves as a StatusError from Run(); the input block
// is unlocked and an output block that never reached the host is freed when
// the context is destroyed, on every path. Nothing outside the input block's
// reported size is ever read or written. A block that is refused (status 1,
// 10 or 11) is left byte for byte as it was, and the output is not touched:
// no file is cut, no memory block is made.
// The caller must ensure: the handles and addresses are the ones of one
// KZ_Export call and stay valid for the lifetime of the context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/output_sink.h"
#include "model/stylesheet.h"
#include "platform/platform.h"
#include "wire/blocks.h"

namespace kzcss {

class Exporter {
 public:
  // Reads the screen resolution from `platform`, which provides every system
  // service of the call and must outlive the context; uses no pointer
  // argument yet. The output arguments go to the sink; the host record
  // carries nothing export needs.
  Exporter(Platform& platform, GlobalHandle input, FileHandle output, void* resultAddress,
           const void* hostRecord, void* sizeAddress);
  ~Exporter();
  Exporter(const Exporter&) = delete;
  Exporter& operator=(const Exporter&) = delete;

  // ValidateInput, then the output steps; raises a StatusError on failure.
  void Run();

 private:
  // Locks the input block and checks its header (status 1 or 10).
  void ValidateInput();
  // Finds every record and checks the whole walk (status 1), chooses the
  // records to export and converts and checks their names (status 11).
  // Reads only: nothing is changed yet.
  void SelectRecords();
  // Prepares and builds each chosen record, then writes all rules to the
  // sink.
  void WriteStylesheet();

  // A record to export and its converted name, a piece of names_.
  struct Chosen {
    size_t record;
    size_t nameBegin;
    size_t nameLength;
  };

  Platform& platform_;
  GlobalHandle input_;

  uint8_t header_[wire::export_header::kSize] = {};
  uint8_t* input_base_ = nullptr;  // locked address, null while unlocked
  size_t input_size_ = 0;

  int screen_pixels_per_inch_;
  // The names' code page's lead bytes, asked once with the resolution.
  LeadBytes lead_bytes_;
  std::vector<size_t> records_;  // every record, in table order
  std::vector<Chosen> chosen_;   // the records to export, in table order
  std::string names_;            // their names, back to back
  OutputSink sink_;
  Stylesheet stylesheet_;
};

}  // namespace kzcss
