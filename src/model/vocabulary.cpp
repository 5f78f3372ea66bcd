#include "model/vocabulary.h"

#include <cstddef>
#include <cstdint>

#include "model/text.h"
#include "model/vocabulary_tables.h"

namespace kzcss {
namespace {

// The longest property name has 21 characters, the longest keyword 20.
constexpr size_t kLongestProperty = 21;
constexpr size_t kLongestKeyword = 20;

// Name -> id (row + 1) of one of the two tables: open addressing over the
// FNV-1a hashes of the names, at most a quarter full, made on first use.
// The names are in small letters, so a lookup that ignores case reads the
// ASCII capitals of the key as small letters as it goes.
template <size_t N>
class NameMap {
 public:
  explicit NameMap(const char* const (&names)[N]) {
    for (size_t row = 0; row < N; ++row) {
      names_[row] = names[row];
      size_t slot = Hash(names_[row], false);
      while (ids_[slot] != 0) slot = (slot + 1) % kSlots;
      ids_[slot] = static_cast<uint16_t>(row + 1);
    }
  }

  // The id of the row equal to `name`, or 0.
  int Find(std::string_view name, bool ignore_case) const {
    for (size_t slot = Hash(name, ignore_case);; slot = (slot + 1) % kSlots) {
      const int id = ids_[slot];
      if (id == 0 || Equal(names_[id - 1], name, ignore_case)) return id;
    }
  }

 private:
  static constexpr size_t kSlots = 1024;
  static_assert(4 * N <= kSlots, "probe runs stay short");

  static char Fold(char c, bool ignore_case) { return ignore_case ? ToLowerChar(c) : c; }
  static size_t Hash(std::string_view name, bool ignore_case) {
    uint32_t hash = 2166136261u;
    for (char c : name)
      hash = (hash ^ static_cast<unsigned char>(Fold(c, ignore_case))) * 16777619u;
    return hash % kSlots;
  }
  static bool Equal(std::string_view row, std::string_view name, bool ignore_case) {
    if (row.size() != name.size()) return false;
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i] != Fold(name[i], ignore_case)) return false;
    }
    return true;
  }

  std::string_view names_[N];
  uint16_t ids_[kSlots] = {};
};

const NameMap<kPropertyCount>& PropertyMap() {
  static const NameMap<kPropertyCount> map(kPropertyNames);
  return map;
}

const NameMap<kKeywordCount>& KeywordMap() {
  static const NameMap<kKeywordCount> map(kKeywordNames);
  return map;
}

constexpr const char* kFontSizeWords[] = {"xx-small", "x-small", "small",   "medium",
                                          "large",    "x-large", "xx-large"};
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
  // Every property name starts with a letter; vendor names ("-moz-...") and
  // custom properties ("--x"), a good part of a modern sheet's names, do not.
  if (name.empty() || name.size() > kLongestProperty ||
      !IsAlpha(static_cast<unsigned char>(name[0]))) {
    return prop::kNone;
  }
  return static_cast<PropertyId>(PropertyMap().Find(name, true));
}

const char* GetPropertyName(PropertyId id) {
  if (id < 1 || id > kPropertyCount) return nullptr;
  return kPropertyNames[id - 1];
}

KeywordId FindKeywordId(std::string_view name) {
  if (name.size() > kLongestKeyword) return kw::kNoKeyword;
  return KeywordMap().Find(name, false);
}

KeywordId FindKeywordIdIgnoringCase(std::string_view name) {
  if (name.size() > kLongestKeyword) return kw::kNoKeyword;
  return KeywordMap().Find(name, true);
}

int FontSizeStep(std::string_view word) {
  int position = PositionIn(kFontSizeWords, word);
  return position < 0 ? 0 : position - 3;
}

bool IsFontSizeKeyword(std::string_view word) { return PositionIn(kFontSizeWords, word) >= 0; }

int BorderWidthPixels(std::string_view word) {
  for (size_t i = 0; i < 3; ++i) {
    if (EqualsIgnoreCase(word, kBorderWidthWords[i])) return static_cast<int>(i) * 2 + 2;
  }
  return 0;
}

bool IsBorderStyle(std::string_view word) {
  const KeywordId id = FindKeywordIdIgnoringCase(word);
  return id >= kw::kNone && id <= kw::kOutset;
}

KeywordId TodaysDisplayKeyword(std::string_view value) {
  if (value == "inline-block" || value == "inline-flex" || value == "inline-grid")
    return kw::kInline;
  if (value == "flex" || value == "grid" || value == "flow-root") return kw::kBlock;
  return kw::kNoKeyword;
}

}  // namespace kzcss
