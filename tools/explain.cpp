/*
 * Runs an import with a listener attached and presents what the listener was told. The collector
 * copies each reported piece as UTF-8, ExplainImport sorts the pieces by place, and the two output
 * functions turn the sorted list into grouped text or JSON. Both take their summary from
 * CountByReason, so the counts agree. The text form depends on the sorting, since it starts a
 * group whenever the selector changes from one piece to the next.
 */
#include "explain.h"

#include <algorithm>
#include <cstring>

#include "filter/conversions.h"
#include "host/host_library.h"
#include "host/text_codec.h"
#include "kzcss/kzcss.h"
#include "reader/left_out.h"

namespace kztool {
namespace {

// This order is the order of the summary. A reason missing here would still be listed and counted
// in the total, but would get no count of its own, so a new reason has to be added.
constexpr kzcss::LeftOutReason kReasons[] = {
    kzcss::LeftOutReason::kAtRule,        kzcss::LeftOutReason::kStrayText,
    kzcss::LeftOutReason::kEmptySelector, kzcss::LeftOutReason::kUnknownProperty,
    kzcss::LeftOutReason::kRefusedValue,  kzcss::LeftOutReason::kUnusedWord,
    kzcss::LeftOutReason::kNotUsed,       kzcss::LeftOutReason::kDisplayEnded,
};

// Keeps every reported piece in the order of the reports. The texts are copied during the call, so
// the stored pieces do not depend on the importer's buffers after it returns.
class Collector : public kzcss::LeftOutListener {
 public:
  void Report(const kzcss::LeftOut& piece) override {
    LeftOutPiece kept;
    kept.line = piece.position.line;
    kept.column = piece.position.column;
    kept.reason = kzcss::LeftOutReasonName(piece.reason);
    // The reader's texts are in the code page.
    kept.selector = AnsiToUtf8(std::string(piece.selector));
    kept.property = AnsiToUtf8(std::string(piece.property));
    kept.text = AnsiToUtf8(std::string(piece.text));
    kept.why = AnsiToUtf8(std::string(piece.why));
    pieces.push_back(std::move(kept));
  }
  std::vector<LeftOutPiece> pieces;
};

bool Before(const LeftOutPiece& a, const LeftOutPiece& b) {
  // A piece without a place goes last.
  const uint64_t ka = a.line == 0 ? UINT64_MAX : (uint64_t{a.line} << 32) | a.column;
  const uint64_t kb = b.line == 0 ? UINT64_MAX : (uint64_t{b.line} << 32) | b.column;
  return ka < kb;
}

// The pointers refer into the given vector, so they hold only while it lives and is not changed.
std::vector<const LeftOutPiece*> Pointers(const std::vector<LeftOutPiece>& pieces) {
  std::vector<const LeftOutPiece*> pointers;
  for (const LeftOutPiece& piece : pieces) pointers.push_back(&piece);
  return pointers;
}

}  // namespace

ExplainedImport ExplainImport(const std::vector<uint8_t>& text) {
  // The import gets a bare pointer without a length, so the text must carry its own terminator,
  // and this copy must outlive the call.
  const std::vector<uint8_t> terminated = TerminatedCssText(text);

  Collector collector;
  ExplainedImport result;
  KzHandle block = nullptr;
  result.status =
      kzcss::RunImport(kzcss::SystemPlatform(), 0, 0, terminated.data(), &block, 0, 0, &collector);
  if (result.status == KZ_STATUS_OK && block != nullptr) {
    // The block belongs to this function after a successful import: its bytes are copied out
    // before the handle is freed.
    CopyBlock(block, result.block);
    KzGlobalFree(block);
  }
  result.pieces = std::move(collector.pieces);
  // The sort must be stable: pieces at the same place keep the order in which they were reported.
  std::stable_sort(result.pieces.begin(), result.pieces.end(), Before);
  return result;
}

std::vector<std::pair<std::string, size_t>> CountByReason(
    const std::vector<const LeftOutPiece*>& pieces) {
  std::vector<std::pair<std::string, size_t>> counts;
  for (kzcss::LeftOutReason reason : kReasons) {
    const std::string name = kzcss::LeftOutReasonName(reason);
    const size_t n = static_cast<size_t>(std::count_if(
        pieces.begin(), pieces.end(), [&](const LeftOutPiece* p) { return p->reason == name; }));
    if (n != 0) counts.emplace_back(name, n);
  }
  return counts;
}

std::string DescribePiece(const LeftOutPiece& piece) {
  std::string line = piece.reason + "  ";
  if (!piece.property.empty() && piece.reason != "unknown-property") {
    line += piece.property + ": ";
  }
  // An empty text shows as a pair of quotes, so the line does not seem cut off.
  line += piece.text.empty() ? "\"\"" : piece.text;
  if (!piece.why.empty()) line += " (" + piece.why + ")";
  return line;
}

std::string DescribeLeftOut(const std::vector<LeftOutPiece>& pieces) {
  std::string out = "left out:\n";
  const std::string* group = nullptr;
  for (const LeftOutPiece& piece : pieces) {
    // Only neighbours are compared, so a selector that comes back later gets a second heading. The
    // null start gives the first piece a heading even when its selector is empty.
    if (group == nullptr || *group != piece.selector) {
      out +=
          "  " + (piece.selector.empty() ? std::string("(between rules)") : piece.selector) + "\n";
      group = &piece.selector;
    }
    out += "    " + std::to_string(piece.line) + ":" + std::to_string(piece.column) + "  " +
           DescribePiece(piece) + "\n";
  }
  out += "summary: " + std::to_string(pieces.size()) + " left out";
  const auto counts = CountByReason(Pointers(pieces));
  for (size_t i = 0; i < counts.size(); ++i) {
    // Two unknown-property pieces and one refused-value piece give "summary: 3 left out: 2
    // unknown-property, 1 refused-value"; with no pieces the line ends after "0 left out".
    out += (i == 0 ? ": " : ", ") + std::to_string(counts[i].second) + " " + counts[i].first;
  }
  return out + "\n";
}

Json LeftOutToJson(const std::vector<LeftOutPiece>& pieces) {
  Json list = Json::array();
  for (const LeftOutPiece& piece : pieces) {
    Json item;
    item["line"] = piece.line;
    item["column"] = piece.column;
    item["reason"] = piece.reason;
    item["selector"] = piece.selector;
    item["property"] = piece.property;
    item["text"] = piece.text;
    item["why"] = piece.why;
    list.push_back(std::move(item));
  }
  // Made an object explicitly, so that with nothing left out it is written as {} and not as null.
  Json summary = Json::object();
  for (const auto& [reason, n] : CountByReason(Pointers(pieces))) summary[reason] = n;
  Json out;
  out["leftOut"] = std::move(list);
  out["summary"] = std::move(summary);
  return out;
}

}  // namespace kztool
