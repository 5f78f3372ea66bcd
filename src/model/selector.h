// Selectors are held as text and matched by exact, case-sensitive text
// comparison; the class and id forms keep their parts apart only so that
// they can be inspected.
#pragma once

#include <string>

namespace kzcss {

class Selector {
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
  explicit SimpleSelector(std::string name) : name_(std::move(name)) {}
  const std::string& GetText() const override { return name_; }
  bool Matches(const Selector* other) const override;
  int GetKind() const override { return 1; }
  // The element part for the class and id forms; the whole name otherwise.
  const std::string& name() const { return name_; }

 private:
  std::string name_;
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
  DotSelector(std::string element, std::string className);
  const std::string& GetText() const override { return text_; }
  int GetKind() const override { return 3; }
  const std::string& className() const { return class_name_; }

 private:
  std::string class_name_;
  std::string text_;
};

// element "#" id.
class HashSelector : public SimpleSelector {
 public:
  HashSelector(std::string element, std::string id);
  const std::string& GetText() const override { return text_; }
  int GetKind() const override { return 4; }
  const std::string& id() const { return id_; }

 private:
  std::string id_;
  std::string text_;
};

}  // namespace kzcss
