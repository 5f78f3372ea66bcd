/*
 * Keeps distinct names in two stages: plain names are first appended to a list without hashing,
 * and the hash table is built from that list when a name needs a real comparison. The count of
 * hashed names marks the border between the stages; once it is above zero, each new name goes
 * straight into the table. Lookups compare hash, then source text, then the converted form, from
 * cheapest to dearest.
 */
#include "import/name_set.h"

#include <cstring>
#include <functional>
#include <new>

namespace kzcss {
namespace {

std::string_view AsText(const uint8_t* bytes, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(bytes), size);
}

// Cut to 32 bits, so equal hashes do not prove equal names; Insert compares the forms as well.
uint32_t HashOf(std::string_view form) {
  return static_cast<uint32_t>(std::hash<std::string_view>()(form));
}

// The slots for `count` names, at most three quarters full.
size_t SlotsFor(size_t count) {
  // Starts at a power of two and doubles, because probing masks with the size minus one. 12 names
  // fit 16 slots (48 against 48), 13 need 32 (52 against 48).
  size_t slot_count = 16;
  while (4 * count > 3 * slot_count) slot_count *= 2;
  return slot_count;
}

}  // namespace

bool NameSet::IsPlain(std::string_view source, const uint8_t* stored, size_t size) {
  const size_t length = source.size();
  // This must come first: it guarantees that the reads below, terminator included, stay inside the
  // stored bytes.
  if (size != 2 * (length + 1)) return false;
  const uint8_t* text = reinterpret_cast<const uint8_t*>(source.data());
  // One test at the end rather than a branch per unit. Every name is
  // tested, so on a little-endian host four units are compared a step,
  // the text's bytes widened in a register.
  uint64_t difference = stored[2 * length] | stored[2 * length + 1];
  size_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; i + 4 <= length; i += 4) {
    uint32_t four;
    std::memcpy(&four, text + i, 4);
    uint64_t widened = four;
    // For "abcd" the value goes from 0x64636261 to 0x0000646300006261 here and to
    // 0x0064006300620061 in the next step, one letter per unit.
    widened = (widened | widened << 16) & 0x0000FFFF0000FFFFull;
    widened = (widened | widened << 8) & 0x00FF00FF00FF00FFull;
    uint64_t units;
    std::memcpy(&units, stored + 2 * i, 8);
    difference |= units ^ widened;
  }
#endif
  for (; i < length; ++i) difference |= (stored[2 * i] ^ text[i]) | stored[2 * i + 1];
  return difference == 0;
}

bool NameSet::InsertDistinct(std::string_view source, const uint8_t* stored, size_t size) {
  // Positions are held in 32 bits.
  if (names_.size() >= UINT32_MAX - 1) throw std::bad_alloc();
  // With nothing hashed, each held name is plain, and a plain name with a new text cannot equal
  // any of them, so no lookup is needed.
  if (hashed_ == 0 && IsPlain(source, stored, size)) {
    names_.push_back(Name{source, 0});
    return true;
  }
  return Insert(source, stored, size);
}

bool NameSet::Insert(std::string_view source, const uint8_t* stored, size_t size) {
  HashListed();
  // Positions are held in 32 bits.
  if (names_.size() >= UINT32_MAX - 1) throw std::bad_alloc();
  // An empty table has 0 slots and is always enlarged here, before the mask is taken from its
  // size. With 12 names in 16 slots, a 13th leads to SlotsFor(25), which is 64.
  if (4 * (names_.size() + 1) > 3 * slots_.size()) Rehash(SlotsFor(2 * names_.size() + 1));
  const std::string_view form = AsText(stored, size);
  const uint32_t hash = HashOf(form);
  const size_t mask = slots_.size() - 1;
  // The search ends because at least a quarter of the slots stay empty.
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    if (slots_[at] == 0) {
      names_.push_back(Name{source, hash});
      hashed_ = names_.size();
      slots_[at] = static_cast<uint32_t>(names_.size());
      return true;
    }
    const Name& held = names_[slots_[at] - 1];
    if (held.hash != hash) continue;
    if (held.source == source) return false;
    stored_form_.Convert(held.source, held_form_);
    if (AsText(held_form_.data(), held_form_.size()) == form) return false;
  }
}

void NameSet::HashListed() {
  if (hashed_ == names_.size()) return;
  // A listed name's stored form is its text widened.
  for (size_t position = hashed_; position < names_.size(); ++position) {
    const std::string_view source = names_[position].source;
    held_form_.assign(2 * (source.size() + 1), 0);
    for (size_t i = 0; i < source.size(); ++i) held_form_[2 * i] = static_cast<uint8_t>(source[i]);
    names_[position].hash = HashOf(AsText(held_form_.data(), held_form_.size()));
  }
  // Must be set before Rehash, which places just the names below this count.
  hashed_ = names_.size();
  Rehash(SlotsFor(names_.size() + 1));
}

void NameSet::Rehash(size_t slot_count) {
  slots_.assign(slot_count, 0);
  const size_t mask = slot_count - 1;
  // Held names are all distinct, so the stored hashes are enough and no text is compared or
  // converted.
  for (size_t position = 0; position < hashed_; ++position) {
    size_t at = names_[position].hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<uint32_t>(position + 1);
  }
}

}  // namespace kzcss
