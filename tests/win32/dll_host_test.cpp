// kzcss.dll as the host sees it: how it loads, what it exports and imports,
// the calling convention, and the capability record through the real
// pointer probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <set>

#include "win32/host_memory.h"
#include "win32/loaded_dll.h"
#include "win32/pe_image.h"

namespace kzcss::win32test {
namespace {

TEST(DllLoad, LoadsAndFindsEachEntryPointByNameAndOrdinalAtOneAddress) {
  ASSERT_NE(KzcssDll(), nullptr) << DllLoadError();
  const EntryPoints byName = FindEntryPoints(Lookup::ByName);
  const EntryPoints byOrdinal = FindEntryPoints(Lookup::ByOrdinal);
  ASSERT_NE(byName.getFilterInfo, nullptr);
  ASSERT_NE(byName.import, nullptr);
  ASSERT_NE(byName.exportStyles, nullptr);
  EXPECT_EQ(byName.getFilterInfo, byOrdinal.getFilterInfo);
  EXPECT_EQ(byName.import, byOrdinal.import);
  EXPECT_EQ(byName.exportStyles, byOrdinal.exportStyles);
  // Three different functions, not one address found three times.
  EXPECT_NE(reinterpret_cast<void*>(byName.import), reinterpret_cast<void*>(byName.exportStyles));
  EXPECT_NE(reinterpret_cast<void*>(byName.import), reinterpret_cast<void*>(byName.getFilterInfo));
}

TEST(DllLoad, DecoratedAndPortableOnlyNamesAreNotExported) {
  ASSERT_NE(KzcssDll(), nullptr) << DllLoadError();
  for (const char* name :
       {"_KZ_Import@24", "KZ_Import@24", "_KZ_Export@20", "KZ_Export@20", "_GetFilterInfo@4",
        "GetFilterInfo@4", "_KZ_Import", "KzGlobalAlloc", "KzGlobalLock", "KzGlobalFree"}) {
    EXPECT_EQ(::GetProcAddress(KzcssDll(), name), nullptr) << name;
  }
}

TEST(DllExportTable, HoldsExactlyTheThreeUndecoratedNamesAtOrdinalsFiveToSeven) {
  ASSERT_NE(KzcssDll(), nullptr) << DllLoadError();
  ExportTable table;
  ASSERT_TRUE(ReadExportTable(KzcssDll(), &table));
  EXPECT_STRCASEEQ(table.dllName.c_str(), "kzcss.dll");

  std::set<std::pair<std::string, uint32_t>> found;
  for (const ExportedName& e : table.names) found.insert({e.name, e.ordinal});
  const std::set<std::pair<std::string, uint32_t>> expected = {
      {"KZ_Import", 5}, {"KZ_Export", 6}, {"GetFilterInfo", 7}};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(table.names.size(), 3u);
  EXPECT_EQ(table.ordinalsWithAddress, (std::vector<uint32_t>{5, 6, 7}));
  for (const ExportedName& e : table.names) {
    EXPECT_EQ(e.name.find('@'), std::string::npos) << e.name;
    EXPECT_NE(e.name.front(), '_') << e.name;
    EXPECT_NE(e.rva, 0u) << e.name;
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsSystemDll(const std::string& name) {
  static const std::set<std::string> kSystem = {"kernel32.dll", "user32.dll", "gdi32.dll",
                                                "msvcrt.dll",   "ntdll.dll",  "advapi32.dll",
                                                "ucrtbase.dll"};
  const std::string lower = Lower(name);
  return kSystem.count(lower) != 0 || lower.rfind("api-ms-win-", 0) == 0;
}

TEST(DllImportTable, DependsOnlyOnSystemDlls) {
  ASSERT_NE(KzcssDll(), nullptr) << DllLoadError();
  const std::vector<std::string> dlls = ReadImportedDlls(KzcssDll());
  std::set<std::string> lower;
  for (const std::string& dll : dlls) {
    EXPECT_TRUE(IsSystemDll(dll)) << "imports " << dll;
    lower.insert(Lower(dll));
  }
  // The services the filter takes from the system come from these three.
  EXPECT_EQ(lower.count("kernel32.dll"), 1u);
  EXPECT_EQ(lower.count("user32.dll"), 1u);
  EXPECT_EQ(lower.count("gdi32.dll"), 1u);
}

TEST(DllImportTable, RecognisesCompilerRuntimeDllsAsForeign) {
  // The check above must be able to fail.
  for (const char* dll : {"libstdc++-6.dll", "libgcc_s_dw2-1.dll", "libwinpthread-1.dll"}) {
    EXPECT_FALSE(IsSystemDll(dll)) << dll;
  }
}

// Calls `fn` with `count` zero arguments of 32 bits and returns how many
// bytes of arguments are still on the stack afterwards: 0 when the callee
// removed them, as the Windows API convention has it.
uintptr_t ArgumentBytesLeftByCall(void* fn, uintptr_t count) {
  uintptr_t before = 0;
  uintptr_t after = 0;
  uintptr_t counter = count;
  asm volatile(
      "movl %%esp, %0\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl $0\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n"
      "2:\n\t"
      "call *%3\n\t"
      "movl %%esp, %1\n\t"
      "movl %0, %%esp\n\t"
      : "=&r"(before), "=&r"(after), "+c"(counter)
      : "r"(fn)
      : "eax", "edx", "memory", "cc");
  return before - after;
}

TEST(DllCallingConvention, EachEntryPointRemovesItsOwnArguments) {
  ASSERT_NE(KzcssDll(), nullptr) << DllLoadError();
  const EntryPoints e = FindEntryPoints(Lookup::ByName);
  ASSERT_NE(e.import, nullptr);
  // All-zero arguments: a null record, a null text and a null input handle,
  // each refused without touching memory.
  EXPECT_EQ(ArgumentBytesLeftByCall(reinterpret_cast<void*>(e.getFilterInfo), 1), 0u);
  EXPECT_EQ(ArgumentBytesLeftByCall(reinterpret_cast<void*>(e.import), 6), 0u);
  EXPECT_EQ(ArgumentBytesLeftByCall(reinterpret_cast<void*>(e.exportStyles), 5), 0u);
}

// --- GetFilterInfo through the DLL.

constexpr uint8_t kUntouched = 0xAA;

std::vector<uint8_t> FullRecord(uint32_t size) {
  const uint8_t head[] = {static_cast<uint8_t>(size),
                          0,
                          0,
                          0,  // size
                          0x84,
                          0x03,
                          0,
                          0,  // 900
                          0xDC,
                          0x05,
                          0,
                          0,  // 1500
                          1,
                          0,
                          0,
                          0,  // 1
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,  // reserved
                          47,
                          0};  // 47
  std::vector<uint8_t> r(56, 0);
  std::copy(std::begin(head), std::end(head), r.begin());
  return r;
}

struct FilterInfoCase {
  const char* label;
  uint32_t callerSize;
  size_t bytesWritten;  // 0: the record must stay as it was
};

class DllFilterInfo : public ::testing::TestWithParam<Lookup> {};

TEST_P(DllFilterInfo, FillsAsManyBytesAsTheCallerAsksUpTo56) {
  const EntryPoints e = FindEntryPoints(GetParam());
  ASSERT_NE(e.getFilterInfo, nullptr) << DllLoadError();
  const FilterInfoCase cases[] = {
      {"size 8", 8, 8},    {"size 100", 100, 56}, {"size 56", 56, 56}, {"size 4", 4, 4},
      {"size 23", 23, 23}, {"size 3", 3, 0},      {"size 0", 0, 0},
  };
  for (const FilterInfoCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<uint8_t> record(120, kUntouched);
    std::memcpy(record.data(), &c.callerSize, 4);
    std::vector<uint8_t> expected = record;
    if (c.bytesWritten != 0) {
      const std::vector<uint8_t> full = FullRecord(static_cast<uint32_t>(c.bytesWritten));
      std::copy(full.begin(), full.begin() + c.bytesWritten, expected.begin());
    }
    e.getFilterInfo(record.data());
    EXPECT_EQ(record, expected);
  }
}

TEST_P(DllFilterInfo, LeavesUnusableRecordsAloneWithoutFaulting) {
  const EntryPoints e = FindEntryPoints(GetParam());
  ASSERT_NE(e.getFilterInfo, nullptr) << DllLoadError();
  e.getFilterInfo(nullptr);

  ProtectedPage unreadable(PAGE_NOACCESS, 0);
  ASSERT_NE(unreadable.address(), nullptr);
  e.getFilterInfo(unreadable.address());

  // Readable but not writable: the size can be read, nothing is written.
  ProtectedPage readOnly(PAGE_READONLY, 0x38);  // size field 0x38383838
  ASSERT_NE(readOnly.address(), nullptr);
  e.getFilterInfo(readOnly.address());
  EXPECT_EQ(readOnly.Bytes(), std::vector<uint8_t>(readOnly.size(), 0x38));

  // A record that ends where the address space stops being usable: 56
  // bytes asked for, 20 writable.
  PageBeforeHole page(kUntouched);
  ASSERT_NE(page.address(), nullptr);
  uint8_t* record = page.end() - 20;
  const uint32_t size = 56;
  std::memcpy(record, &size, 4);
  const std::vector<uint8_t> before = page.Bytes();
  e.getFilterInfo(record);
  EXPECT_EQ(page.Bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Lookups, DllFilterInfo,
                         ::testing::Values(Lookup::ByName, Lookup::ByOrdinal),
                         [](const auto& info) { return LookupName(info.param); });

}  // namespace
}  // namespace kzcss::win32test
