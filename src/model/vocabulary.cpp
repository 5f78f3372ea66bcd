#include "model/vocabulary.h"

#include <cstddef>
#include <cstring>

#include "model/name_hash_index.h"
#include "model/text.h"
#include "model/vocabulary_tables.h"

namespace kzcss {
namespace {

// Every property name is 3 to 21 characters long and starts with a letter,
// every keyword is 3 to 20 long; anything else cannot be in the tables.
constexpr size_t kMinNameLength = 3;
constexpr size_t kMaxPropertyLength = 21;
constexpr size_t kMaxKeywordLength = 20;

// Whether a name of `length` bytes can be in a table whose longest is
// `longest`.
constexpr bool CanBeInTable(size_t length, size_t longest) {
  return length >= kMinNameLength && length <= longest;
}

const NameHashIndex<kPropertyCount>& PropertyIndex() {
  static const NameHashIndex<kPropertyCount> index(kPropertyNames);
  return index;
}

const NameHashIndex<kKeywordCount>& KeywordIndex() {
  static const NameHashIndex<kKeywordCount> index(kKeywordNames);
  return index;
}

// Built while the library loads, so no call pays for the sorting.
[[maybe_unused]] const bool g_indexes_built =
    (PropertyIndex(), KeywordIndex(), true);

// A lower-cased copy of a short word in a caller's buffer, without
// allocating. Words longer than the buffer are reported as not fitting.
template <size_t Capacity>
class LowerWord {
 public:
  explicit LowerWord(std::string_view word) : fits_(word.size() <= Capacity) {
    if (!fits_) return;
    for (size_t i = 0; i < word.size(); ++i) buffer_[i] = ToLowerChar(word[i]);
    size_ = word.size();
  }
  bool fits() const { return fits_; }
  std::string_view view() const { return std::string_view(buffer_, size_); }

 private:
  bool fits_;
  char buffer_[Capacity] = {};
  size_t size_ = 0;
};

constexpr const char* kFontSizeWords[] = {"xx-small", "x-small", "small",
                                          "medium",   "large",   "x-large",
                                          "xx-large"};
constexpr const char* kBorderWidthWords[] = {"thin", "medium", "thick"};

// Position of `word` in `list`, or -1.
template <size_t N>
int PositionIn(const char* const (&list)[N], std::string_view word) {
  for (size_t i = 0; i < N; ++i) {
    if (word == list[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

PropertyId FindPropertyId(const char* name) {
  if (name == nullptr) return prop::kNone;
  return FindPropertyId(std::string_view(name));
}

PropertyId FindPropertyId(std::string_view name) {
  if (!CanBeInTable(name.size(), kMaxPropertyLength)) return prop::kNone;
  return static_cast<PropertyId>(PropertyIndex().FindIgnoringCase(name));
}

PropertyId FindPropertyIdInPlace(const char* at, size_t length) {
  static_assert(kPropertyLookupReach == NameHashIndex<kPropertyCount>::kMaxLength,
                "the reach is what the index reads");
  if (!CanBeInTable(length, kMaxPropertyLength)) return prop::kNone;
  // Vendor names ("-webkit-...") and custom properties ("--x") make up a
  // good part of a modern sheet's names; no property starts with "-", and
  // the test that this agrees with FindPropertyId on every row says so.
  if (at[0] == '-') return prop::kNone;
  return static_cast<PropertyId>(PropertyIndex().FindNameIgnoringCaseInPlace(at, length));
}

const char* GetPropertyName(PropertyId id) {
  if (id < 1 || id > kPropertyCount) return nullptr;
  return kPropertyNames[id - 1];
}

KeywordId FindKeywordId(std::string_view name) {
  if (!CanBeInTable(name.size(), kMaxKeywordLength)) return kw::kNoKeyword;
  return KeywordIndex().Find(name);
}

KeywordId FindKeywordIdIgnoringCase(std::string_view name) {
  if (!CanBeInTable(name.size(), kMaxKeywordLength)) return kw::kNoKeyword;
  return KeywordIndex().FindIgnoringCase(name);
}

int FontSizeStep(std::string_view word) {
  int position = PositionIn(kFontSizeWords, word);
  return position < 0 ? 0 : position - 3;
}

bool IsFontSizeKeyword(std::string_view word) {
  return PositionIn(kFontSizeWords, word) >= 0;
}

int BorderWidthPixels(std::string_view word) {
  LowerWord<8> lower(word);
  if (!lower.fits()) return 0;
  int position = PositionIn(kBorderWidthWords, lower.view());
  return position < 0 ? 0 : position * 2 + 2;
}

bool IsBorderStyle(std::string_view word) {
  LowerWord<kMaxKeywordLength> lower(word);
  if (!lower.fits()) return false;
  KeywordId id = FindKeywordId(lower.view());
  return id >= kw::kNone && id <= kw::kOutset;
}

}  // namespace kzcss
