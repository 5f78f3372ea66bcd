// Selectors are held as text, which the style sheet matches by exact,
// case-sensitive comparison; the class and id forms remember where their
// suffix starts only so that the parts can be inspected.
//
// Every selector keeps its whole text in one copy, in the arena it was made
// in (see object_arena.h); the parts are cut from it on request. The view
// returned by GetText lives as long as the selector, and a NUL byte follows
// it.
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
};

class SimpleSelector : public Selector {
 public:
  // The text is copied into `arena`.
  SimpleSelector(std::string_view name, ObjectArena& arena)
      : SimpleSelector(name, name.size(), arena) {}
  SimpleSelector(const SimpleSelector&) = delete;
  SimpleSelector& operator=(const SimpleSelector&) = delete;

  std::string_view GetText() const override { return std::string_view(text_, length_); }
  // The element part for the class and id forms; the whole name otherwise.
  std::string name() const { return std::string(GetText().substr(0, element_length_)); }

 protected:
  // `text` is the whole selector; its first `elementLength` bytes are the
  // element, the byte after them the "." or "#". The text is copied into
  // `arena`.
  SimpleSelector(std::string_view text, size_t elementLength, ObjectArena& arena)
      : element_length_(static_cast<uint32_t>(elementLength)) {
    // A selector text is shorter than 2 GB.
    if (text.size() > 0x7FFFFFFFu) throw std::bad_alloc();
    text_ = arena.CopyText(text);
    length_ = static_cast<uint32_t>(text.size());
  }
  // What follows the separator of the class and id forms.
  std::string Suffix() const { return std::string(GetText().substr(element_length_ + 1)); }

 private:
  // Packed so that a selector is three words.
  const char* text_ = nullptr;
  uint32_t length_ = 0;
  uint32_t element_length_;
};

// "*".
class WildcardSelector : public SimpleSelector {
 public:
  explicit WildcardSelector(ObjectArena& arena) : SimpleSelector("*", arena) {}
};

// element "." className.
class DotSelector : public SimpleSelector {
 public:
  // The whole text `text`, whose byte `dot` is the "." (dot < text.size()),
  // copied into `arena`.
  DotSelector(std::string_view text, size_t dot, ObjectArena& arena)
      : SimpleSelector(text, dot, arena) {}
  std::string className() const { return Suffix(); }
};

// element "#" id.
class HashSelector : public SimpleSelector {
 public:
  // The whole text `text`, whose byte `hash` is the "#" (hash < text.size()),
  // copied into `arena`.
  HashSelector(std::string_view text, size_t hash, ObjectArena& arena)
      : SimpleSelector(text, hash, arena) {}
  std::string id() const { return Suffix(); }
};

}  // namespace kzcss
