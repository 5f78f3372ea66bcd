// The index of a style sheet from selector text to the rules that carry it,
// in the order in which they were added, each rule once per text.
//
// Keys are views of the selectors' own texts, so adding a rule copies no
// text and allocates nothing beyond the amortised growth of two arrays.
//
// The caller must ensure: every text handed to Add stays alive and
// unchanged while the index is used (the sheet owns the selectors); rules
// are added in document order, a rule's texts together.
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
  // memory or the 32-bit positions run out.
  void Add(std::string_view text, uint32_t rule);

  // Adds, in order, every (text, rule) pair that next(std::string_view&
  // text, uint32_t& rule) gives until it returns false, as Add would. Room
  // for `most` pairs is made once beforehand (a pair beyond them costs
  // another such round), each text is hashed once, and the slots of the
  // next few are loaded while one is added: in a large sheet those
  // accesses would otherwise each wait on a cache miss. Throws like Add;
  // the pairs added before the throw stay.
  template <typename Next>
  void AddAll(size_t most, Next&& next) {
    constexpr size_t kAhead = 8;
    Pending ring[kAhead];
    size_t filled = 0;
    std::string_view text;
    uint32_t rule = 0;
    Room room = MakeRoom(most);
    try {
      while (filled < kAhead && next(text, rule)) ring[filled++] = Hashed(text, rule);
      for (size_t head = 0; filled > 0; head = (head + 1) % kAhead) {
        const Pending item = ring[head];
        if (next(text, rule)) {
          ring[head] = Hashed(text, rule);
        } else {
          --filled;
        }
        if (room.left == 0) {
          CloseRoom(room);
          room = MakeRoom(most == 0 ? 1 : most);
        }
        Insert(room, item);
      }
    } catch (...) {
      CloseRoom(room);
      throw;
    }
    CloseRoom(room);
  }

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
    if (number < keys_.size()) VisitCarriers(keys_[number], visit);
  }

  // Calls visit(std::string_view text, size_t number) for each distinct
  // text, in the order of first addition, which numbers them from 0. The
  // caller must not add texts meanwhile.
  template <typename Visit>
  void ForEachText(Visit&& visit) const {
    for (size_t at = 0; at < keys_.size(); ++at) {
      visit(std::string_view(keys_[at].text, keys_[at].length), at);
    }
  }
  // The number of distinct texts.
  size_t size() const { return keys_.size(); }

  // Gives back the room kept for growth; throws std::bad_alloc when the
  // smaller copy cannot be made (the index is unchanged then).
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
  // The pair with its hash, its slot being loaded meanwhile. Throws
  // std::bad_alloc for a text whose length has more than 32 bits.
  Pending Hashed(std::string_view text, uint32_t rule) const {
    if (text.size() > UINT32_MAX) throw std::bad_alloc();
    const uint32_t hash = Hash(text);
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
    return Pending{text, rule, hash};
  }
  // Room made for `left` more pairs: the table can take that many new keys
  // below its load limit, and keys_ and carriers_ have been lengthened by
  // that many elements, of which the first `keys` and `carriers` are used.
  struct Room {
    size_t left;
    size_t keys;
    size_t carriers;
  };
  // Throws std::bad_alloc with the index unchanged.
  Room MakeRoom(size_t pairs);
  // Cuts keys_ and carriers_ back to the elements used.
  void CloseRoom(const Room& room) noexcept;
  // Adds one pair into the room; room.left must not be 0.
  void Insert(Room& room, const Pending& pair) noexcept;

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
  LargeArray<Key> keys_;
  LargeArray<Carrier> carriers_;
};

}  // namespace kzcss
