#include "import/unused_declarations.h"

#include <string>

#include "model/vocabulary.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

std::string_view PropertyName(const Declaration& declaration) {
  const char* name = GetPropertyName(declaration.GetId());
  return name != nullptr ? std::string_view(name) : std::string_view();
}

void Send(const RecordContext& record, Diagnostics& diagnostics, LeftOutReason reason,
          const Declaration& declaration, std::string_view why) {
  LeftOut piece{reason,
                diagnostics.PositionOf(&declaration),
                record.name(),
                PropertyName(declaration),
                declaration.GetValue(),
                why};
  diagnostics.Report(piece);
}

const char* KindOf(const RecordContext& record) {
  if (record.tableStyle()) return "a table style";
  return record.GetU16(wire::record::kStyleType) == wire::record::kCharacterStyle
             ? "a character style"
             : "a paragraph style";
}

}  // namespace

void ReportDisplayEnded(const RecordContext& record, Diagnostics& diagnostics) {
  const Declaration* display = record.Winner(prop::kDisplay);
  if (display == nullptr) return;
  Send(record, diagnostics, LeftOutReason::kDisplayEnded, *display,
       "a style with this display is not converted further");
}

void ReportUnusedDeclarations(const RecordContext& record, Diagnostics& diagnostics) {
  const std::string not_read = std::string("not converted for ") + KindOf(record);
  for (const Declaration* declaration : record.Declarations()) {
    if (declaration == nullptr) continue;
    const PropertyId id = declaration->GetId();
    if (!record.WasRead(id)) {
      Send(record, diagnostics, LeftOutReason::kNotUsed, *declaration, not_read);
    } else if (record.Winner(id) != declaration) {
      Send(record, diagnostics, LeftOutReason::kNotUsed, *declaration,
           "a later declaration of the property wins");
    }
  }
}

}  // namespace kzcss
