// Feeds KZ_Export two kinds of input blocks, chosen by the first byte: raw
// fuzz bytes (to reach the header and bounds checks), and blocks built from
// the fuzz bytes that are structurally valid or nearly so (header, named
// sections or tables, style table, records), so that the record walk, the
// base-style comparison and the CSS writer are reached. Checks: a success
// gives a zero-terminated text whose length is the reported size (and, for
// built blocks, balanced braces); a failure stores nothing; a block refused
// as bad input, too new or for a bad style name is unchanged.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "kzcss/kzcss.h"
#include "kzcss/style_list.h"

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  KzPutU16(b.data(), at, v);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  KzPutU32(b.data(), at, v);
}

// A style name: mostly ordinary words, sometimes the names export treats
// specially, sometimes arbitrary units.
std::u16string MakeName(FuzzInput& in) {
  static const char* const kSpecial[] = {"[NORMAL]", "[Normal]", "body", "Body", "Heading 1",
                                         "a.b",      "x#y",      "a/b",  "p",    ""};
  std::u16string name;
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {
      const char* s = kSpecial[in.ConsumeIntegralInRange<size_t>(0, 9)];
      for (; *s; ++s) name.push_back(char16_t(*s));
      break;
    }
    case 1:
      for (int n = in.ConsumeIntegralInRange<int>(0, 40); n > 0; --n)
        name.push_back(in.ConsumeIntegral<uint16_t>());
      break;
    default:
      for (int n = in.ConsumeIntegralInRange<int>(1, 12); n > 0; --n)
        name.push_back(char16_t(in.ConsumeIntegralInRange<int>('A', 'z')));
  }
  return name;
}

std::vector<uint8_t> MakeRecord(FuzzInput& in, int styleCount) {
  std::vector<uint8_t> r(KZ_RECORD_FIXED_SIZE, 0);
  // Random fixed part, then the fields that matter set deliberately.
  std::string fixed = in.ConsumeBytesAsString(KZ_RECORD_FIXED_SIZE);
  std::memcpy(r.data(), fixed.data(), fixed.size());
  // Keep the face name to letters so that braces in the output come only
  // from the writer.
  for (size_t i = KZ_RECORD_FACE_NAME; i < KZ_RECORD_FACE_NAME + KZ_RECORD_FACE_NAME_BYTES; ++i)
    if (r[i] != 0) r[i] = uint8_t('a' + r[i] % 26);
  Put16(r, KZ_RECORD_STYLE_TYPE, uint16_t(in.ConsumeIntegralInRange<int>(0, 3)));
  Put16(r, KZ_RECORD_BASE_STYLE, uint16_t(in.ConsumeIntegralInRange<int>(0, styleCount + 1)));
  std::u16string name = MakeName(in);
  const bool terminate = in.ConsumeIntegralInRange<int>(0, 15) != 0;
  if (terminate) name.push_back(0);
  for (char16_t u : name) {
    r.push_back(uint8_t(u));
    r.push_back(uint8_t(u >> 8));
  }
  const uint16_t nameLength = uint16_t(name.size() * 2);
  Put16(r, KZ_RECORD_NAME_LENGTH, nameLength);
  const size_t extra = in.ConsumeIntegralInRange<size_t>(0, 40);
  r.resize(r.size() + extra, 0);
  Put32(r, KZ_RECORD_RECORD_SIZE, uint32_t(r.size()));
  return r;
}

// `damaged` tells whether a byte was overwritten at random, which may put a
// brace into a face name.
std::vector<uint8_t> MakeBlock(FuzzInput& in, bool* damaged) {
  std::vector<uint8_t> b(KZ_EXPORT_HEADER_SIZE, 0);
  const bool useTables = in.ConsumeBool();
  Put16(b, KZ_EXPORT_HEADER_VERSION, uint16_t(in.ConsumeIntegralInRange<int>(890, 1510)));
  const int sections = in.ConsumeIntegralInRange<int>(0, 3);
  Put16(b, KZ_EXPORT_HEADER_SECTION_COUNT, uint16_t(sections));
  Put32(b, KZ_EXPORT_HEADER_SECTION_OFFSET, KZ_EXPORT_HEADER_SIZE);
  const int tables = useTables ? in.ConsumeIntegralInRange<int>(1, 3) : 0;
  Put16(b, KZ_EXPORT_HEADER_TABLE_COUNT, uint16_t(tables));
  Put32(b, KZ_EXPORT_HEADER_TABLE_OFFSET, KZ_EXPORT_HEADER_SIZE);
  if (useTables) {
    for (int t = 0; t < tables; ++t) {
      const size_t at = b.size();
      const uint32_t body = in.ConsumeIntegralInRange<uint32_t>(0, 20);
      b.resize(at + KZ_TABLE_HEAD_SIZE + body, 0);
      Put32(b, at + KZ_TABLE_BODY_LENGTH, body);
    }
  } else {
    for (int s = 0; s < sections; ++s) {
      const size_t at = b.size();
      const uint16_t n = uint16_t(in.ConsumeIntegralInRange<int>(0, 4));
      const uint32_t body = in.ConsumeIntegralInRange<uint32_t>(0, 20);
      b.resize(at + KZ_SECTION_HEAD_SIZE(n) + body, 0);
      Put16(b, at + KZ_SECTION_NAME_UNITS, n);
      Put16(b, at + KZ_SECTION_TYPE,
            in.ConsumeIntegralInRange<int>(0, 9) ? KZ_SECTION_REQUIRED_TYPE : 3);
      for (int u = 0; u < n; ++u) b[at + KZ_SECTION_NAME + 2 * u] = 'S';
      Put32(b, at + KZ_SECTION_BODY_LENGTH(n), body);
    }
  }
  const size_t table = b.size();
  const int styleCount = in.ConsumeIntegralInRange<int>(0, 8);
  // The records follow the head directly (34) or a little later.
  const uint16_t len8 = uint16_t(in.ConsumeIntegralInRange<int>(34, 40));
  b.resize(table + KZ_STYLE_TABLE_LENGTHS_START + len8, 0);
  Put16(b, table + KZ_STYLE_TABLE_LENGTH_36, 0);
  Put16(b, table + KZ_STYLE_TABLE_LENGTH_38, 0);
  Put16(b, table + KZ_STYLE_TABLE_LENGTH_8, len8);
  Put16(b, table + KZ_STYLE_TABLE_STYLE_COUNT, uint16_t(styleCount));
  for (int i = 0; i < styleCount; ++i) {
    std::vector<uint8_t> r = MakeRecord(in, styleCount);
    b.insert(b.end(), r.begin(), r.end());
  }
  Put32(b, table + KZ_STYLE_TABLE_TABLE_SIZE,
        in.ConsumeIntegralInRange<int>(0, 7) ? 1000 : KZ_STYLE_TABLE_EMPTY_SIZE);
  // Now and then damage one placing field.
  *damaged = false;
  if (in.ConsumeIntegralInRange<int>(0, 3) == 0 && !b.empty()) {
    *damaged = true;
    const size_t at = in.ConsumeIntegralInRange<size_t>(0, b.size() - 1);
    b[at] = in.ConsumeIntegral<uint8_t>();
  }
  return b;
}

// `built`: the block came from MakeBlock undamaged, so braces can come only
// from the writer.
void RunExport(const std::vector<uint8_t>& bytes, bool built) {
  KzHandle input = KzGlobalAlloc(KZ_GMEM_MOVEABLE, bytes.size());
  if (input == nullptr) return;
  if (!bytes.empty()) {  // a block of 0 bytes cannot be locked
    void* p = KzGlobalLock(input);
    FUZZ_CHECK(p != nullptr);
    std::memcpy(p, bytes.data(), bytes.size());
    KzGlobalUnlock(input);
  }

  KzHandle untouched = reinterpret_cast<KzHandle>(uintptr_t{0x5EED});
  KzHandle result = untouched;
  uint32_t size = 0xDEADBEEF;
  const uint16_t status = KZ_Export(input, -1, &result, nullptr, &size);
  if (status == KZ_STATUS_OK) {
    FUZZ_CHECK(result != untouched && result != nullptr);
    FUZZ_CHECK(KzGlobalSize(result) == size_t{size} + 1);
    const char* text = static_cast<const char*>(KzGlobalLock(result));
    FUZZ_CHECK(text != nullptr);
    FUZZ_CHECK(text[size] == 0);
    FUZZ_CHECK(std::strlen(text) == size);
    if (built) {
      FUZZ_CHECK(std::count(text, text + size, '{') == std::count(text, text + size, '}'));
    }
    KzGlobalUnlock(result);
    FUZZ_CHECK(KzGlobalFree(result) == nullptr);
  } else {
    FUZZ_CHECK(status == KZ_STATUS_BAD_INPUT || status == KZ_STATUS_OUT_OF_GLOBAL_MEMORY ||
               status == KZ_STATUS_WRITE_FAILED || status == KZ_STATUS_FAILED ||
               status == KZ_STATUS_VERSION_TOO_NEW || status == KZ_STATUS_BAD_STYLE_NAME);
    FUZZ_CHECK(result == untouched);
    FUZZ_CHECK(size == 0xDEADBEEF);
    // A refused export leaves the host's block as it was.
    if ((status == KZ_STATUS_BAD_INPUT || status == KZ_STATUS_VERSION_TOO_NEW ||
         status == KZ_STATUS_BAD_STYLE_NAME) &&
        !bytes.empty()) {
      const void* after = KzGlobalLock(input);
      FUZZ_CHECK(after != nullptr);
      FUZZ_CHECK(std::memcmp(after, bytes.data(), bytes.size()) == 0);
      KzGlobalUnlock(input);
    }
  }
  FUZZ_CHECK(KzGlobalFree(input) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    RunExport(std::vector<uint8_t>(data + 1, data + size), false);
  } else {
    FuzzInput in(data + 1, size - 1);
    bool damaged = false;
    std::vector<uint8_t> block = MakeBlock(in, &damaged);
    RunExport(block, !damaged);
  }
  return 0;
}
