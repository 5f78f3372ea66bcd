#include "export_report.h"

#include "host/text_codec.h"
#include "kzcss/style_list.h"

namespace kztool {
namespace {

enum class Taken { NotAStyle, Unnamed, NormalStyle, Exported };

// The name as export reads it: up to the first zero unit, in the ANSI code
// page (Windows-1252 in the portable build), where it looks for the
// characters it refuses.
std::string AnsiName(const StyleRecord& record) {
  std::u16string name = record.name.substr(0, record.name.find(char16_t{0}));
  return Utf16ToAnsi(name);
}

bool IsNormalStyleName(const std::string& name) {
  return KzIsNormalStyleName(name.data(), name.size()) != 0;
}

// Sorts the records as export does, in order, since only the first style
// named [Normal] is left out.
std::vector<Taken> TakenByExport(const std::vector<StyleRecord>& records) {
  std::vector<Taken> taken;
  bool normal_seen = false;
  for (const StyleRecord& r : records) {
    uint16_t type = r.U16(KZ_RECORD_STYLE_TYPE);
    std::string name = AnsiName(r);
    if (type != 1 && type != 2) {
      taken.push_back(Taken::NotAStyle);
    } else if (name.empty()) {
      taken.push_back(Taken::Unnamed);
    } else if (!normal_seen && IsNormalStyleName(name)) {
      normal_seen = true;
      taken.push_back(Taken::NormalStyle);
    } else {
      taken.push_back(Taken::Exported);
    }
  }
  return taken;
}

// Control characters would break the one-line message; they show as '?'.
std::string Printable(const std::u16string& name) {
  std::string text = Utf16ToUtf8(name);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

}  // namespace

std::string BadStyleNameReport(const std::vector<StyleRecord>& records) {
  std::vector<Taken> taken = TakenByExport(records);
  for (size_t i = 0; i < records.size(); ++i) {
    if (taken[i] != Taken::Exported) continue;
    std::string name = AnsiName(records[i]);
    size_t at = name.find_first_of(kForbiddenNameCharacters);
    if (at == std::string::npos) continue;
    return "style " + std::to_string(i + 1) + " \"" + Printable(records[i].name) + "\" holds '" +
           name[at] + "'";
  }
  return "";
}

std::string NoRuleReport(const std::vector<StyleRecord>& records) {
  size_t counts[4] = {};
  for (Taken t : TakenByExport(records)) ++counts[static_cast<int>(t)];
  static const char* const kWhat[] = {"neither a paragraph nor a character style", "without a name",
                                      "the normal style, which export leaves out",
                                      "without a declaration to write"};
  std::string text = "from the " + std::to_string(records.size()) + " imported style" +
                     (records.size() == 1 ? "" : "s");
  const char* separator = ": ";
  for (int kind = 0; kind < 4; ++kind) {
    if (counts[kind] == 0) continue;
    text += separator + std::to_string(counts[kind]) + " " + kWhat[kind];
    separator = ", ";
  }
  return text;
}

}  // namespace kztool
