// The set of record names one import has emitted. A name is identified by
// the bytes of its stored (UTF-16) form, but the set keeps only a reference
// to the text it was converted from, so it costs sixteen bytes per name (in
// a list, or in a table at most three quarters full) whatever the names'
// length.
//
// Most names are plain: their stored form is their bytes widened to 16-bit
// units, terminator included, so that the stored form gives back the text.
// Two plain names with different texts can never be equal, so names that
// are added as distinct texts (InsertDistinct) are only listed, without
// hashing or probing, for as long as every name in the set is plain; the
// first other name, or the first Insert, moves the listed names into the
// table.
//
// Promises: a lookup allocates nothing; the tables double, so filling the
// set costs time in proportion to the names inserted. Two names with equal
// source texts are equal without a second conversion; two different source
// texts are compared by their stored forms, converted again only when their
// hashes agree. Allocation failures throw std::bad_alloc.
// The caller must ensure: every source text handed to Insert stays alive and
// unchanged while the set is used, and equal source texts have equal stored
// forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/large_block_allocator.h"

namespace kzcss {

// Gives the stored form of a source text the set holds.
class StoredForm {
 public:
  virtual ~StoredForm() = default;
  virtual void Convert(std::string_view source, std::vector<uint8_t>& stored) = 0;
};

class NameSet {
 public:
  explicit NameSet(StoredForm& storedForm) : stored_form_(storedForm) {}

  // Adds `source` whose stored form is the `size` bytes at `stored`; false
  // (and nothing added) when a name with an equal stored form is present.
  bool Insert(std::string_view source, const uint8_t* stored, size_t size);
  bool Insert(std::string_view source, const std::vector<uint8_t>& stored) {
    return Insert(source, stored.data(), stored.size());
  }
  // The same, for a `source` that the caller ensures differs from every
  // source text added before by either call.
  bool InsertDistinct(std::string_view source, const uint8_t* stored, size_t size);

  size_t size() const { return count_; }
  // Makes room for `count` names in all, so that filling the set up to
  // them neither grows nor over-allocates its tables.
  void Reserve(size_t count);

  // True when `stored` is `source` widened to 16-bit little-endian units,
  // with a zero unit after it.
  static bool IsPlain(std::string_view source, const uint8_t* stored, size_t size);

 private:
  // The source text itself, so that a probe needs no second table.
  struct Slot {
    const char* source = nullptr;  // null marks an empty slot
    uint32_t length = 0;
    uint32_t hash = 0;
  };

  static uint32_t Hash(const uint8_t* bytes, size_t size);
  bool SameName(std::string_view held, std::string_view source, const uint8_t* stored,
                size_t size);
  bool InsertInTable(std::string_view source, const uint8_t* stored, size_t size);
  // Moves the listed plain names into the table.
  void HashListed();
  // Table slots for `names` names at most three quarters full.
  static size_t SlotsFor(size_t names);
  void Grow();
  void Rehash(size_t slot_count);

  StoredForm& stored_form_;
  // Large blocks in a big sheet, whose heap pages would be fresh each call.
  LargeArray<Slot> slots_;  // size 0 or a power of two, at most 3/4 full
  size_t count_ = 0;         // names in the table and in the list
  size_t reserved_ = 0;      // names Reserve made room for
  // Plain names added as distinct texts while the table is empty.
  LargeArray<std::string_view> listed_;
  std::vector<uint8_t> held_form_;  // scratch for a held name's stored form
};

}  // namespace kzcss
