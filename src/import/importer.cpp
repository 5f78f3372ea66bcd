#include "import/importer.h"

#include <cstring>

#include "import/input_text.h"
#include "import/style_list_builder.h"
#include "reader/css_reader.h"
#include "wire/status.h"

namespace kzcss {

Importer::Importer(Platform& platform, uint32_t hostValue1, uint32_t hostValue2, const void* text,
                   void* resultAddress, uint32_t hostValue5, uint32_t hostValue6,
                   LeftOutListener* listener)
    : platform_(platform),
      listener_(listener),
      text_(text),
      result_address_(resultAddress),
      result_block_(platform) {
  (void)hostValue1, (void)hostValue2, (void)hostValue5, (void)hostValue6;
}

Importer::~Importer() = default;

const char* Importer::DecodeInput() {
  // Checked before the text, so a call with both arguments unusable raises Failed and not
  // BadInput.
  CheckResultAddress(platform_, result_address_);
  return DecodeCssText(platform_, text_, converted_text_);
}

void Importer::Run() {
  const char* text = DecodeInput();
  // Asked once: the reader and the names' classification read the
  // decoded text by the characters of the same code page.
  const LeadBytes lead = platform_.AnsiLeadBytes();
  sheet_ = std::make_unique<Stylesheet>();
  if (ParseStylesheet(text, *sheet_, listener_, lead) != 0) Raise(FilterStatus::Failed);
  if (sheet_->rules().empty()) Raise(FilterStatus::Failed);

  StyleListBuilder builder(platform_, *sheet_, result_block_, listener_, &lead);
  builder.ConvertSheet();
  GlobalHandle block = builder.Finish();
  // The host owns the block from here on.
  std::memcpy(result_address_, &block, sizeof block);
}

}  // namespace kzcss
