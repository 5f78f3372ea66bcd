// Feeds KZ_Import 8-bit text or UTF-16 text with a byte-order mark in either
// byte order (chosen by the first input byte) and checks the result block:
// its header and the recordSize chain must add up exactly, and a failed call
// must store nothing. The same text imported with a listener must give the
// same status and the same bytes, and every piece it hears must have a
// place inside the text.
//
// The first byte's top bit, or KZCSS_FUZZ_DOUBLE_BYTE=1 in the environment
// for every input, runs the import on the double-byte test platform (code
// page 932's lead bytes); 8-bit text is then also read as double_byte_checks.h
// says.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "double_byte_checks.h"
#include "filter/conversions.h"
#include "fuzz_checks.h"
#include "kzcss/kzcss.h"
#include "kzcss/style_list.h"
#include "platform/platform.h"
#include "reader/left_out.h"
#include "support/double_byte_platform.h"

namespace {

// The form of the text: 0 for 8-bit text, 1 and 2 for UTF-16.
int TextForm(const uint8_t* data, size_t size) { return size == 0 ? 0 : (data[0] & 0x7F) % 3; }

bool OnDoubleBytePlatform(const uint8_t* data, size_t size) {
  static const bool always = [] {
    const char* named = std::getenv("KZCSS_FUZZ_DOUBLE_BYTE");
    return named != nullptr && std::strcmp(named, "1") == 0;
  }();
  return always || (size > 0 && (data[0] & 0x80) != 0);
}

std::vector<uint8_t> MakeText(const uint8_t* data, size_t size) {
  std::vector<uint8_t> text;
  const int mode = TextForm(data, size);
  if (size > 0) {
    ++data;
    --size;
  }
  if (mode == 0) {
    // 8-bit text that happens to start with a byte-order mark is UTF-16 by
    // the interface's rule, so the padding also holds an aligned zero unit.
    text.assign(data, data + size);
    text.insert(text.end(), 4, 0);
    return text;
  }
  const bool little = mode == 1;
  text.push_back(little ? 0xFF : 0xFE);
  text.push_back(little ? 0xFE : 0xFF);
  text.insert(text.end(), data, data + (size & ~size_t{1}));
  text.push_back(0);
  text.push_back(0);
  return text;
}

void CheckBlock(KzHandle block) {
  const size_t blockSize = KzGlobalSize(block);
  FUZZ_CHECK(blockSize >= KZ_LIST_HEADER_SIZE);
  const uint8_t* p = static_cast<const uint8_t*>(KzGlobalLock(block));
  FUZZ_CHECK(p != nullptr);
  const uint32_t used = KzGetU32(p, KZ_LIST_HEADER_BYTES_IN_USE);
  FUZZ_CHECK(KzGetU32(p, KZ_LIST_HEADER_HEADER_SIZE) == KZ_LIST_HEADER_SIZE);
  FUZZ_CHECK(KzGetU32(p, KZ_LIST_HEADER_CONSTANT) == KZ_LIST_HEADER_CONSTANT_VALUE);
  FUZZ_CHECK(used <= blockSize);
  const uint32_t count = KzGetU32(p, KZ_LIST_HEADER_RECORD_COUNT);
  size_t offset = KZ_LIST_HEADER_SIZE;
  for (uint32_t i = 0; i < count; ++i) {
    FUZZ_CHECK(offset + KZ_RECORD_FIXED_SIZE <= used);
    const uint8_t* record = p + offset;
    const uint32_t recordSize = KzGetU32(record, KZ_RECORD_RECORD_SIZE);
    const uint16_t nameLength = KzGetU16(record, KZ_RECORD_NAME_LENGTH);
    FUZZ_CHECK(nameLength >= 2 && nameLength % 2 == 0);
    FUZZ_CHECK(recordSize >= uint32_t{KZ_RECORD_FIXED_SIZE} + nameLength);
    FUZZ_CHECK(offset + recordSize <= used);
    // The name ends with its zero unit.
    FUZZ_CHECK(KzGetU16(record, KZ_RECORD_NAME + nameLength - 2) == 0);
    offset += recordSize;
  }
  FUZZ_CHECK(offset == used);
  KzGlobalUnlock(block);
}

std::vector<uint8_t> BlockBytes(KzHandle block) {
  const auto* p = static_cast<const uint8_t*>(KzGlobalLock(block));
  std::vector<uint8_t> bytes(p, p + KzGlobalSize(block));
  KzGlobalUnlock(block);
  return bytes;
}

// Lines and columns stay within the text's own: no more lines than line
// breaks allow, no column past the longest line.
class PlaceChecker : public kzcss::LeftOutListener {
 public:
  explicit PlaceChecker(size_t textBytes) : limit_(textBytes + 1) {}
  void Report(const kzcss::LeftOut& piece) override {
    FUZZ_CHECK(piece.position.line >= 1 && piece.position.line <= limit_);
    FUZZ_CHECK(piece.position.column >= 1 && piece.position.column <= limit_);
  }

 private:
  size_t limit_;
};

// The import of `text` with a listener: its status, and its block's bytes.
uint16_t ImportListening(kzcss::Platform& platform, const std::vector<uint8_t>& text,
                         std::vector<uint8_t>& bytes) {
  PlaceChecker checker(text.size());
  kzcss::GlobalHandle block = nullptr;
  const uint16_t status = kzcss::RunImport(platform, 1, 2, text.data(), &block, 5, 6, &checker);
  if (status == KZ_STATUS_OK && block != nullptr) {
    bytes = BlockBytes(static_cast<KzHandle>(block));
    KzGlobalFree(static_cast<KzHandle>(block));
  }
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> text = MakeText(data, size);
  static kzcss::DoubleBytePlatform double_byte =
      kzcss::DoubleBytePlatform::Like932(kzcss::SystemPlatform());
  const bool pairs = OnDoubleBytePlatform(data, size);
  kzcss::Platform& platform = pairs ? double_byte : kzcss::SystemPlatform();
  if (pairs && TextForm(data, size) == 0) {
    fuzz_double_byte::Check(std::string(text.begin(), text.end()));
  }
  KzHandle untouched = reinterpret_cast<KzHandle>(uintptr_t{0x5EED});
  KzHandle result = untouched;
  // KZ_Import's own call, on the platform the input chose.
  const uint16_t status = kzcss::RunImport(platform, 1, 2, text.data(), &result, 5, 6);
  std::vector<uint8_t> heard_bytes;
  const uint16_t heard_status = ImportListening(platform, text, heard_bytes);
  FUZZ_CHECK(heard_status == status);
  if (status == KZ_STATUS_OK) {
    FUZZ_CHECK(result != untouched && result != nullptr);
    CheckBlock(result);
    FUZZ_CHECK(BlockBytes(result) == heard_bytes);
    FUZZ_CHECK(KzGlobalFree(result) == nullptr);
  } else {
    FUZZ_CHECK(status == KZ_STATUS_BAD_INPUT || status == KZ_STATUS_OUT_OF_GLOBAL_MEMORY ||
               status == KZ_STATUS_FAILED);
    FUZZ_CHECK(result == untouched);
  }
  return 0;
}
