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
#include <unordered_set>

#include "filter/wire.h"
#include "import/record_context.h"
#include "import/record_staging.h"
#include "import/result_block.h"
#include "model/selector.h"
#include "model/stylesheet.h"

namespace kzcss {

class StyleListBuilder : public ExtensionSink {
 public:
  StyleListBuilder(Stylesheet& sheet, RecordStaging& staging, ResultBlock& block)
      : sheet_(sheet), staging_(staging), block_(block) {}

  // Appends at most one record; null selectors are skipped.
  void ConvertSelector(const Selector* selector);

  // Every selector of every rule, in document order.
  void ConvertSheet();

  // Moves the last records into the block, writes its header and hands it
  // over.
  GlobalHandle Finish();

  uint32_t recordCount() const { return record_count_; }

  // Appends to the record under construction and counts the bytes in its
  // recordSize.
  void AppendBytes(const uint8_t* bytes, size_t count) override;

 private:
  // A record with the current UTF-16 name was already emitted in this call.
  bool IsNameTaken() const;
  void BeginRecord();
  void SetCurrentName(const std::string& name);

  Stylesheet& sheet_;
  RecordStaging& staging_;
  ResultBlock& block_;
  uint32_t record_count_ = 0;
  std::array<uint8_t, wire::record::kFixedSize> fixed_{};
  std::string name_;
  std::u16string wide_name_;  // with its terminating zero unit
  // UTF-16 names of the records emitted so far.
  std::unordered_set<std::u16string> emitted_;
};

}  // namespace kzcss
