// Identifiers, errors, and both map containers.

#include <gmock/gmock.h>

#include <atomic>
#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/weak_ptr.hpp>
#include <future>
#include <latch>
#include <thread>

#include "plugin/concurrent_map_container.hpp"
#include "plugin/map_container.hpp"
#include "plugin/shared_library_container.hpp"
#include "tests/plugin/factories.hpp"
#include "tests/plugin/probe_library.hpp"

namespace plugin {
namespace {

using namespace test;
using Text = boost::shared_ptr<std::string>;
constexpr bool kCached = true;

optional_config config(std::string const& text) { return boost::any(text); }

// Binds "#0" to "#1" and so on, so that acquiring "#0" nests that many acquisitions.
template <class Map>
void bindChain(Map& map, int length) {
  auto const link = [](int i) { return identifier('#' + std::to_string(i)); };
  for (int i = 0; i + 1 < length; ++i) map.table()->add(link(i), factoryOf(needing(link(i + 1))));
  map.table()->add(link(length - 1), constant("end"));
}

TEST(Identifier, TextsAreParsedAndInterned) {
  std::pair<char const*, char const*> const cases[] = {{"foo", "$foo"}, {"$foo", "$foo"}, {"", "$"},
                                                       {"$$x", "$$x"},  {"12", "$12"},    {"#-3", "#-3"},
                                                       {"#007", "#7"},  {"#+7", "#7"}};
  for (auto const& [text, form] : cases) {
    EXPECT_EQ(identifier(text).str(), form);
    EXPECT_EQ(identifier(text), identifier(std::string(form)));
    EXPECT_EQ(identifier(text).hash_code(), identifier(form).hash_code());
  }
  for (char const* const text : {"#", "#x", "# 1", "#99999999999"})
    EXPECT_THROW(identifier{text}, boost::bad_lexical_cast);

  std::vector<identifier> const ascending{"#-3", "#2", "#10", "", "10", "a", "ab", "b", "\xE9"};
  for (std::size_t i = 1; i < ascending.size(); ++i) {
    EXPECT_TRUE(ascending[i - 1] < ascending[i] && !(ascending[i] < ascending[i - 1])) << i;
  }
  identifier const anonymous;
  EXPECT_NE(anonymous, identifier());
  EXPECT_EQ(anonymous, identifier(anonymous.str()));
}

TEST(Identifier, CanonicalIdIsItsTextOnlyByValue) {
  struct Type {};
  identifier const canonical = identifier::get_canonical_id(typeid(Type));
  identifier const parsed = canonical.str();
  EXPECT_EQ(canonical, identifier::get_canonical_id(typeid(Type)));
  EXPECT_NE(canonical, parsed);

  map_container by_value;
  concurrent_map_container by_identity;
  by_value.table()->add(canonical, constant("x"));
  by_identity.table()->add(canonical, constant("x"));
  EXPECT_EQ(textOf(by_value, parsed), "x");
  EXPECT_THROW(textOf(by_identity, parsed), plugin_not_found_error);

  for (identifier const id : {"first", "second"}) {
    id.register_type_info(typeid(Type));
    EXPECT_EQ(identifier::get_canonical_id(typeid(Type)), id);
  }
}

template <class Map>
class MapContainer : public testing::Test {
 protected:
  using entry_of = typename Map::table_type::container_source;

  Map map;
  typename Map::table_type& table = *map.table();
};
using Maps = testing::Types<map_container, concurrent_map_container>;
TYPED_TEST_SUITE(MapContainer, Maps);

TYPED_TEST(MapContainer, AddsReplacesAndRemoves) {
  this->table.add("b", constant("first"), {}, {}, kCached);
  boost::weak_ptr<std::string> const cached = acquire<std::string>(this->map, "b");
  EXPECT_FALSE(cached.expired());
  this->table.add("b", constant("second"));
  EXPECT_TRUE(cached.expired());
  EXPECT_EQ(textOf(this->map, "b"), "second");

  this->table.add("#1", factoryOf([](auto&, auto&) { return Text(); }));
  EXPECT_EQ(acquire<std::string>(this->map, "#1"), nullptr);
  this->table.remove("absent");
  EXPECT_THAT(this->table.bindings_set(), testing::ElementsAre(identifier("#1"), identifier("b")));
  this->table.remove("b");
  EXPECT_THAT([&] { textOf(this->map, "b"); },
              failsWith<plugin_not_found_error>("plugin not found: $b: no such binding"));
}

TYPED_TEST(MapContainer, RejectsAnotherTypeAndANullSource) {
  this->table.add("text", constant("x"));
  try {
    acquire<int>(this->map, "text");
    FAIL();
  } catch (plugin_type_mismatch_error const& error) {
    EXPECT_EQ(error.actual_type(), typeid(std::string).name());
    EXPECT_EQ(error.what(), "plugin_type_mismatch_error: expected i, got " + error.actual_type());
    EXPECT_EQ(error.expected_type(), "i");
  }
  this->table.add("null", boost::shared_ptr<TextFactory>());
  EXPECT_THROW(textOf(this->map, "null"), boost::bad_function_call);
}

TYPED_TEST(MapContainer, ParentServesTheChildAsRequester) {
  auto parent = boost::make_shared<TypeParam>();
  parent->table()->add("name", constant("parent"));
  parent->table()->add("greeting", factoryOf(needing("name")));
  TypeParam owner(parent);
  parent.reset();
  EXPECT_EQ(textOf(owner, "greeting"), "parent");

  TypeParam child(owner);
  EXPECT_TRUE(child.table()->bindings_set().empty());
  child.table()->add("name", constant("child"));
  EXPECT_EQ(textOf(child, "greeting"), "child");
}

TYPED_TEST(MapContainer, PrimaryThenArgumentThenDefault) {
  auto const echo = factoryOf([](optional_config const& chosen, auto&) {
    return newText(chosen ? boost::any_cast<std::string>(*chosen) : "none");
  });
  auto const other = boost::make_shared<TypeParam>();
  other->table()->add("echo", echo);
  for (auto const& source : std::vector<typename TypeParam::table_type::source_type>{
           echo, typename TestFixture::entry_of(other, "echo")}) {
    this->table.add("both", source, config("primary"), config("default"));
    this->table.add("default", source, {}, config("default"));
    this->table.add("neither", source);
    EXPECT_EQ(textOf(this->map, "both", config("argument")), "primary");
    EXPECT_EQ(textOf(this->map, "default", config("argument")), "argument");
    EXPECT_EQ(textOf(this->map, "default"), "default");
    EXPECT_EQ(textOf(this->map, "neither"), "none");
  }
}

TYPED_TEST(MapContainer, DependenciesComeFromTheSourceFirst) {
  auto const source = boost::make_shared<TypeParam>();
  source->table()->add("inner", factoryOf(needing("name")));
  this->table.add("outer", typename TestFixture::entry_of(source, "inner"));
  this->table.add("name", constant("requester"));
  EXPECT_EQ(textOf(this->map, "outer"), "requester");
  source->table()->add("name", constant("source"));
  EXPECT_EQ(textOf(this->map, "outer"), "source");
}

TYPED_TEST(MapContainer, CachesEveryResultButNoException) {
  int calls = 0;
  this->table.add("x", factoryOf([&](auto&, auto&) { return ++calls == 1 ? throw 7 : newText("x"); }), {}, {},
                  kCached);
  EXPECT_THROW(textOf(this->map, "x"), int);
  void const* const object = acquire<std::string>(this->map, "x").get();
  EXPECT_EQ(acquire<char>(this->map, "x").get(), object);
  EXPECT_EQ(calls, 2);

  auto const source = boost::make_shared<TypeParam>();
  this->table.add("late", typename TestFixture::entry_of(source, "late"), {}, {}, kCached);
  EXPECT_THROW(textOf(this->map, "late"), plugin_not_found_error);
  source->table()->add("late", constant("x"));
  EXPECT_THROW(textOf(this->map, "late"), plugin_not_found_error);
}

TYPED_TEST(MapContainer, CyclesAndDeepNestingFail) {
  this->table.add("a", factoryOf(needing("b")), {}, {}, kCached);
  this->table.add("b", factoryOf(needing("a")), {}, {}, kCached);
  EXPECT_THAT([&] { textOf(this->map, "a"); },
              failsWith<plugin_circular_dependency_error>("plugin_circular_dependency_error"));
  this->table.add("b", constant("mended"));
  EXPECT_EQ(textOf(this->map, "a"), "mended");

  bindChain(this->map, 65);
  EXPECT_THAT([&] { textOf(this->map, "#0"); },
              failsWith<plugin_recursion_limit_error>("plugin_recursion_limit_error"));
  EXPECT_EQ(textOf(this->map, "#1"), "end");
}

TEST(MapContainer, DepthIsCountedPerTableOrPerThread) {
  map_container parent, child(parent);
  bindChain(parent, 64);
  EXPECT_EQ(textOf(child, "#0"), "end");

  concurrent_map_container shared_parent, shared_child(shared_parent);
  bindChain(shared_parent, 33);
  EXPECT_THROW(textOf(shared_child, "#0"), plugin_recursion_limit_error);
  EXPECT_EQ(textOf(shared_child, "#1"), "end");
  shared_parent.table()->add("#32", factoryOf([&](auto&, auto&) {
                               return std::async(std::launch::async,
                                                 [&] { return acquire<std::string>(shared_child, "other"); })
                                   .get();
                             }));
  shared_parent.table()->add("other", constant("another thread"));
  EXPECT_EQ(textOf(shared_child, "#1"), "another thread");
}

TEST(MapContainer, FactoryMayDropItsOwnBinding) {
  for (bool const cache : {false, true}) {
    map_container map;
    auto const dropping = [](std::function<void()> const& drop) {
      return factoryOf([drop, text = std::string(40, 'x')](auto&, auto&) { return drop(), newText(text); });
    };
    map.table()->add("a", dropping([&] { map.table()->remove("a"); }), {}, {}, cache);
    map.table()->add("b", dropping([&] { map.table()->add("b", constant("new")); }), {}, {}, cache);
    for (identifier const id : {"a", "b"}) EXPECT_EQ(textOf(map, id), std::string(40, 'x'));
    EXPECT_THROW(textOf(map, "a"), plugin_not_found_error);
    EXPECT_EQ(textOf(map, "b"), "new");
  }
}

// What eight threads, started together, each return.
template <class Work>
auto race(Work const& work) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::vector<std::future<decltype(work(0))>> threads;
  threads.reserve(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    threads.push_back(std::async(std::launch::async, [&, i] { return start.arrive_and_wait(), work(i); }));
  }
  std::vector<decltype(work(0))> results;
  results.reserve(threads.size());
  for (auto& thread : threads) results.push_back(thread.get());
  return results;
}

TEST(Threads, AgreeOnIdentifiers) {
  auto const results = race([](int) {
    struct Type {};
    std::vector<identifier> ids{identifier::get_canonical_id(typeid(Type))};
    for (int i = 0; i < 500; ++i) ids.emplace_back((i % 2 ? "#900" : "raced") + std::to_string(i));
    return ids;
  });
  EXPECT_THAT(results, testing::Each(results[0]));
}

TEST(Threads, OneMakesTheCachedObjectAfterOthersFailed) {
  concurrent_map_container map;
  int calls = 0;
  map.table()->add("x", factoryOf([&](auto&, auto&) {
                     std::this_thread::sleep_for(std::chrono::milliseconds(2));
                     return ++calls <= 3 ? throw plugin_error() : newText("x");
                   }),
                   {}, {}, kCached);
  auto const results = race([&](int) {
    try {
      return acquire<std::string>(map, "x");
    } catch (plugin_error const&) {
      return Text();
    }
  });
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(std::count(results.begin(), results.end(), acquire<std::string>(map, "x")), 5);
}

TEST(Threads, AddWaitsOnlyForItsOwnEntry) {
  concurrent_map_container map;
  std::latch entered(1), may_finish(1);
  std::atomic<bool> finished = false;
  map.table()->add("slow", factoryOf([&](auto&, auto&) {
                     entered.count_down();
                     may_finish.wait();
                     finished = true;
                     return newText("old");
                   }));
  std::jthread const reader([&] { EXPECT_EQ(textOf(map, "slow"), "old"); });
  entered.wait();
  std::jthread const writer([&] {
    map.table()->add("slow", constant("new"));
    EXPECT_TRUE(finished);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  map.table()->add("other", constant("x"));
  EXPECT_EQ(textOf(map, "other"), "x");
  may_finish.count_down();
}

TEST(Threads, ChangeTheTableWhileOthersAcquireFromALibrary) {
  auto const library = boost::make_shared<shared_library_container>(probeLibrary());
  // ThreadSanitizer cannot see the dynamic linker's lock, so keep the library from being mapped anew.
  Text const resident = acquire<std::string>(*library, "#3");
  concurrent_map_container map(library);
  auto const results = race([&](int thread) {
    int wrong = 0;
    for (int i = 0; i < 200; ++i) {
      identifier const own = std::to_string(thread) + '-' + std::to_string(i);
      map.table()->add(own, factoryOf(needing("#3")), {}, {}, kCached);
      if (i % 2) map.table()->add("#3", constant("three"), {}, {}, kCached);
      wrong += textOf(map, own) != "three";
      map.table()->remove("#3");
    }
    return wrong;
  });
  EXPECT_THAT(results, testing::Each(0));
  EXPECT_EQ(map.table()->bindings_set().size(), 8 * 200);
}

}  // namespace
}  // namespace plugin
