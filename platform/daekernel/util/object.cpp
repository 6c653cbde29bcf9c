/*
 * Reaches an object's parameters and statistics through the descriptors in its ObjectInfo.
 * Reading, setting and registering share one linear search by key: require turns a miss into an
 * exception, while add takes it as leave to append. The object supplies its descriptors through
 * getInfo, so they must be registered before a key can be used.
 */
#include "platform/daekernel/util/object.hpp"

#include <utility>

namespace dae::kernel::util {
namespace {

template <class Descriptor>
Descriptor const* find(std::vector<std::unique_ptr<Descriptor>> const& descriptors, Key const& key) {
  for (auto const& descriptor : descriptors) {
    if (descriptor->getKey() == key) return descriptor.get();
  }
  return nullptr;
}

template <class Descriptor>
Descriptor const& require(std::vector<std::unique_ptr<Descriptor>> const& descriptors, Key const& key) {
  if (auto const* const descriptor = find(descriptors, key)) return *descriptor;
  throw std::invalid_argument("The key " + key + " is unknown.");
}

template <class Descriptor>
bool add(std::vector<std::unique_ptr<Descriptor>>& descriptors, std::unique_ptr<Descriptor> descriptor) {
  // The key is read here because the move below leaves the pointer null.
  if (find(descriptors, descriptor->getKey())) return false;
  descriptors.push_back(std::move(descriptor));
  return true;
}

}  // namespace

Object::~Object() = default;
ObjectParameterBase::~ObjectParameterBase() = default;
ObjectStatisticBase::~ObjectStatisticBase() = default;

void Object::set(ParameterSet const& parameters) {
  // Nothing is rolled back: with keys a, b and c and b unknown, a stays set and c is not reached.
  for (auto const& [key, value] : parameters) require(getInfo().parameters(), key).set(*this, value);
}

Value Object::parameter(Key const& key) const {
  Value value;
  require(getInfo().parameters(), key).get(*this, value);
  return value;
}

Value Object::statistic(Key const& key) const {
  Value value;
  require(getInfo().statistics(), key).get(*this, value);
  return value;
}

bool ObjectInfo::addParameter(std::unique_ptr<ObjectParameterBase> descriptor) {
  return add(parameters_, std::move(descriptor));
}

bool ObjectInfo::addStatistic(std::unique_ptr<ObjectStatisticBase> descriptor) {
  return add(statistics_, std::move(descriptor));
}

}  // namespace dae::kernel::util
