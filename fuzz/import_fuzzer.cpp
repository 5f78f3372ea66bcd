// Feeds KZ_Import 8-bit text or UTF-16 text with a byte-order mark in either
// byte order (chosen by the first input byte) and checks the result block:
// its header and the recordSize chain must add up exactly, and a failed call
// must store nothing.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_checks.h"
#include "kzcss/kzcss.h"

namespace {

uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

std::vector<uint8_t> MakeText(const uint8_t* data, size_t size) {
  std::vector<uint8_t> text;
  const int mode = size == 0 ? 0 : data[0] % 3;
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
  FUZZ_CHECK(blockSize >= 16);
  const uint8_t* p = static_cast<const uint8_t*>(KzGlobalLock(block));
  FUZZ_CHECK(p != nullptr);
  const uint32_t used = U32(p);
  FUZZ_CHECK(U32(p + 4) == 16);
  FUZZ_CHECK(U32(p + 8) == 100);
  FUZZ_CHECK(used <= blockSize);
  const uint32_t count = U32(p + 12);
  size_t offset = 16;
  for (uint32_t i = 0; i < count; ++i) {
    FUZZ_CHECK(offset + 274 <= used);
    const uint32_t recordSize = U32(p + offset);
    const uint16_t nameLength = U16(p + offset + 246);
    FUZZ_CHECK(nameLength >= 2 && nameLength % 2 == 0);
    FUZZ_CHECK(recordSize >= 274u + nameLength);
    FUZZ_CHECK(offset + recordSize <= used);
    // The name ends with its zero unit.
    FUZZ_CHECK(U16(p + offset + 274 + nameLength - 2) == 0);
    offset += recordSize;
  }
  FUZZ_CHECK(offset == used);
  KzGlobalUnlock(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> text = MakeText(data, size);
  KzHandle untouched = reinterpret_cast<KzHandle>(uintptr_t{0x5EED});
  KzHandle result = untouched;
  const uint16_t status = KZ_Import(1, 2, text.data(), &result, 5, 6);
  if (status == KZ_STATUS_OK) {
    FUZZ_CHECK(result != untouched && result != nullptr);
    CheckBlock(result);
    FUZZ_CHECK(KzGlobalFree(result) == nullptr);
  } else {
    FUZZ_CHECK(status == KZ_STATUS_BAD_INPUT ||
               status == KZ_STATUS_OUT_OF_GLOBAL_MEMORY ||
               status == KZ_STATUS_FAILED);
    FUZZ_CHECK(result == untouched);
  }
  return 0;
}
