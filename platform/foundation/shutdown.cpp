#include "platform/foundation/shutdown.hpp"

#include <algorithm>
#include <vector>

namespace {

using Objects = std::vector<std::shared_ptr<ShutdownObject>>;

// Never destroyed: libraries unregister while the process ends.
Objects& registered() {
  static auto* const objects = new Objects;
  return *objects;
}

auto named(std::string const& name) {
  return [name](auto const& object) { return object->name() == name; };
}

}  // namespace

ShutdownObject::~ShutdownObject() = default;

void ShutdownRegistry::RegisterObject(std::unique_ptr<ShutdownObject> object) {
  UnregisterObject(object->name());
  registered().push_back(std::move(object));
}

void ShutdownRegistry::UnregisterObject(std::string const& name) { std::erase_if(registered(), named(name)); }

bool ShutdownRegistry::IsRegistered(std::string const& name) {
  return std::ranges::any_of(registered(), named(name));
}

bool ShutdownRegistry::Shutdown() {
  Objects const objects(registered().rbegin(), registered().rend());  // an object may unregister itself
  if (!std::ranges::all_of(objects, &ShutdownObject::isOkToExit)) return false;
  for (auto const& object : objects) object->preTerminate();
  for (auto const& object : objects) object->terminate();
  return true;
}
