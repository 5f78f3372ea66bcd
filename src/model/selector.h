// Selectors are held as text and matched by exact, case-sensitive text
// comparison; the class and id forms remember where their suffix starts only
// so that the parts can be inspected.
//
// Every selector keeps its whole text in one string; the parts are cut from
// it on request. The text returned by GetText lives as long as the selector.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "model/object_arena.h"

namespace kzcss {

class Selector : public ArenaAllocated {
 public:
  virtual ~Selector() = default;
  virtual const std::string& GetText() const = 0;
  // True when `other` is not null and its text equals this text.
  virtual bool Matches(const Selector* other) const = 0;
  // 1 simple, 2 wildcard, 3 class, 4 id; 0 in this base.
  virtual int GetKind() const { return 0; }
};

class SimpleSelector : public Selector {
 public:
  explicit SimpleSelector(std::string name)
      : text_(std::move(name)), element_length_(text_.size()) {}
  const std::string& GetText() const override { return text_; }
  bool Matches(const Selector* other) const override;
  int GetKind() const override { return 1; }
  // The element part for the class and id forms; the whole name otherwise.
  std::string name() const { return text_.substr(0, element_length_); }

 protected:
  // `text` is the whole selector; its first `elementLength` bytes are the
  // element, the byte after them the "." or "#".
  SimpleSelector(std::string text, size_t elementLength)
      : text_(std::move(text)), element_length_(elementLength) {}
  // What follows the separator of the class and id forms.
  std::string Suffix() const { return text_.substr(element_length_ + 1); }

 private:
  std::string text_;
  size_t element_length_;
};

// "*".
class WildcardSelector : public SimpleSelector {
 public:
  WildcardSelector() : SimpleSelector("*") {}
  int GetKind() const override { return 2; }
};

// element "." className.
class DotSelector : public SimpleSelector {
 public:
  DotSelector(const std::string& element, const std::string& className)
      : SimpleSelector(element + "." + className, element.size()) {}
  // The whole text `text`, whose byte `dot` is the "." (dot < text.size()).
  DotSelector(std::string text, size_t dot) : SimpleSelector(std::move(text), dot) {}
  int GetKind() const override { return 3; }
  std::string className() const { return Suffix(); }
};

// element "#" id.
class HashSelector : public SimpleSelector {
 public:
  HashSelector(const std::string& element, const std::string& id)
      : SimpleSelector(element + "#" + id, element.size()) {}
  // The whole text `text`, whose byte `hash` is the "#" (hash < text.size()).
  HashSelector(std::string text, size_t hash) : SimpleSelector(std::move(text), hash) {}
  int GetKind() const override { return 4; }
  std::string id() const { return Suffix(); }
};

}  // namespace kzcss
