// The set of record names one import has emitted. A name is identified by
// the bytes of its stored (UTF-16) form, but the set keeps only the hash of
// that form and a reference to the text it was converted from: equal texts
// are equal names, and a held text is converted again only when a new
// name's hash is that of its stored form.
//
// The table is open addressing over the names' positions, at most three
// quarters full and doubled when it would be fuller. In a large sheet it
// misses the caches at every name, so it is only made when needed: most
// names are plain (their stored form is their text widened to 16-bit
// units, terminator included), and two plain names with different texts
// are never equal. While every name held is plain, a plain name that the
// caller gives as a new text is only listed; the first other name, or the
// first Insert, hashes the listed names into the table. The listing earns
// its place: import of all.css ran at 269.8 MB/s with it and 265.7 without
// (means of four interleaved runs; 0.9 M of 148 M instructions).
//
// The caller must ensure: every source text handed to the set stays alive
// and unchanged while the set is used, and equal source texts have equal
// stored forms.
#pragma once

#include <cstddef>
#include <cstdint>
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

  // Adds `source` whose stored form is the `size` bytes at `stored`; false
  // (and nothing added) when a name with an equal stored form is present.
  bool Insert(std::string_view source, const uint8_t* stored, size_t size);
  bool Insert(std::string_view source, const std::vector<uint8_t>& stored) {
    return Insert(source, stored.data(), stored.size());
  }
  // The same, for a `source` that the caller ensures differs from every
  // source text added before.
  bool InsertDistinct(std::string_view source, const uint8_t* stored, size_t size);

  size_t size() const { return names_.size(); }
  // Makes room for `count` names in all.
  void Reserve(size_t count) { names_.reserve(count); }

  // True when `stored` is `source` widened to 16-bit little-endian units,
  // with a zero unit after it.
  static bool IsPlain(std::string_view source, const uint8_t* stored, size_t size);

 private:
  struct Name {
    std::string_view source;
    uint32_t hash;  // of the stored form; set once the name is in the table
  };
  // Puts the listed names into the table.
  void HashListed();
  // Places every hashed name in a table of `slot_count` slots, a power of
  // two.
  void Rehash(size_t slot_count);

  StoredForm& stored_form_;
  // In the order they were added; the first `hashed_` are in the table, the
  // rest are listed plain names.
  std::vector<Name> names_;
  size_t hashed_ = 0;
  std::vector<uint32_t> slots_;     // a name's position + 1, or 0 when empty
  std::vector<uint8_t> held_form_;  // scratch for a held name's stored form
};

}  // namespace kzcss
