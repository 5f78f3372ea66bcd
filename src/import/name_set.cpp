#include "import/name_set.h"

#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kzcss {
namespace {

constexpr size_t kFirstSlots = 256;

uint64_t Mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 32);
}

uint32_t Finish(uint64_t hash) {
  hash *= 0xC4CEB9FE1A85EC53ull;
  return static_cast<uint32_t>(hash >> 32);
}

// The hash of a plain name's stored form, made from the text without
// writing the stored form out: each four bytes of text, then zero units for
// the terminator and the padding, are the eight bytes of one step.
uint32_t HashPlain(std::string_view source) {
  const size_t size = 2 * (source.size() + 1);
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
  for (size_t at = 0; 2 * at < size; at += 4) {
    uint8_t bytes[8] = {};
    for (size_t i = 0; i < 4 && at + i < source.size(); ++i) {
      bytes[2 * i] = static_cast<uint8_t>(source[at + i]);
    }
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    hash = Mix(hash, word);
  }
  return Finish(hash);
}

}  // namespace

uint32_t NameSet::Hash(const uint8_t* bytes, size_t size) {
  // Eight bytes per step: names are hashed once per selector, so a byte
  // loop would be a visible share of the import.
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
  size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    hash = Mix(hash, word);
  }
  if (at < size) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + at, size - at);
    hash = Mix(hash, word);
  }
  return Finish(hash);
}

bool NameSet::IsPlain(std::string_view source, const uint8_t* stored, size_t size) {
  const size_t length = source.size();
  if (size != 2 * (length + 1)) return false;
  const uint8_t* text = reinterpret_cast<const uint8_t*>(source.data());
  // One test at the end instead of a branch per unit.
  uint64_t difference = stored[2 * length] | stored[2 * length + 1];
  size_t i = 0;
  // Every name is tested, so the text is compared with its stored form
  // several bytes a step, widened in a register.
#if defined(__SSE2__)
  if (length >= 8) {
    const __m128i zero = _mm_setzero_si128();
    __m128i differences = zero;
    for (; i + 8 <= length; i += 8) {
      const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + 2 * i));
      differences = _mm_or_si128(differences,
                                 _mm_xor_si128(units, _mm_unpacklo_epi8(eight, zero)));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(differences, zero)) != 0xFFFF) return false;
  }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; i + 4 <= length; i += 4) {
    uint32_t four;
    std::memcpy(&four, text + i, 4);
    uint64_t widened = four;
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

bool NameSet::SameName(std::string_view held, std::string_view source, const uint8_t* stored,
                       size_t size) {
  if (held == source) return true;
  stored_form_.Convert(held, held_form_);
  return held_form_.size() == size &&
         (size == 0 || std::memcmp(held_form_.data(), stored, size) == 0);
}

bool NameSet::InsertDistinct(std::string_view source, const uint8_t* stored, size_t size) {
  // While the table holds no name, every name is listed and plain.
  if (listed_.size() == count_ && IsPlain(source, stored, size)) {
    // Lengths are held in 32 bits.
    if (source.size() > UINT32_MAX) throw std::bad_alloc();
    if (listed_.capacity() == 0 && reserved_ > count_) listed_.reserve(reserved_);
    listed_.push_back(source);
    ++count_;
    return true;
  }
  return Insert(source, stored, size);
}

bool NameSet::Insert(std::string_view source, const uint8_t* stored, size_t size) {
  HashListed();
  return InsertInTable(source, stored, size);
}

bool NameSet::InsertInTable(std::string_view source, const uint8_t* stored, size_t size) {
  // Lengths are held in 32 bits.
  if (source.size() > UINT32_MAX) throw std::bad_alloc();
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  const uint32_t hash = Hash(stored, size);
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  for (; slots_[at].source != nullptr; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.hash == hash &&
        SameName(std::string_view(slot.source, slot.length), source, stored, size)) {
      return false;
    }
  }
  // An empty view may have no address; null marks the empty slot.
  const char* text = source.data() != nullptr ? source.data() : "";
  slots_[at] = Slot{text, static_cast<uint32_t>(source.size()), hash};
  ++count_;
  return true;
}

void NameSet::HashListed() {
  if (listed_.empty()) return;
  // The table holds no name yet: it gets room for the reservation at once.
  size_t slot_count = SlotsFor(reserved_ > count_ ? reserved_ : count_ + 1);
  if (slot_count > slots_.size()) Rehash(slot_count);
  const size_t mask = slots_.size() - 1;
  // Different plain texts never share a stored form: no comparisons.
  for (std::string_view name : listed_) {
    const uint32_t hash = HashPlain(name);
    size_t at = hash & mask;
    while (slots_[at].source != nullptr) at = (at + 1) & mask;
    const char* text = name.data() != nullptr ? name.data() : "";
    slots_[at] = Slot{text, static_cast<uint32_t>(name.size()), hash};
  }
  decltype(listed_)().swap(listed_);
}

size_t NameSet::SlotsFor(size_t names) {
  size_t slot_count = kFirstSlots;
  while (names * 4 > slot_count * 3) slot_count *= 2;
  return slot_count;
}

void NameSet::Reserve(size_t count) {
  if (count > SIZE_MAX / 8) throw std::bad_alloc();
  if (count > reserved_) reserved_ = count;
  // While only listed names are held, the list and the table are sized when
  // they are first used, so that only the one in use takes room.
  if (count_ == listed_.size()) return;
  size_t slot_count = SlotsFor(count);
  if (slot_count > slots_.size()) Rehash(slot_count);
}

void NameSet::Grow() {
  Rehash(slots_.empty() ? SlotsFor(reserved_ > count_ ? reserved_ : count_ + 1)
                        : slots_.size() * 2);
}

void NameSet::Rehash(size_t slot_count) {
  decltype(slots_) old(slot_count);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.source == nullptr) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].source != nullptr) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace kzcss
