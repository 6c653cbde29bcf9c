// Objects whose parameters and statistics the host reaches by key, without knowing their class.
//
// A class describes itself once, in an ObjectInfo, with a descriptor for each parameter and statistic.

#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/export.hpp"

namespace dae::kernel::util {

using Key = std::string;
using Value = std::variant<double, unsigned long>;
using ParameterSet = std::map<Key, Value>;

class ObjectInfo;

// An unknown key and a value of the wrong type throw std::invalid_argument.
class VX_EXPORT Object {
 public:
  virtual ~Object();

  virtual ObjectInfo const& getInfo() const = 0;

  // Applies the parameters in the order of their keys, up to the first that is refused.
  virtual void set(ParameterSet const& parameters);

  Value parameter(Key const& key) const;
  Value statistic(Key const& key) const;
};

class VX_EXPORT ObjectParameterBase {
 public:
  ObjectParameterBase() = default;
  ObjectParameterBase(ObjectParameterBase const&) = delete;
  ObjectParameterBase& operator=(ObjectParameterBase const&) = delete;
  virtual ~ObjectParameterBase();

  virtual Key const& getKey() const = 0;
  virtual void set(Object& object, Value const& value) const = 0;
  virtual void get(Object const& object, Value& value) const = 0;
};

class VX_EXPORT ObjectStatisticBase {
 public:
  ObjectStatisticBase() = default;
  ObjectStatisticBase(ObjectStatisticBase const&) = delete;
  ObjectStatisticBase& operator=(ObjectStatisticBase const&) = delete;
  virtual ~ObjectStatisticBase();

  virtual Key const& getKey() const = 0;
  virtual void get(Object const& object, Value& value) const = 0;
};

// The key must outlive the descriptor.
template <class Class, class T>
class ObjectParameter final : public ObjectParameterBase {
 public:
  using Setter = void (Class::*)(T);
  using Getter = T (Class::*)() const;

  ObjectParameter(Key const& key, Setter setter, Getter getter)
      : key_(key), setter_(setter), getter_(getter) {}

  Key const& getKey() const override { return key_; }

  void set(Object& object, Value const& value) const override {
    T const* const held = std::get_if<T>(&value);
    if (!held) throw std::invalid_argument("The value of the parameter " + key_ + " has the wrong type.");
    (dynamic_cast<Class&>(object).*setter_)(*held);
  }

  void get(Object const& object, Value& value) const override {
    value = (dynamic_cast<Class const&>(object).*getter_)();
  }

 private:
  Key const& key_;
  Setter setter_;
  Getter getter_;
};

// The key must outlive the descriptor.
template <class Class, class T>
class ObjectStatistic final : public ObjectStatisticBase {
 public:
  using Getter = T (Class::*)() const;

  ObjectStatistic(Key const& key, Getter getter) : key_(key), getter_(getter) {}

  Key const& getKey() const override { return key_; }

  void get(Object const& object, Value& value) const override {
    value = (dynamic_cast<Class const&>(object).*getter_)();
  }

 private:
  Key const& key_;
  Getter getter_;
};

// The descriptors of one class, in the order in which they were added.
class VX_EXPORT ObjectInfo {
 public:
  // A descriptor whose key is taken is deleted, and the result is false.
  bool addParameter(std::unique_ptr<ObjectParameterBase> descriptor);
  bool addStatistic(std::unique_ptr<ObjectStatisticBase> descriptor);

  std::vector<std::unique_ptr<ObjectParameterBase>> const& parameters() const { return parameters_; }
  std::vector<std::unique_ptr<ObjectStatisticBase>> const& statistics() const { return statistics_; }

 private:
  std::vector<std::unique_ptr<ObjectParameterBase>> parameters_;
  std::vector<std::unique_ptr<ObjectStatisticBase>> statistics_;
};

}  // namespace dae::kernel::util
