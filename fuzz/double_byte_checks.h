// What must hold of the reader where the code page is double-byte, for the
// import fuzzer. With code page 932's lead bytes:
// - a text without a lead byte reads as it does without lead bytes;
// - the second byte of a pair is carried, never read: the text with every
//   second byte changed reads to the same rules, whose texts differ only in
//   those second bytes, each changed as the text's was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "model/stylesheet.h"
#include "platform/lead_bytes.h"
#include "reader/css_reader.h"

namespace fuzz_double_byte {

inline const kzcss::LeadBytes& Cp932LeadBytes() {
  static const kzcss::LeadBytes lead = [] {
    kzcss::LeadBytes bytes;
    bytes.AddRange(0x81, 0x9F);
    bytes.AddRange(0xE0, 0xFC);
    return bytes;
  }();
  return lead;
}

// Every selector and declaration of the sheet, in order, one text each,
// with the bytes the reader kept.
inline std::vector<std::string> SheetTexts(const kzcss::Stylesheet& sheet) {
  std::vector<std::string> texts;
  for (const auto& rule : sheet.rules()) {
    texts.push_back("rule");
    for (const auto& selector : rule->selectors()) {
      texts.push_back("selector " + std::string(selector->GetText()));
    }
    for (const auto& declaration : rule->declarations()) {
      texts.push_back("declaration " + std::to_string(declaration->GetId()) + " " +
                      std::string(declaration->GetValue()));
    }
  }
  return texts;
}

inline std::vector<std::string> Read(const std::string& text, const kzcss::LeadBytes& lead) {
  kzcss::Stylesheet sheet;
  kzcss::ParseStylesheet(text.c_str(), sheet, nullptr, lead);
  return SheetTexts(sheet);
}

// A permutation of the bytes 1..255 (127 and 255 share no factor), so that
// no second byte becomes the NUL that ends a text.
inline uint8_t Changed(uint8_t byte) {
  return static_cast<uint8_t>((static_cast<unsigned>(byte - 1) * 127u + 61u) % 255u + 1u);
}

// `text` (up to its first NUL) read with and without lead bytes.
inline void Check(std::string text) {
  text = text.substr(0, text.find('\0'));
  const kzcss::LeadBytes& lead = Cp932LeadBytes();
  const std::vector<std::string> read = Read(text, lead);

  std::string changed = text;
  bool has_lead = false;
  for (size_t at = 0; at < changed.size(); ++at) {
    if (!lead.Contains(static_cast<unsigned char>(changed[at]))) continue;
    has_lead = true;
    if (at + 1 < changed.size()) {
      ++at;
      changed[at] = static_cast<char>(Changed(static_cast<uint8_t>(changed[at])));
    }
  }
  if (!has_lead) {
    FUZZ_CHECK(read == Read(text, kzcss::LeadBytes()));
    return;
  }

  const std::vector<std::string> read_changed = Read(changed, lead);
  FUZZ_CHECK(read.size() == read_changed.size());
  for (size_t i = 0; i < read.size(); ++i) {
    const std::string& a = read[i];
    const std::string& b = read_changed[i];
    FUZZ_CHECK(a.size() == b.size());
    for (size_t at = 0; at < a.size(); ++at) {
      if (a[at] == b[at]) continue;
      // Only a second byte differs, and as the text's did.
      FUZZ_CHECK(at > 0 && lead.Contains(static_cast<unsigned char>(a[at - 1])));
      FUZZ_CHECK(static_cast<uint8_t>(b[at]) == Changed(static_cast<uint8_t>(a[at])));
    }
  }
}

}  // namespace fuzz_double_byte
