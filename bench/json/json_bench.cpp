// Parsing and compact writing beside nlohmann-json, on one thread. Parsing includes releasing the tree.
// The allocator has its default settings, so the nested cases vary with what earlier cases left on the heap.

#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "json/parser.hpp"
#include "json/writer.hpp"
#include "tests/support/benchmark.hpp"

namespace {

constexpr int kRuns = 5;
constexpr std::size_t kMegabyte = 1 << 20;

std::mt19937 generator;

// Six digits, so that writing loses nothing and the results can be compared.
std::string number() { return std::to_string(generator() % 1000) + '.' + std::to_string(generator() % 1000); }

std::string text() {
  std::string letters(4 + generator() % 60, ' ');
  for (char& letter : letters) letter = static_cast<char>('a' + generator() % 26);
  return '"' + letters + (generator() % 4 == 0 ? R"(\n\"")" : "\"");
}

std::string record() {
  return R"({"name":)" + text() + R"(,"visible":true,"parent":null,"box":{"origin":[)" + number() + ',' +
         number() + R"(],"style":{"width":)" + number() + "}}}";
}

// The deep part comes first in each array, where a growing vector would copy it.
std::string nest(int depth) {
  std::string nested = number();
  for (int level = 0; level < depth; level += 2) nested.insert(0, R"({"a":[)").append(",1,2]}");
  return nested;
}

std::string document(std::size_t bytes, std::function<std::string()> const& item) {
  std::string items = '[' + item();
  while (items.size() < bytes) items += ',' + item();
  return items + ']';
}

struct Times {
  double parse;
  double write;
};

Times timeOurs(std::string const& source) {
  json::Value const value = json::parse_text(source);
  return {bench::bestOf(kRuns, [&] { json::parse_text(source); }),
          bench::bestOf(kRuns, [&] { json::serialize(value); })};
}

Times compare(std::string const& name, std::string const& source) {
  nlohmann::json const theirs = nlohmann::json::parse(source);
  bench::require(nlohmann::json::parse(json::serialize(json::parse_text(source))) == theirs, name + " agree");

  Times const ours = timeOurs(source);
  double const parse = bench::bestOf(kRuns, [&] { auto const parsed = nlohmann::json::parse(source); });
  double const write = bench::bestOf(kRuns, [&] { theirs.dump(); });
  bench::report("json", {"parse " + name, "nlohmann-json (1 thread each)", ours.parse, parse, 1});
  bench::report("json", {"write " + name, "nlohmann-json (1 thread each)", ours.write, write, 0.5});
  return ours;
}

// A ratio near 1 means linear time.
void reportScaling(std::string const& name, Times const& measured, std::string const& peer,
                   Times const& expected) {
  bench::report("json", {"parse " + name, peer, measured.parse, expected.parse});
  bench::report("json", {"write " + name, peer, measured.write, expected.write});
}

}  // namespace

int main() {
  compare("4 MB of numbers", document(4 * kMegabyte, number));
  compare("4 MB of strings", document(4 * kMegabyte, text));
  Times const records = compare("4 MB of nested objects", document(4 * kMegabyte, record));
  Times const deep = compare("2 MB, 500 deep", document(2 * kMegabyte, [] { return nest(500); }));

  reportScaling("16 MB of nested objects", timeOurs(document(16 * kMegabyte, record)),
                "ours on 4 MB, times 4", {4 * records.parse, 4 * records.write});
  reportScaling("2 MB, 500 deep", deep, "ours on 2 MB, 50 deep",
                timeOurs(document(2 * kMegabyte, [] { return nest(50); })));
}
