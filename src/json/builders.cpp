#include "json/builders.hpp"

namespace json {

Element::Element(Value const& value) : values_(1, value) {}

Element::Element(Element const& other) { values_.emplace_back(other.values_); }

Element const &Element::operator,(Element const&other) const {
  // By index, because the other may be this element.
  for (std::size_t i = 0, count = other.values_.size(); i < count; ++i) values_.push_back(other.values_[i]);
  return *this;
}

Element::operator Value() const { return values_; }

Property::Property(std::string const& name) : name_(name) {}

Property const& Property::operator=(Value const& value) const {
  members_[name_] = value;
  return *this;
}

Property const& Property::operator=(Property const& other) const { return *this = Value(other.members_); }

Property const &Property::operator,(Property const&other) const {
  for (auto const& member : other.members_) members_.insert(member);
  return *this;
}

Property::operator Value() const { return members_; }

}  // namespace json
