// Turns the selectors of a parsed style sheet into import records: one
// record per distinct selector text, the first selector with a text
// winning, each built in place at the end of the result block.
//
// The caller must ensure: the platform, the sheet and the result block
// outlive the builder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/name_set.h"
#include "import/record_context.h"
#include "import/record_declarations.h"
#include "import/result_block.h"
#include "model/stylesheet.h"
#include "reader/left_out.h"
#include "wire/blocks.h"

namespace kzcss {

class StyleListBuilder : public RecordSink, private StoredForm {
 public:
  // `platform` converts the names and face names to UTF-16. What the
  // conversion leaves unused is told to `listener` when it is not null.
  // `lead` (null: none) holds the lead bytes of the names' code page; it
  // must outlive the builder.
  StyleListBuilder(Platform& platform, Stylesheet& sheet, ResultBlock& block,
                   LeftOutListener* listener = nullptr, const LeadBytes* lead = nullptr)
      : platform_(platform),
        listener_(listener),
        lead_(lead),
        sheet_(sheet),
        block_(block),
        emitted_(*this) {}

  // Every selector of every rule, in document order. A text met again can
  // give no second record, so each distinct text is converted once, at its
  // first occurrence. The block first gets room for the records' fixed
  // parts and names and an eighth more for their extensions.
  void ConvertSheet();

  // Writes the block's header and hands it over.
  GlobalHandle Finish();

  // Appends to the record under construction and counts the bytes in its
  // recordSize.
  void AppendBytes(const uint8_t* bytes, size_t count) override;
  uint8_t* FixedPart() override { return block_.At(record_start_); }

 private:
  // The stored form of a record name: the little-endian UTF-16 bytes with
  // the terminating zero unit.
  struct StoredName {
    const uint8_t* bytes;
    size_t size;
  };
  // The stored form of `name`, in `wide` (the host's own order on a
  // little-endian host) or in `ordered`; valid until they change. The caller
  // ensures that a NUL byte follows `name` (selector texts have one).
  StoredName ToStoredForm(std::string_view name, std::vector<char16_t>& wide,
                          std::vector<uint8_t>& ordered);
  // Only ever given selector texts, the sources this builder inserts.
  void Convert(std::string_view source, std::vector<uint8_t>& stored) override;
  // Appends at most one record for the selector text `name`, numbered
  // `number` in the sheet, which differs from every text converted before.
  void ConvertName(std::string_view name, size_t number);
  void BeginRecord(StoredName stored);

  Platform& platform_;
  LeftOutListener* listener_;
  const LeadBytes* lead_;
  Stylesheet& sheet_;
  ResultBlock& block_;
  uint32_t record_count_ = 0;
  // Where the record under construction starts in the block.
  uint32_t record_start_ = 0;
  // The stored form of the record under construction.
  std::vector<char16_t> wide_name_;
  std::vector<uint8_t> ordered_name_;
  // Scratch of Convert, apart from the name it is compared with.
  std::vector<char16_t> held_wide_;
  std::vector<uint8_t> held_ordered_;
  // Names of the records emitted so far.
  NameSet emitted_;
  // Reused by the record under construction.
  RecordDeclarations declarations_;
};

}  // namespace kzcss
