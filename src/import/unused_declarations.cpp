/*
 * Finds which declarations of a style leave its record unchanged, by converting the style again
 * and comparing bytes. The whole style is converted first as the baseline; then each declaration
 * that wins its property is left out in turn and the style is converted anew from the same
 * starting bytes. The conversions write to scratch records, and all of them share one
 * RecordDeclarations, so what the baseline left there must be read before the next conversion.
 */
#include "import/unused_declarations.h"

#include "import/record_context.h"
#include "import/style_conversion.h"
#include "model/vocabulary.h"
#include "wire/blocks.h"

namespace kzcss {
namespace {

// A record built apart from the result block.
class ScratchRecord : public RecordSink {
 public:
  explicit ScratchRecord(const std::vector<uint8_t>& start) : bytes_(start) {}
  void AppendBytes(const uint8_t* bytes, size_t count) override {
    bytes_.insert(bytes_.end(), bytes, bytes + count);
  }
  // The pointer holds only until the next AppendBytes, which may move the vector's storage.
  uint8_t* FixedPart() override { return bytes_.data(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

struct Conversion {
  std::vector<uint8_t> bytes;
  // The result of ConvertStyle; false makes the caller look for a display value to report.
  bool went_on;
};

Conversion Convert(Platform& platform, const LeadBytes* lead, const Stylesheet& sheet,
                   std::string_view name, size_t textNumber, const std::vector<uint8_t>& start,
                   RecordDeclarations& declarations, PropertyId without) {
  ScratchRecord scratch(start);
  RecordContext record(platform, lead, sheet, name, declarations, scratch, textNumber, without);
  const bool went_on = ConvertStyle(record);
  return Conversion{scratch.bytes(), went_on};
}

void Send(LeftOutListener& listener, std::string_view style, LeftOutReason reason,
          const Declaration& declaration, std::string_view why) {
  // The name can be null, and a string_view must not be built from a null pointer, so an empty one
  // stands in.
  const char* property = GetPropertyName(declaration.GetId());
  LeftOut piece{reason,
                listener.PositionOf(&declaration),
                style,
                property != nullptr ? std::string_view(property) : std::string_view(),
                declaration.GetValue(),
                why};
  listener.Report(piece);
}

}  // namespace

void ReportUnusedDeclarations(Platform& platform, const LeadBytes* lead, const Stylesheet& sheet,
                              std::string_view name, size_t textNumber,
                              const std::vector<uint8_t>& start, RecordDeclarations& declarations,
                              LeftOutListener& listener) {
  const Conversion whole =
      Convert(platform, lead, sheet, name, textNumber, start, declarations, prop::kNone);
  // The answers stay those of the whole style until the next conversion.
  const DeclarationRefs all = declarations.list();
  if (!whole.went_on) {
    if (const Declaration* display = declarations.Find(prop::kDisplay)) {
      Send(listener, name, LeftOutReason::kDisplayEnded, *display,
           "a style with this display is not converted further");
    }
    return;
  }
  // Only the winner of a property counts; the converters never see the
  // others. A winner counts when the record changes without its property.
  std::vector<const Declaration*> winners;
  // Gathered before the loop below, whose conversions refill `declarations` and would change what
  // Find answers.
  for (const Declaration* declaration : all)
    winners.push_back(declarations.Find(declaration->GetId()));
  // With color, margin, color, the first color is reported without a conversion, while margin and
  // the second color cost one each. Each is left out alone, so two reported declarations may still
  // matter when both are removed.
  for (size_t i = 0; i < all.size(); ++i) {
    const Declaration* declaration = all[i];
    if (winners[i] != declaration) {
      Send(listener, name, LeftOutReason::kNotUsed, *declaration,
           "a later declaration of the property wins");
    } else if (Convert(platform, lead, sheet, name, textNumber, start, declarations,
                       declaration->GetId())
                   .bytes == whole.bytes) {
      Send(listener, name, LeftOutReason::kNotUsed, *declaration,
           "the record is the same without it");
    }
  }
}

}  // namespace kzcss
