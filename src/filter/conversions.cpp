#include "filter/conversions.h"

#include <memory>

#include "export/exporter.h"
#include "filter/wait_cursor.h"
#include "import/importer.h"
#include "wire/status.h"

namespace kzcss {
namespace {

// Creates the context with `make`, runs it and maps the outcome to a status.
// The previous cursor comes back first, then the context is destroyed; both
// happen on every path.
template <typename MakeContext>
uint16_t RunConversion(Platform& platform, MakeContext make) {
  FilterStatus status = FilterStatus::Ok;
  decltype(make()) context;
  {
    WaitCursorScope cursor(platform);
    status = StatusOf([&] {
      context = make();
      context->Run();
    });
  }
  context.reset();
  return static_cast<uint16_t>(status);
}

}  // namespace

uint16_t RunImport(Platform& platform, uint32_t hostValue1, uint32_t hostValue2, const void* text,
                   void* resultAddress, uint32_t hostValue5, uint32_t hostValue6,
                   LeftOutListener* listener) {
  return RunConversion(platform, [&] {
    return std::make_unique<Importer>(platform, hostValue1, hostValue2, text, resultAddress,
                                      hostValue5, hostValue6, listener);
  });
}

uint16_t RunExport(Platform& platform, GlobalHandle input, FileHandle output, void* resultAddress,
                   const void* hostRecord, void* sizeAddress) {
  return RunConversion(platform, [&] {
    return std::make_unique<Exporter>(platform, input, output, resultAddress, hostRecord,
                                      sizeAddress);
  });
}

}  // namespace kzcss
