// What the attribute converters of one import record work on: the 274-byte
// fixed part of the record under construction, the style sheet's answers for
// the record's name, and a sink that appends extension items after the name.
//
// Promises: field writes go through wire/blocks.h (little-endian, any alignment); a
// 16-bit field keeps the low 16 bits of the value written into it. The
// record is built where it will stay, so appending may move its fixed part:
// the context asks the sink for the new place after every append.
// The caller must ensure: the sheet, the name, the declaration tables and
// the sink outlive the context; Resolve() is called before any lookup; an
// address from fixedPart() is not used after an append.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/record_declarations.h"
#include "model/stylesheet.h"
#include "model/vocabulary_ids.h"
#include "platform/platform.h"

namespace kzcss {

// The record under construction.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // Appends bytes to the record (after its name).
  virtual void AppendBytes(const uint8_t* bytes, size_t count) = 0;
  // The record's fixed part, at its place until the next append.
  virtual uint8_t* FixedPart() = 0;
};

class RecordContext {
 public:
  // No number: the name is looked up in the sheet.
  static constexpr size_t kUnnumbered = SIZE_MAX;

  // `declarations` are the reusable tables that Resolve() fills for `name`,
  // the sheet's selector text numbered `textNumber` when one is given (see
  // Stylesheet::ForEachNumberedSelectorText).
  // `platform` converts text for the record; `lead` (null: none) holds the
  // lead bytes of its code page. `leftOut`, when not prop::kNone, is a
  // property that the record is converted without, as if the rules lacked
  // its declarations, to see what it changes.
  RecordContext(Platform& platform, const LeadBytes* lead, const Stylesheet& sheet,
                std::string_view name, RecordDeclarations& declarations, RecordSink& sink,
                size_t textNumber = kUnnumbered, PropertyId leftOut = prop::kNone)
      : platform_(platform),
        lead_(lead),
        left_out_(leftOut),
        sheet_(sheet),
        name_(name),
        text_number_(textNumber),
        declarations_(declarations),
        fixed_(sink.FixedPart()),
        sink_(sink) {}

  // --- The style sheet, for the record's name.
  // Resolves the name; false when no declaration names it.
  bool Resolve();
  // The winning value text, empty when the property is absent. Valid while
  // the sheet lives.
  std::string_view PropertyText(PropertyId id) const {
    const Declaration* winner = resolved_ ? declarations_.Find(id) : nullptr;
    return winner != nullptr ? winner->GetValue() : std::string_view();
  }
  // The keyword id of the winning text (exact comparison), 0 when absent or
  // not a keyword.
  KeywordId Keyword(PropertyId id) const;
  // Every declaration of every rule carrying the name, in document order.
  const DeclarationRefs& Declarations() const { return declarations_.list(); }

  // The record's name: the selector text it is made from.
  std::string_view name() const { return name_; }
  Platform& platform() { return platform_; }
  // The lead bytes of the name's code page; null when it has none.
  const LeadBytes* lead_bytes() const { return lead_; }

  bool tableStyle() const { return table_style_; }
  void setTableStyle(bool table) { table_style_ = table; }

  // --- The fixed part.
  void SetU8(size_t offset, uint32_t value);
  void SetU16(size_t offset, int64_t value);
  void SetU32(size_t offset, uint32_t value);
  uint16_t GetU16(size_t offset) const;
  uint8_t* fixedPart() { return fixed_; }
  void AddCharValid(uint32_t bits);
  void AddParaValid(uint32_t bits);

  // --- Extensions.
  void Append(const uint8_t* bytes, size_t count) {
    sink_.AppendBytes(bytes, count);
    fixed_ = sink_.FixedPart();
  }
  // {20, kind, code, 0, 0}.
  void AppendCodeItem(uint32_t kind, uint32_t code);
  // {24, kind, a, 3, 0} followed by value.
  void AppendValueItem(uint32_t kind, uint32_t a, int32_t value);

 private:
  Platform& platform_;
  const LeadBytes* lead_;
  PropertyId left_out_;
  const Stylesheet& sheet_;
  std::string_view name_;
  size_t text_number_;
  RecordDeclarations& declarations_;
  uint8_t* fixed_;
  RecordSink& sink_;
  bool resolved_ = false;
  bool table_style_ = false;
};

}  // namespace kzcss
