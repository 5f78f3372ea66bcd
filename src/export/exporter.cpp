#include "export/exporter.h"

namespace kzcss {

Exporter::Exporter(GlobalHandle input, FileHandle output, void* resultAddress,
                   const void* hostRecord, void* sizeAddress)
    : input_(input),
      output_(output),
      result_address_(resultAddress),
      host_record_(hostRecord),
      size_address_(sizeAddress) {}

Exporter::~Exporter() = default;

// Scaffold until the export driver lands.
void Exporter::Run() {}

}  // namespace kzcss
