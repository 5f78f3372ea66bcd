/*
 * Builds test inputs in two forms: style sheet text, and the binary blocks that pass through
 * global memory. The text goes through KZ_Import, the resulting block is copied into a byte vector
 * and freed, and those bytes can then be rebuilt as export input. Vectors carry the data between
 * steps, so a handle is held only inside a helper or by the caller of NewGlobalBlock.
 */
#include "hardening/realistic_inputs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/export_input.h"
#include "kzcss/kzcss.h"

namespace kzcss::testing {

std::string RealisticStyleSheet(int variant) {
  const std::string v = std::to_string(variant);
  // Variant 3 gives v "3" and n "13": body text is 13pt, h1 is "2" followed by "3", so 23pt, and
  // the selectors end in note3, v3 and em3.
  const std::string n = std::to_string(10 + variant);
  return "/* document styles " + v +
         " */\n"
         "body { font-family: Georgia, serif; font-size: " +
         n +
         "pt; color: #222; "
         "line-height: 1.4em; margin: 0 }\n"
         "h1, h2, h3 { font-family: 'Trebuchet MS', sans-serif; font-weight: bold; "
         "page-break-after: avoid }\n"
         "h1 { font-size: 2" +
         v + "pt; text-align: center; margin: " + n +
         "pt 0 6pt 0; "
         "page-break-before: always }\n"
         "h2 { font-size: 16pt; border-bottom: 1px solid #999; display: block }\n"
         "h3.note" +
         v +
         " { font-style: italic; color: rgb(40%, 40%, 40%) }\n"
         "p { text-indent: 1.5em; margin: 0 0 " +
         n +
         "pt; widows: 3; orphans: 2; "
         "text-align: justify }\n"
         "blockquote { margin-left: 0.5in; margin-right: 0.5in; font-style: italic; "
         "border-left: thick double navy; padding-left: 6pt; display: block }\n"
         "pre, code { font-family: \"Courier New\", monospace; white-space: pre; "
         "background: #f4f4f4 url(x.png) no-repeat }\n"
         "ul.v" +
         v +
         " { list-style: square inside } ol { list-style-type: lower-roman }\n"
         "li { display: list-item; list-style-type: decimal; margin-left: 2em }\n"
         "td, th { padding: 2pt 4pt; border: 1px solid black; vertical-align: middle; "
         "background-color: white }\n"
         "th { font-weight: 700; text-align: left; float: right }\n"
         "table.grid { display: table; width: 100%; border-collapse: collapse }\n"
         "span.em" +
         v +
         " { display: inline; font-weight: bolder; "
         "text-decoration: underline line-through }\n"
         "div.box { position: absolute; top: 1in; left: " +
         n +
         "mm; width: 3cm; "
         "height: 25%; page-break-inside: avoid }\n"
         "@media print { p { color: black } }\n"
         ".hidden { display: none; color: red }\n"
         "a:link, a:visited { color: blue; text-decoration: none }\n"
         "small { font-size: x-small } big { font-size: 150% }\n";
}

std::vector<uint8_t> ImportBytes(const std::string& css) {
  KzHandle result = nullptr;
  const uint16_t status = KZ_Import(0, 0, css.c_str(), &result, 0, 0);
  EXPECT_EQ(status, KZ_STATUS_OK);
  // EXPECT_EQ records the failure but does not return, so this check keeps a failed import's
  // result from being locked and freed.
  if (status != KZ_STATUS_OK) return {};
  std::vector<uint8_t> bytes = GlobalBlockBytes(result);
  // The bytes are already copied, so the block can be released here; callers have no handle to
  // free.
  KzGlobalFree(result);
  return bytes;
}

std::vector<uint8_t> ExportInputFromImport(const std::vector<uint8_t>& block) {
  std::vector<uint8_t> out;
  std::string error;
  // The error text is streamed after the call has filled it, and only on failure; execution then
  // continues and returns whatever is in out.
  EXPECT_TRUE(kztool::BuildExportInput(kztool::RecordsOfStyleList(block), out, error)) << error;
  return out;
}

// The caller owns the returned handle, which is unlocked and must be locked again before its bytes
// are read.
void* NewGlobalBlock(const std::vector<uint8_t>& bytes) {
  KzHandle block = KzGlobalAlloc(KZ_GMEM_MOVEABLE, bytes.size());
  void* p = KzGlobalLock(block);
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  KzGlobalUnlock(block);
  return block;
}

std::vector<uint8_t> GlobalBlockBytes(void* block) {
  KzHandle h = static_cast<KzHandle>(block);
  const uint8_t* p = static_cast<const uint8_t*>(KzGlobalLock(h));
  // The length comes from the block itself, and the copy is made while the lock keeps p valid.
  std::vector<uint8_t> bytes(p, p + KzGlobalSize(h));
  KzGlobalUnlock(h);
  return bytes;
}

}  // namespace kzcss::testing
