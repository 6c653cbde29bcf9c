// What a cached acquisition costs, beside the least that a program could do without the framework.

#include <map>
#include <vector>

#include "plugin/concurrent_map_container.hpp"
#include "plugin/map_container.hpp"
#include "tests/plugin/factories.hpp"
#include "tests/support/benchmark.hpp"

namespace {

// Registers 100 cached strings in each container and times a million acquisitions by identifier
// against lookups in a std::map by name. Both sides go through the same loop, and the peer is
// timed once for both containers.
constexpr int kBindings = 100;
constexpr int kLookups = 1'000'000;

std::string nameOf(int binding) { return "service" + std::to_string(binding); }

template <class Key, class LookUp>
double timeLookups(LookUp const& lookUp) {
  // Keys are built beforehand, so their construction is not timed, and every name has been looked
  // up once before the clock starts.
  std::vector<Key> keys;
  for (int i = 0; i < kBindings; ++i) {
    keys.emplace_back(nameOf(i));
    bench::require(*lookUp(keys.back()) == nameOf(i), "each name finds its own object");
  }
  return bench::bestOf(5, [&] {
    int found = 0;
    // Lookup 205 uses key 5, so each key is used 10,000 times a run. Counting the results keeps
    // the lookups from being optimized away.
    for (int i = 0; i < kLookups; ++i) found += lookUp(keys[i % kBindings]) != nullptr;
    bench::require(found == kLookups, "every lookup succeeds");
  });
}

template <class Map>
void measure(std::string const& name, double peerMs) {
  Map map;
  for (int i = 0; i < kBindings; ++i)
    map.table()->add(nameOf(i), test::constant(nameOf(i)), {}, {}, /*cache=*/true);
  double const ours =
      timeLookups<plugin::identifier>([&](auto const& id) { return plugin::acquire<std::string>(map, id); });
  bench::report("plugin",
                {"10^6 cached acquisitions, " + name, "std::map by name (1 thread each)", ours, peerMs});
}

}  // namespace

int main() {
  std::map<std::string, boost::shared_ptr<std::string>> objects;
  for (int i = 0; i < kBindings; ++i) objects[nameOf(i)] = test::newText(nameOf(i));
  // Returns a copy of the shared_ptr, so the peer pays for the reference count too.
  double const peerMs = timeLookups<std::string>([&](auto const& name) { return objects.at(name); });

  measure<plugin::map_container>("map_container", peerMs);
  measure<plugin::concurrent_map_container>("concurrent_map_container", peerMs);
}
