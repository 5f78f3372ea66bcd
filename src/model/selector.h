// Selectors are held as text and matched by exact, case-sensitive text
// comparison; the class and id forms remember where their suffix starts only
// so that the parts can be inspected.
//
// Every selector keeps its whole text in one copy, in the arena of the
// active scope (see object_arena.h) or on the heap outside one; the parts
// are cut from it on request. The view returned by GetText lives as long as
// the selector, and a NUL byte follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "model/object_arena.h"

namespace kzcss {

class Selector : public ArenaAllocated {
 public:
  virtual ~Selector() = default;
  virtual std::string_view GetText() const = 0;
  // True when `other` is not null and its text equals this text.
  virtual bool Matches(const Selector* other) const = 0;
  // 1 simple, 2 wildcard, 3 class, 4 id; 0 in this base.
  virtual int GetKind() const { return 0; }
};

class SimpleSelector : public Selector {
 public:
  explicit SimpleSelector(std::string_view name)
      : SimpleSelector(name, name.size(), ActiveArena()) {}
  // The text in `arena`, or on the heap when it is null.
  SimpleSelector(std::string_view name, ObjectArena* arena)
      : SimpleSelector(name, name.size(), arena) {}
  ~SimpleSelector() override { ReleaseText(text_, on_heap_); }
  SimpleSelector(const SimpleSelector&) = delete;
  SimpleSelector& operator=(const SimpleSelector&) = delete;

  std::string_view GetText() const override { return std::string_view(text_, length_); }
  bool Matches(const Selector* other) const override;
  int GetKind() const override { return 1; }
  // The element part for the class and id forms; the whole name otherwise.
  std::string name() const { return std::string(GetText().substr(0, element_length_)); }

 protected:
  // `text` is the whole selector; its first `elementLength` bytes are the
  // element, the byte after them the "." or "#". The copy of the text goes
  // into `arena`, or onto the heap when it is null.
  SimpleSelector(std::string_view text, size_t elementLength, ObjectArena* arena)
      : element_length_(static_cast<uint32_t>(elementLength) & 0x7FFFFFFFu) {
    // The element length has 31 bits.
    if (text.size() > 0x7FFFFFFFu) throw std::bad_alloc();
    bool on_heap = false;
    text_ = CopyText(text, arena, on_heap);
    length_ = static_cast<uint32_t>(text.size());
    on_heap_ = on_heap;
  }
  // What follows the separator of the class and id forms.
  std::string Suffix() const { return std::string(GetText().substr(element_length_ + 1)); }

 private:
  // Packed so that a selector is three words besides its arena tag.
  const char* text_ = nullptr;
  uint32_t length_ = 0;
  uint32_t element_length_ : 31;
  uint32_t on_heap_ : 1;
};

// "*".
class WildcardSelector : public SimpleSelector {
 public:
  WildcardSelector() : SimpleSelector("*") {}
  explicit WildcardSelector(ObjectArena* arena) : SimpleSelector("*", arena) {}
  int GetKind() const override { return 2; }
};

// element "." className.
class DotSelector : public SimpleSelector {
 public:
  DotSelector(const std::string& element, const std::string& className)
      : SimpleSelector(element + "." + className, element.size(), ActiveArena()) {}
  // The whole text `text`, whose byte `dot` is the "." (dot < text.size()),
  // copied into `arena`, or onto the heap when it is null.
  DotSelector(std::string_view text, size_t dot, ObjectArena* arena)
      : SimpleSelector(text, dot, arena) {}
  int GetKind() const override { return 3; }
  std::string className() const { return Suffix(); }
};

// element "#" id.
class HashSelector : public SimpleSelector {
 public:
  HashSelector(const std::string& element, const std::string& id)
      : SimpleSelector(element + "#" + id, element.size(), ActiveArena()) {}
  // The whole text `text`, whose byte `hash` is the "#" (hash < text.size()),
  // copied into `arena`, or onto the heap when it is null.
  HashSelector(std::string_view text, size_t hash, ObjectArena* arena)
      : SimpleSelector(text, hash, arena) {}
  int GetKind() const override { return 4; }
  std::string id() const { return Suffix(); }
};

}  // namespace kzcss
