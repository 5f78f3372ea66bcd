// Turns the selectors of a parsed style sheet into import records: one
// record per distinct selector text, the first selector with a text
// winning, each built in the staging buffer and moved into the result
// block.
//
// The caller must ensure: the sheet, the staging buffer and the result
// block outlive the builder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filter/wire.h"
#include "import/name_set.h"
#include "import/record_context.h"
#include "import/record_declarations.h"
#include "import/record_staging.h"
#include "import/result_block.h"
#include "model/selector.h"
#include "model/stylesheet.h"

namespace kzcss {

class StyleListBuilder : public ExtensionSink, private StoredForm {
 public:
  StyleListBuilder(Stylesheet& sheet, RecordStaging& staging, ResultBlock& block)
      : sheet_(sheet), staging_(staging), block_(block), emitted_(*this) {}

  // Appends at most one record; null selectors are skipped.
  void ConvertSelector(const Selector* selector);

  // Appends at most one record for the selector text `name`.
  void ConvertName(std::string_view name);

  // Every selector of every rule, in document order. A text met again can
  // give no second record, so each distinct text is converted once, at its
  // first occurrence.
  void ConvertSheet();

  // Moves the last records into the block, writes its header and hands it
  // over.
  GlobalHandle Finish();

  uint32_t recordCount() const { return record_count_; }

  // Appends to the record under construction and counts the bytes in its
  // recordSize.
  void AppendBytes(const uint8_t* bytes, size_t count) override;

 private:
  // The little-endian UTF-16 bytes of the name with its terminating zero
  // unit, as the record stores them; `wide` is scratch. The caller ensures
  // that a NUL byte follows `name` (selector texts have one).
  static void ToStoredForm(std::string_view name, std::vector<char16_t>& wide,
                           std::vector<uint8_t>& stored);
  // Only ever given selector texts, the sources this builder inserts.
  void Convert(std::string_view source, std::vector<uint8_t>& stored) override;
  void BeginRecord();

  Stylesheet& sheet_;
  RecordStaging& staging_;
  ResultBlock& block_;
  uint32_t record_count_ = 0;
  std::array<uint8_t, wire::record::kFixedSize> fixed_{};
  std::vector<char16_t> wide_name_;  // scratch of ToStoredForm
  std::vector<uint8_t> stored_name_;  // of the record under construction
  // Names of the records emitted so far.
  NameSet emitted_;
  // Reused by the record under construction.
  RecordDeclarations declarations_;
};

}  // namespace kzcss
