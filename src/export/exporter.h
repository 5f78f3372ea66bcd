// The per-call context of KZ_Export: validates the host's input block, turns
// its style records into rules and writes them as CSS text to a file or a
// new memory block.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kzcss {

class Exporter {
 public:
  // Reads the screen resolution; uses no pointer argument yet.
  Exporter(GlobalHandle input, FileHandle output, void* resultAddress,
           const void* hostRecord, void* sizeAddress);
  ~Exporter();
  Exporter(const Exporter&) = delete;
  Exporter& operator=(const Exporter&) = delete;

  // ValidateInput, then the output steps; raises a StatusError on failure.
  void Run();

 private:
  GlobalHandle input_;
  FileHandle output_;
  void* result_address_;
  const void* host_record_;
  void* size_address_;
};

}  // namespace kzcss
