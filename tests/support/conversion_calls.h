// KZ_Import and KZ_Export as the entry points make them, on the test
// platform (test_platform.h): the same arguments, the same statuses.
// Programs that use these link the filter's objects.
#pragma once

#include <cstdint>

#include "kzcss/kzcss.h"

namespace kzcss {

uint16_t ImportOnTestPlatform(uint32_t hostValue1, uint32_t hostValue2, const void* text,
                              KzHandle* result, uint32_t hostValue5, uint32_t hostValue6);

uint16_t ExportOnTestPlatform(KzHandle input, intptr_t output, KzHandle* result,
                              const void* hostRecord, uint32_t* size);

}  // namespace kzcss
