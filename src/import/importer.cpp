#include "import/importer.h"

namespace kzcss {

Importer::Importer(uint32_t hostValue1, uint32_t hostValue2, const void* text,
                   void* resultAddress, uint32_t hostValue5,
                   uint32_t hostValue6)
    : host_value1_(hostValue1),
      host_value2_(hostValue2),
      text_(text),
      result_address_(resultAddress),
      host_value5_(hostValue5),
      host_value6_(hostValue6) {}

Importer::~Importer() = default;

// Scaffold until the import driver lands.
void Importer::Run() {}

}  // namespace kzcss
