/*
 * Turns a style sheet into one HTML page and writes it out. RunPreview reads the input, imports
 * it, decodes the result block and converts the records to the host's form; the first step that
 * fails leaves its text in the PreviewHeader and sets the exit code. The page is written after
 * such a failure too, so the header has to make sense with no records. PreviewPage builds the page
 * in one string and sorts the left-out pieces first, because both the header and the cards need
 * their share.
 */
#include "preview/page.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "commands.h"
#include "explain.h"
#include "files.h"
#include "host/host_library.h"
#include "host/host_records.h"
#include "preview/card.h"
#include "preview/escape.h"
#include "preview/left_out.h"

namespace kztool {
namespace {

// No script, no fetch of any kind: the page is read, never run. Inline
// styles carry every card's drawing and are all it allows.
constexpr char kContentSecurityPolicy[] =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

// The sample texts are generated content, so the page holds each once
// rather than once per card. A sample paper stands for the host's page:
// black on white, 12pt serif until the record says otherwise; it is cut off
// at a height that a very narrow or very large style would pass.
constexpr char kPageStyle[] = R"css(
:root{color-scheme:light;--ink:#1f2633;--muted:#5d6878;--line:#d8dde5;--bg:#eef1f5}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--ink);font:14px/1.45 system-ui,"Segoe UI",Roboto,"DejaVu Sans",sans-serif}
.top{padding:18px 28px 16px;background:#fff;border-bottom:1px solid var(--line)}
.top h1{margin:0 0 2px;font-size:20px;font-weight:650;overflow-wrap:anywhere}
.top h1 code{font:600 18px ui-monospace,"DejaVu Sans Mono",monospace;background:#f1f3f7;padding:1px 6px;border-radius:4px}
.meta,.note{margin:4px 0 0;color:var(--muted)}
.note{font-size:12.5px}
.failed{margin:12px 0 0;padding:10px 14px;border:1px solid #e3a3a3;border-radius:6px;background:#fdf0f0;color:#8b1c1c;font-weight:600}
.counts{display:flex;flex-wrap:wrap;gap:8px;margin:12px 0 0;padding:0;list-style:none}
.counts li{padding:2px 12px;border-radius:999px;border:1px solid var(--line);background:#f6f8fa}
.counts b{font-variant-numeric:tabular-nums}
.cards{display:grid;grid-template-columns:repeat(auto-fill,minmax(330px,1fr));gap:14px;padding:18px 28px 36px;align-items:start}
.card{min-width:0;background:#fff;border:1px solid var(--line);border-radius:8px;padding:10px 14px 10px;box-shadow:0 1px 2px rgba(20,30,50,.06);content-visibility:auto;contain-intrinsic-size:auto 230px}
.card>header{display:flex;align-items:baseline;gap:8px;margin-bottom:8px}
.card h2{flex:1;margin:0;font:600 14.5px/1.3 ui-monospace,"DejaVu Sans Mono",monospace;overflow-wrap:anywhere}
.card h2:empty::before{content:"(no name)";font-style:italic;color:var(--muted)}
.no{color:var(--muted);font-size:12px;font-variant-numeric:tabular-nums}
.kind,.counts li{font-size:12px}
.kind{padding:1px 8px;border-radius:999px;white-space:nowrap}
.k-p .kind,.counts .k-p{background:#e7eefc;color:#23449c}
.k-c .kind,.counts .k-c{background:#e4f4e8;color:#1b6631}
.k-t .kind,.counts .k-t{background:#fcefdf;color:#86480a}
.k-x .kind,.counts .k-x,.k-u .kind,.counts .k-u{background:#eceef1;color:#5d6878}
.card.k-x{opacity:.62;box-shadow:none}
.k-x .paper{filter:grayscale(1)}
.reason{margin:0 0 8px;font-size:12.5px;font-style:italic;color:var(--muted)}
.paper{display:flow-root;overflow:hidden;max-height:300px;padding:10px 12px;border:1px solid #e2e6ec;border-radius:4px;background:#fff;color:#000;font:12pt serif}
.paper p,.paper table{margin:0}
.paper table{border-collapse:separate;border-spacing:0}
p.s::before{content:"The host draws this paragraph in the style. A second sentence wraps it onto the next line, so indents and spacing show."}
.n::before{content:"A plain paragraph with "}
span.s::before{content:"words in the character style"}
.n::after{content:" inside it, and plain text again."}
.cell::before{content:"Table cell text in the style"}
.tags{display:flex;flex-wrap:wrap;gap:4px;margin:8px 0 0;padding:0;list-style:none}
.tags li{padding:0 6px;border:1px solid var(--line);border-radius:3px;font-size:11.5px;color:var(--muted)}
.tags .pg{background:#fff7e0;border-color:#ecd8a2;color:#6f5200}
details{margin-top:8px;font-size:12px}
summary{cursor:pointer;color:var(--muted)}
pre{margin:6px 0 0;padding:8px 10px 8px calc(10px + 6ch);text-indent:-6ch each-line;overflow:auto;border-radius:4px;background:#f5f7fa;font:11.5px/1.4 ui-monospace,"DejaVu Sans Mono",monospace;white-space:pre-wrap;overflow-wrap:anywhere}
ul.lo{margin:6px 0 0;padding:8px 10px;list-style:none;border-radius:4px;background:#f5f7fa;font:11.5px/1.4 ui-monospace,"DejaVu Sans Mono",monospace;white-space:pre-wrap;overflow-wrap:anywhere}
ul.lo li{padding-left:4ch;text-indent:-4ch}
ul.lo .at{color:var(--muted)}
.top .note code{font:12px ui-monospace,"DejaVu Sans Mono",monospace}
)css";

std::string Grouped(size_t number) {
  std::string digits = std::to_string(number);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits from there to the end are a multiple of three.
    // For 1234567 that holds at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; the test on
    // i keeps "123" from becoming ",123".
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Only a count of exactly 1 takes the singular, so zero reads "0 bytes".
std::string Plural(size_t count, const char* one, const char* many) {
  return Grouped(count) + " " + (count == 1 ? one : many);
}

// Closes the header element on both ways out: a failed import gets the failure text and returns
// early, so the counts and the notes appear only for an imported sheet.
void AppendHeader(const PreviewHeader& header, const std::vector<StyleRecord>& records,
                  const std::vector<const LeftOutPiece*>& on_no_card, std::string& out) {
  out += "<header class=\"top\"><h1>Style preview of <code>";
  AppendHtmlEscaped(header.file, out);
  out += "</code></h1><p class=\"meta\">";
  out += header.file_read ? Plural(header.file_bytes, "byte", "bytes") : "not read";
  // The status is fixed text because RunPreview sets imported only after the status compared equal
  // to KZ_STATUS_OK and the block decoded.
  if (header.imported) {
    out += " \xC2\xB7 import status 0 (ok): " + Plural(records.size(), "style", "styles") +
           " in a block of " + Plural(header.block_bytes, "byte", "bytes");
  }
  out += "</p>";
  if (!header.imported) {
    out += "<p class=\"failed\">";
    AppendHtmlEscaped(header.failure, out);
    out += "</p></header>";
    return;
  }
  // The three arrays run in parallel in the order of the CardKind enumerators, since counts is
  // filled by enumerator value but read by the index of kKinds and kClasses. Ended is 3, so it
  // must be kKinds[3] and "k-x". A new kind needs an entry in each array and a higher loop bound.
  const CardKind kKinds[] = {CardKind::Paragraph, CardKind::Character, CardKind::TableCell,
                             CardKind::Ended, CardKind::Unknown};
  const char* const kClasses[] = {"k-p", "k-c", "k-t", "k-x", "k-u"};
  size_t counts[5] = {};
  for (const StyleRecord& r : records) ++counts[static_cast<int>(KindOfRecord(r))];
  out += "<ul class=\"counts\">";
  for (int i = 0; i < 5; ++i) {
    // The other kinds are listed even at zero; the unknown kind shows up only when a record has
    // it.
    if (kKinds[i] == CardKind::Unknown && counts[i] == 0) continue;
    out += std::string("<li class=\"") + kClasses[i] + "\"><b>" + Grouped(counts[i]) + "</b> " +
           CardKindName(kKinds[i]) + "</li>";
  }
  out +=
      "</ul><p class=\"note\">Each card is drawn from the style record the host receives, "
      "not from the CSS: a field the record does not mark as set is left to the host "
      "and drawn plain. Open \xE2\x80\x9CRecord values\xE2\x80\x9D for the numbers.</p>";
  AppendLeftOutNote(on_no_card, out);
  out += "</header>";
}

bool WritePage(const std::string& page, const std::string& output, std::string& error) {
  if (output.empty()) {
    if (WriteStdout(page)) return true;
    error = std::string("cannot write standard output: ") + std::strerror(errno);
    return false;
  }
  AtomicFile file;
  // The steps run in this order and && stops at the first that fails, so Commit is reached only
  // after the whole page was written.
  return file.Open(output, error) && file.Write(page.data(), page.size(), error) &&
         file.Commit(error);
}

}  // namespace

std::string PreviewPage(const PreviewHeader& header, const std::vector<StyleRecord>& records,
                        const std::vector<LeftOutPiece>& left_out) {
  // The lists hold pointers into left_out, which the caller keeps alive until the page is a
  // finished string.
  const LeftOutOnCards placed = PlaceLeftOut(left_out, records);
  std::string out;
  // A rough guess that saves reallocations: 10 records reserve 4096 + 12000 = 16096 bytes. A
  // longer page still grows as needed.
  out.reserve(4096 + records.size() * 1200);
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  // The policy stands before the style element because a policy in a meta element does not govern
  // what precedes it. It goes unescaped into a double-quoted attribute, so it may hold single
  // quotes only.
  out += kContentSecurityPolicy;
  out +=
      "\"><meta name=\"referrer\" content=\"no-referrer\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<meta name=\"generator\" content=\"kzcss preview\"><title>kzcss preview: ";
  AppendHtmlEscaped(header.file, out);
  out += "</title><style>";
  // Not escaped: a style element's content is raw text in which character references are not
  // decoded, so an escaped ">" or quote would break the rules.
  out += kPageStyle;
  out += "</style></head>\n<body>";
  AppendHeader(header, records, placed.on_no_card, out);
  out += "\n<main class=\"cards\">\n";
  // placed.cards has one list per record in the same order, so one index serves both; the position
  // shown counts from 1.
  for (size_t i = 0; i < records.size(); ++i) AppendCard(records[i], i + 1, placed.cards[i], out);
  out += "</main></body></html>\n";
  return out;
}

// The exit code tells which step failed, but a page that cannot be written gives kExitFileError
// whatever came before.
int RunPreview(const PreviewOptions& options) {
  PreviewHeader header;
  header.file = options.input == "-" ? "standard input" : options.input;
  std::vector<StyleRecord> records;
  std::vector<LeftOutPiece> left_out;
  std::vector<uint8_t> text;
  std::string error;
  int exit_code = kExitOk;
  if (!ReadInput(options.input, text, error)) {
    header.failure = error;
    exit_code = kExitFileError;
  } else {
    header.file_read = true;
    header.file_bytes = text.size();
    ExplainedImport outcome = ExplainImport(text);
    // The status is tested before the block, so an empty block counts as bad data only when the
    // import claimed success.
    if (outcome.status != KZ_STATUS_OK) {
      header.failure = "import failed: " + ImportStatusText(outcome.status) + " (status " +
                       std::to_string(outcome.status) + ")";
      exit_code = kExitConversionFailed;
    } else if (outcome.block.empty()) {
      header.failure = "import failed: the import reported success but gave no result block";
      exit_code = kExitBadData;
    } else if (!DecodeStyleList(outcome.block, records, error)) {
      header.failure = "import returned a malformed style list: " + error;
      // Drops any records decoded before the error, since PreviewPage would draw cards for them
      // under a header that reports failure.
      records.clear();
      exit_code = kExitBadData;
    } else {
      header.imported = true;
      header.block_bytes = outcome.block.size();
      records = HostRecordsFromImport(std::move(records));
      // Moved out of outcome, which ends with this block, while PreviewPage needs the pieces
      // later.
      left_out = std::move(outcome.pieces);
    }
  }
  // A failed import still gets its page, which says why it is empty.
  if (exit_code != kExitOk) ReportError(header.failure);
  if (!WritePage(PreviewPage(header, records, left_out), options.output, error)) {
    ReportError(error);
    return kExitFileError;
  }
  return exit_code;
}

}  // namespace kztool
