#include "support/conversion_calls.h"

#include "filter/conversions.h"
#include "support/test_platform.h"

namespace kzcss {

uint16_t ImportOnTestPlatform(uint32_t hostValue1, uint32_t hostValue2, const void* text,
                              KzHandle* result, uint32_t hostValue5, uint32_t hostValue6) {
  return RunImport(TestPlatform(), hostValue1, hostValue2, text, static_cast<void*>(result),
                   hostValue5, hostValue6);
}

uint16_t ExportOnTestPlatform(KzHandle input, intptr_t output, KzHandle* result,
                              const void* hostRecord, uint32_t* size) {
  return RunExport(TestPlatform(), static_cast<GlobalHandle>(input),
                   static_cast<FileHandle>(output), static_cast<void*>(result), hostRecord,
                   static_cast<void*>(size));
}

}  // namespace kzcss
