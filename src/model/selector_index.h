// The index of a style sheet from selector text to the rules that carry it,
// in the order in which they were added, each rule once per text.
//
// Keys are views of the selectors' own texts, so adding a rule copies no
// text and allocates nothing beyond the amortised growth of two arrays.
//
// The caller must ensure: every text handed to Add or Stage stays alive and
// unchanged while the index is used (the sheet owns the selectors); rules
// are added (or staged) in document order, a rule's texts together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "platform/large_block_allocator.h"

namespace kzcss {

class SelectorIndex {
 public:
  // Records that the rule numbered `rule` (its position in the sheet)
  // carries the selector text `text`. A rule that names the same text twice
  // is recorded once. Throws std::bad_alloc, with the index unchanged, when
  // memory or the 32-bit positions run out. Pairs staged before are added
  // first (and stay staged when it throws).
  void Add(std::string_view text, uint32_t rule);

  // Notes the pair for the next AddStaged, which adds the staged pairs in
  // the order they were staged, as Add would one by one. The queries do not
  // see a staged pair. A parse stages its texts while they are in the cache
  // and adds them all at once: the pairs are then read from one array, in
  // order, rather than gathered from the rules long after they were made.
  // Throws std::bad_alloc, with nothing staged, when memory runs out or the
  // text's length has more than 32 bits.
  void Stage(std::string_view text, uint32_t rule) {
    if (text.size() > UINT32_MAX) throw std::bad_alloc();
    keys_.push_back(Key{text.data(), static_cast<uint32_t>(text.size()), rule});
    ++staged_;
  }
  // Drops the pairs staged last, from the one numbered `count` in staging
  // order on, for a caller whose own step failed after staging them.
  void UnstageFrom(size_t count) noexcept;
  size_t StagedCount() const { return staged_; }
  // Adds every staged pair. Room for them all is made once beforehand, and
  // the slots of the next few are loaded while one is added: in a large
  // sheet those accesses would otherwise each wait on a cache miss. Throws
  // std::bad_alloc, with the index unchanged and the pairs still staged,
  // when memory or the 32-bit positions run out.
  void AddStaged();

  // Calls visit(uint32_t rule) for each rule that carries `text`, in order.
  template <typename Visit>
  void ForEachRule(std::string_view text, Visit&& visit) const {
    const Key* key = Find(text, Hash(text));
    if (key != nullptr) VisitCarriers(*key, visit);
  }

  // The same for the distinct text numbered `number` (see ForEachText),
  // without looking it up; nothing for a number out of range.
  template <typename Visit>
  void ForEachRuleOfText(size_t number, Visit&& visit) const {
    if (number < KeyCount()) VisitCarriers(keys_[number], visit);
  }

  // Calls visit(std::string_view text, size_t number) for each distinct
  // text, in the order of first addition, which numbers them from 0. The
  // caller must not add texts meanwhile.
  template <typename Visit>
  void ForEachText(Visit&& visit) const {
    for (size_t at = 0; at < KeyCount(); ++at) {
      visit(std::string_view(keys_[at].text, keys_[at].length), at);
    }
  }
  // The number of distinct texts.
  size_t size() const { return KeyCount(); }

  // Gives back the room kept for growth; throws std::bad_alloc when the
  // smaller copy cannot be made (the index is unchanged then). Staged pairs
  // stay staged.
  void ShrinkToFit();

  void Clear();

 private:
  // One distinct text, with the last of its carriers.
  struct Key {
    const char* text;
    uint32_t length;
    uint32_t last;
  };
  struct Carrier {
    uint32_t rule;
    uint32_t next;
  };

  struct Pending {
    std::string_view text;
    uint32_t rule;
    uint32_t hash;
  };
  // The staged pair at `position` in keys_, hashed, its slot being loaded
  // meanwhile.
  Pending Hashed(size_t position) const {
    const Key& staged = keys_[position];
    const std::string_view text(staged.text, staged.length);
    const uint32_t hash = Hash(text);
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
    return Pending{text, staged.last, hash};
  }
  // Where Insert puts the next key and carrier.
  struct Room {
    size_t keys;
    size_t carriers;
  };
  // Sizes the table for the staged keys and lengthens carriers_ by one
  // element per staged pair. Throws std::bad_alloc with the index unchanged.
  Room MakeRoom();
  // Adds one pair. The key goes to keys_[room.keys], which must not be
  // beyond the pair's own staged position, and the carrier to
  // carriers_[room.carriers], which must be within the room made.
  void Insert(Room& room, const Pending& pair) noexcept;

  size_t KeyCount() const { return keys_.size() - staged_; }

  template <typename Visit>
  void VisitCarriers(const Key& key, Visit& visit) const {
    // The carriers of a text form a ring whose last one leads to the first.
    uint32_t at = key.last;
    do {
      at = carriers_[at].next;
      visit(carriers_[at].rule);
    } while (at != key.last);
  }

  static uint32_t Hash(std::string_view text);
  // Slot values: 0 for empty, else the hash in the high half and the key's
  // position + 1 in the low half, so that probing reads eight bytes a slot.
  static uint64_t SlotValue(uint32_t hash, size_t key) {
    return (uint64_t{hash} << 32) | static_cast<uint32_t>(key + 1);
  }
  bool KeyEquals(uint64_t slot, uint32_t hash, std::string_view text) const;
  const Key* Find(std::string_view text, uint32_t hash) const;
  // Moves the slots into a table of `size` slots, a power of two.
  void Rehash(size_t size);

  // Large blocks in a big sheet, whose heap pages would be fresh each call.
  LargeArray<uint64_t> slots_;  // open addressing; size 0 or a power of two
  // The keys, in the order of first addition, then the staged pairs, each
  // as a Key whose `last` holds its rule.
  LargeArray<Key> keys_;
  LargeArray<Carrier> carriers_;
  size_t staged_ = 0;
};

}  // namespace kzcss
