// The filter keeps no state between calls except read-only tables, so calls
// on many threads at once must each give exactly the result of a lone call.
// Run under ThreadSanitizer too (scripts/test.sh does).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "hardening/realistic_inputs.h"
#include "kzcss/kzcss.h"

namespace kzcss::testing {
namespace {

constexpr int kThreads = 16;
constexpr int kRounds = 8;

struct Expected {
  std::string css;
  std::vector<uint8_t> imported;
  std::vector<uint8_t> exportInput;
  std::vector<uint8_t> exported;  // the CSS text and its 0 byte
};

std::vector<uint8_t> ExportBytes(const std::vector<uint8_t>& input, uint16_t* status) {
  KzHandle block = static_cast<KzHandle>(NewGlobalBlock(input));
  KzHandle result = nullptr;
  uint32_t size = 0;
  *status = KZ_Export(block, -1, &result, nullptr, &size);
  std::vector<uint8_t> text;
  if (*status == KZ_STATUS_OK) {
    text = GlobalBlockBytes(result);
    KzGlobalFree(result);
  }
  KzGlobalFree(block);
  return text;
}

TEST(Concurrency, SixteenThreadsGetTheResultsOfLoneCalls) {
  std::vector<Expected> expected(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    expected[i].css = RealisticStyleSheet(i);
    expected[i].imported = ImportBytes(expected[i].css);
    ASSERT_FALSE(expected[i].imported.empty());
    expected[i].exportInput = ExportInputFromImport(expected[i].imported);
    uint16_t status = 0;
    expected[i].exported = ExportBytes(expected[i].exportInput, &status);
    ASSERT_EQ(status, KZ_STATUS_OK);
    ASSERT_GT(expected[i].exported.size(), 1u);
  }
  // The variants really differ, so a mix-up between threads would show.
  ASSERT_NE(expected[0].imported, expected[1].imported);
  ASSERT_NE(expected[0].exported, expected[1].exported);

  std::atomic<int> mismatches{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        // Each thread walks through every input, offset by its number, so
        // different inputs run at the same moment.
        const Expected& e = expected[(t + round) % kThreads];
        KzHandle result = nullptr;
        if (KZ_Import(0, 0, e.css.c_str(), &result, 0, 0) != KZ_STATUS_OK ||
            GlobalBlockBytes(result) != e.imported) {
          ++mismatches;
        }
        if (result != nullptr) KzGlobalFree(result);
        uint16_t status = 0;
        if (ExportBytes(e.exportInput, &status) != e.exported || status != KZ_STATUS_OK)
          ++mismatches;
      }
    });
  }
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace kzcss::testing
