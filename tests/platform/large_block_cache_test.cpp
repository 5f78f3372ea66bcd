// The store of freed large blocks, over a page source that hands out pages
// of one buffer and checks that every page goes back exactly once.
#include "platform/portable/large_block_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/portable/address_poisoning.h"

namespace kzcss {
namespace portable {
namespace {

constexpr size_t kPage = 4096;

class FakePages final : public PageSource {
 public:
  // Room for blocks of `pages` pages in all, with a gap after each.
  explicit FakePages(size_t pages) : memory_(2 * pages * kPage), mapped_(2 * pages, false) {}
  ~FakePages() { EXPECT_EQ(mapped_pages(), 0u) << "pages never given back"; }

  void* Map(size_t bytes) noexcept override {
    ++maps;
    const size_t pages = bytes / kPage;
    if (mapped_pages() + pages > budget || next_ + pages > mapped_.size()) return nullptr;
    if (hold_armed_.exchange(false)) {
      in_map_ = true;
      while (!resumed_) std::this_thread::yield();
    }
    char* const block = &memory_[next_ * kPage];
    for (size_t i = 0; i < pages; ++i) mapped_[next_ + i] = true;
    // A page is left out after each block, as separate mappings need not
    // touch; the store joins only blocks that do.
    next_ += pages + 1;
    return block;
  }

  void Unmap(void* block, size_t bytes) noexcept override {
    ++unmaps;
    const size_t first = PageOf(block);
    for (size_t i = first; i < first + bytes / kPage; ++i) {
      EXPECT_TRUE(mapped_[i]) << "page " << i << " given back twice";
      mapped_[i] = false;
    }
  }

  void Discard(void* block, size_t bytes) noexcept override {
    discarded_pages += bytes / kPage;
    const size_t first = PageOf(block);
    for (size_t i = first; i < first + bytes / kPage; ++i) {
      EXPECT_TRUE(mapped_[i]) << "page " << i << " discarded while not mapped";
    }
  }

  size_t mapped_pages() const {
    size_t count = 0;
    for (bool mapped : mapped_) count += mapped;
    return count;
  }
  bool IsMapped(const void* block) const { return mapped_[PageOf(block)]; }
  size_t PageOf(const void* block) const {
    return static_cast<size_t>(static_cast<const char*>(block) - memory_.data()) / kPage;
  }

  // Makes the next Map wait, inside the store, until Resume.
  void HoldNextMap() {
    resumed_ = false;
    hold_armed_ = true;
  }
  bool InMap() const { return in_map_; }
  void Resume() { resumed_ = true; }

  size_t budget = SIZE_MAX;  // pages mapped at once before Map refuses
  int maps = 0;
  int unmaps = 0;
  size_t discarded_pages = 0;

 private:
  std::vector<char> memory_;
  std::vector<bool> mapped_;
  size_t next_ = 0;  // pages are never mapped twice, so addresses tell blocks apart
  std::atomic<bool> hold_armed_{false};
  std::atomic<bool> resumed_{true};
  std::atomic<bool> in_map_{false};
};

TEST(LargeBlockCacheTest, AFreedBlockServesTheNextOfItsSizeWithoutTheSource) {
  FakePages pages(64);
  LargeBlockCache cache(pages, 16 * kPage);
  const LargeBlockCache::Block first = cache.Take(4 * kPage);
  ASSERT_NE(first.data, nullptr);
  EXPECT_TRUE(first.zeroed);
  cache.Give(first.data, 4 * kPage);
  EXPECT_EQ(pages.discarded_pages, 4u);
  EXPECT_TRUE(pages.IsMapped(first.data));
  EXPECT_EQ(cache.held_bytes(), 4 * kPage);

  const LargeBlockCache::Block again = cache.Take(4 * kPage);
  EXPECT_EQ(again.data, first.data);
  EXPECT_FALSE(again.zeroed);  // the old contents may still be there
  EXPECT_EQ(pages.maps, 1);
  EXPECT_EQ(cache.held_bytes(), 0u);
  cache.Give(again.data, 4 * kPage);
}

TEST(LargeBlockCacheTest, TheSmallestBlockLargeEnoughIsTakenAndALargerOneIsCut) {
  FakePages pages(64);
  LargeBlockCache cache(pages, 64 * kPage);
  void* four = cache.Take(4 * kPage).data;
  void* two = cache.Take(2 * kPage).data;
  void* eight = cache.Take(8 * kPage).data;
  cache.Give(four, 4 * kPage);
  cache.Give(two, 2 * kPage);
  cache.Give(eight, 8 * kPage);

  EXPECT_EQ(cache.Take(2 * kPage).data, two);
  // Three pages come from the head of the four; its last page stays held.
  EXPECT_EQ(cache.Take(3 * kPage).data, four);
  EXPECT_EQ(cache.held_bytes(), 9 * kPage);
  EXPECT_EQ(cache.Take(kPage).data, static_cast<char*>(four) + 3 * kPage);
  // Nothing held is large enough: the source gives a fresh block.
  const LargeBlockCache::Block fresh = cache.Take(9 * kPage);
  EXPECT_TRUE(fresh.zeroed);
  EXPECT_EQ(pages.maps, 4);
  EXPECT_EQ(cache.Take(8 * kPage).data, eight);
  EXPECT_EQ(cache.held_bytes(), 0u);

  cache.Give(two, 2 * kPage);
  cache.Give(fresh.data, 9 * kPage);
  cache.Give(eight, 8 * kPage);
  cache.Give(four, 3 * kPage);
  cache.Give(static_cast<char*>(four) + 3 * kPage, kPage);
  cache.Release();
  EXPECT_EQ(pages.mapped_pages(), 0u);
}

TEST(LargeBlockCacheTest, ACutBlockIsWholeAgainOnceItsPiecesAreBack) {
  FakePages pages(64);
  LargeBlockCache cache(pages, 32 * kPage);
  char* big = static_cast<char*>(cache.Take(10 * kPage).data);
  cache.Give(big, 10 * kPage);
  char* head = static_cast<char*>(cache.Take(3 * kPage).data);
  char* middle = static_cast<char*>(cache.Take(3 * kPage).data);
  EXPECT_EQ(head, big);
  EXPECT_EQ(middle, big + 3 * kPage);
  // Joined on both sides: the held tail after it, then the head before it.
  cache.Give(middle, 3 * kPage);
  cache.Give(head, 3 * kPage);
  EXPECT_EQ(cache.held_bytes(), 10 * kPage);
  EXPECT_EQ(cache.Take(10 * kPage).data, big);
  EXPECT_EQ(pages.maps, 1);
  EXPECT_EQ(pages.discarded_pages, 16u);  // each piece once, as it came back

  // Joined past the limit, the whole goes back to the system.
  LargeBlockCache small(pages, 8 * kPage);
  small.Give(big, 5 * kPage);
  small.Give(big + 5 * kPage, 5 * kPage);
  EXPECT_EQ(small.held_bytes(), 0u);
  EXPECT_EQ(pages.mapped_pages(), 0u);
}

TEST(LargeBlockCacheTest, OfEqualBlocksTheNewestIsTaken) {
  FakePages pages(16);
  LargeBlockCache cache(pages, 16 * kPage);
  void* older = cache.Take(2 * kPage).data;
  void* newer = cache.Take(2 * kPage).data;
  cache.Give(older, 2 * kPage);
  cache.Give(newer, 2 * kPage);
  EXPECT_EQ(cache.Take(2 * kPage).data, newer);
  EXPECT_EQ(cache.Take(2 * kPage).data, older);
  cache.Give(older, 2 * kPage);
  cache.Give(newer, 2 * kPage);
}

TEST(LargeBlockCacheTest, TheOldestBlocksMakeRoomAndABlockOverTheLimitIsNotHeld) {
  FakePages pages(64);
  LargeBlockCache cache(pages, 8 * kPage);
  void* a = cache.Take(3 * kPage).data;
  void* b = cache.Take(3 * kPage).data;
  void* c = cache.Take(4 * kPage).data;
  void* huge = cache.Take(9 * kPage).data;
  cache.Give(a, 3 * kPage);
  cache.Give(b, 3 * kPage);
  cache.Give(c, 4 * kPage);  // 10 pages would be over the limit: a goes
  EXPECT_FALSE(pages.IsMapped(a));
  EXPECT_TRUE(pages.IsMapped(b));
  EXPECT_EQ(cache.held_bytes(), 7 * kPage);
  cache.Give(huge, 9 * kPage);
  EXPECT_FALSE(pages.IsMapped(huge));
  EXPECT_EQ(cache.held_bytes(), 7 * kPage);  // the held ones stay
  EXPECT_EQ(pages.discarded_pages, 10u);      // a huge block is not discarded first
}

TEST(LargeBlockCacheTest, NoMoreThanTheMostBlocksAreHeld) {
  constexpr size_t kBlocks = LargeBlockCache::kMaxHeld + 3;
  FakePages pages(kBlocks);
  LargeBlockCache cache(pages, kBlocks * kPage);
  std::vector<void*> blocks;
  for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(cache.Take(kPage).data);
  for (void* block : blocks) cache.Give(block, kPage);
  EXPECT_EQ(cache.held_bytes(), LargeBlockCache::kMaxHeld * kPage);
  for (size_t i = 0; i < kBlocks; ++i) {
    EXPECT_EQ(pages.IsMapped(blocks[i]), i >= 3) << i;
  }
}

TEST(LargeBlockCacheTest, WhenTheSourceRefusesTheHeldBlocksGoBackFirst) {
  FakePages pages(64);
  pages.budget = 8;
  LargeBlockCache cache(pages, 64 * kPage);
  void* a = cache.Take(3 * kPage).data;
  void* b = cache.Take(3 * kPage).data;
  cache.Give(a, 3 * kPage);
  cache.Give(b, 3 * kPage);
  // Six pages are held; four more fit in the budget only once they are gone.
  const LargeBlockCache::Block block = cache.Take(4 * kPage);
  ASSERT_NE(block.data, nullptr);
  EXPECT_EQ(cache.held_bytes(), 0u);
  EXPECT_EQ(pages.mapped_pages(), 4u);
  // Refused even with nothing held: null.
  EXPECT_EQ(cache.Take(5 * kPage).data, nullptr);
  cache.Give(block.data, 4 * kPage);
}

TEST(LargeBlockCacheTest, ReleaseAndTheDestructorGiveEverythingBack) {
  FakePages pages(16);
  {
    LargeBlockCache cache(pages, 16 * kPage);
    void* a = cache.Take(2 * kPage).data;
    void* b = cache.Take(5 * kPage).data;
    cache.Give(a, 2 * kPage);
    cache.Release();
    EXPECT_EQ(pages.mapped_pages(), 5u);
    cache.Give(b, 5 * kPage);
  }
  EXPECT_EQ(pages.mapped_pages(), 0u);
}

TEST(LargeBlockCacheTest, AThreadThatFindsTheStoreBusyDoesNotWait) {
  FakePages pages(16);
  LargeBlockCache cache(pages, 16 * kPage);
  void* block = cache.Take(2 * kPage).data;
  pages.HoldNextMap();
  std::thread taker([&] { cache.Give(cache.Take(3 * kPage).data, 3 * kPage); });
  while (!pages.InMap()) std::this_thread::yield();
  // The taker is inside the store: the block goes straight back.
  cache.Give(block, 2 * kPage);
  EXPECT_FALSE(pages.IsMapped(block));
  // And a block is asked of the source rather than of the store.
  const LargeBlockCache::Block fresh = cache.Take(kPage);
  EXPECT_TRUE(fresh.zeroed);
  cache.Give(fresh.data, kPage);
  pages.Resume();
  taker.join();
  EXPECT_EQ(cache.held_bytes(), 3 * kPage);
}

// The store poisons wherever the header detects the sanitizer, with either
// compiler's way of saying so.
#if defined(KZCSS_ADDRESS_POISONING)
TEST(LargeBlockCacheDeathTest, AHeldBlockIsPoisonedUnderAddressSanitizer) {
  FakePages pages(16);
  LargeBlockCache cache(pages, 16 * kPage);
  char* block = static_cast<char*>(cache.Take(2 * kPage).data);
  block[kPage] = 1;
  cache.Give(block, 2 * kPage);
  EXPECT_DEATH(block[kPage] = 2, "use-after-poison");
  char* again = static_cast<char*>(cache.Take(2 * kPage).data);
  again[kPage] = 3;  // its new owner may use it
  EXPECT_EQ(again[kPage], 3);
  cache.Give(again, 2 * kPage);
}
#endif

}  // namespace
}  // namespace portable
}  // namespace kzcss
