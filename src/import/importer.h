// The per-call context of KZ_Import: decodes the CSS text, parses it and
// turns every distinct selector text into one host style record of the
// result block.
#pragma once

#include <cstdint>

namespace kzcss {

class Importer {
 public:
  // `resultAddress` is where the result handle is stored on success; neither
  // pointer is used before Run probes it.
  Importer(uint32_t hostValue1, uint32_t hostValue2, const void* text,
           void* resultAddress, uint32_t hostValue5, uint32_t hostValue6);
  ~Importer();
  Importer(const Importer&) = delete;
  Importer& operator=(const Importer&) = delete;

  // Converts and stores the result handle; raises a StatusError on failure,
  // after which nothing has been stored.
  void Run();

 private:
  uint32_t host_value1_;
  uint32_t host_value2_;
  const void* text_;
  void* result_address_;
  uint32_t host_value5_;
  uint32_t host_value6_;
};

}  // namespace kzcss
