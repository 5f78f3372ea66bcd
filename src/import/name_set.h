// The set of record names one import has emitted. A name is identified by
// the bytes of its stored (UTF-16) form, but the set keeps only a reference
// to the text it was converted from, so it costs one table slot of sixteen
// bytes per name (the table at most three quarters full) whatever the
// names' length.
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

  // Adds `source` whose stored form is `stored`; false (and nothing added)
  // when a name with an equal stored form is present.
  bool Insert(std::string_view source, const std::vector<uint8_t>& stored);
  size_t size() const { return count_; }
  // Makes room for `count` names in all, so that filling the set up to
  // them neither grows nor over-allocates its tables.
  void Reserve(size_t count);

 private:
  // The source text itself, so that a probe needs no second table.
  struct Slot {
    const char* source = nullptr;  // null marks an empty slot
    uint32_t length = 0;
    uint32_t hash = 0;
  };

  static uint32_t Hash(const uint8_t* bytes, size_t size);
  bool SameName(std::string_view held, std::string_view source,
                const std::vector<uint8_t>& stored);
  void Grow();
  void Rehash(size_t slot_count);

  StoredForm& stored_form_;
  std::vector<Slot> slots_;  // size 0 or a power of two, at most 3/4 full
  size_t count_ = 0;
  std::vector<uint8_t> held_form_;  // scratch for a held name's stored form
};

}  // namespace kzcss
