// Array and object literals, written with the comma operator:
//
//   Value const size = (Element(640), Element(480));
//   Value const window = (Property("title") = "plot", Property("size") = size);
//
// The builders are meant to be temporaries, so their const members change them. They are for one thread.

#pragma once

#include <string>

#include "json/value.hpp"

namespace json {

class VX_EXPORT Element {
 public:
  Element(Value const& value);

  // Not a copy: the new element holds one value, the array of the other's values. The language elides it in
  // `Element(Element(1))`; write `Element(Value(Element(1)))` to nest a single value.
  Element(Element const& other);
  Element& operator=(Element const&) = delete;

  // Appends the other's values.
  Element const& operator,(Element const& other) const;

  operator Value() const;

 private:
  mutable Array values_;
};

class VX_EXPORT Property {
 public:
  explicit Property(std::string const& name);
  Property(Property const&) = default;

  // Sets the member that this property names.
  Property const& operator=(Value const& value) const;
  // Sets it to the object of the other's members.
  Property const& operator=(Property const& other) const;

  // Adds those of the other's members whose names are new.
  Property const& operator,(Property const& other) const;

  operator Value() const;

 private:
  mutable Object members_;
  std::string name_;
};

}  // namespace json
