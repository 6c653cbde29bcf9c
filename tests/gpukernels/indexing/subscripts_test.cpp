// The three indexing operations, in all their combinations of kinds, against numpy.ix_.

#include <array>

#include "gpukernels/indexing/subsasgn.hpp"
#include "gpukernels/indexing/subsref.hpp"
#include "platform/foundation/format.hpp"
#include "tests/gpukernels/movement.hpp"

namespace gpuruntime {

// The second parameter works as a tag: its pointer type alone picks the operation, which lets the
// test below pass null.
bool _forceInstantiation_(detail::Opaque& token, Subsref3D<RangeSubs, VectorSubs, NoSubs>*);

namespace {

using test::allIdentical;
using test::DeviceArray;

// The largest size_t fills arguments that an operation has no need to read, so that one which did
// read them would compute with an absurd extent.
constexpr size_t unread = ~size_t{0};

struct Position {
  size_t size = unread, count = unread;
  VectorSubs vector = nullptr;
  RangeSubs range = {NAN, NAN};

  // Picks the member by its type, so the three kinds have to be distinct types or std::get does
  // not compile. An absent position yields a null pointer.
  template <class Kind>
  Kind subs() const {
    return std::get<Kind>(std::tuple<VectorSubs, RangeSubs, NoSubs>(vector, range, nullptr));
  }
};

struct Arguments {
  size_t numel = unread;
  Position first, second, third;
};

// Source is deduced: a device pointer for reference and assignment, a plain value of T for the
// scalar form.
template <class Operation, class I, class J, class K, class T, class Source>
void invoke(Arguments const& a, T* out, Source in) {
  typename Operation::template Invoker<T>()(
      nullptr, a.numel, out, in, a.first.size, a.first.count, a.first.subs<I>(), a.second.size,
      a.second.count, a.second.subs<J>(), a.third.size, a.third.count, a.third.subs<K>());
}

// The operations of one combination and element type.
struct Instance {
  using Call = void (*)(Arguments const&, test::Movement const&);

  size_t width;
  Call reference, assign, assignFirstElement;
};

// The lambdas capture nothing and thus convert to plain function pointers. That hides I, J, K and
// T, so instances of different types fit in one array and run through the same code.
template <class I, class J, class K, class T>
Instance instance() {
  return {sizeof(T),
          [](Arguments const& a, test::Movement const& m) {
            invoke<Subsref3D<I, J, K>, I, J, K>(a, m.out<T>(), m.in<T>());
          },
          [](Arguments const& a, test::Movement const& m) {
            invoke<Subsasgn3D<I, J, K>, I, J, K>(a, m.out<T>(), m.in<T>());
          },
          [](Arguments const& a, test::Movement const& m) {
            T value;
            test::check(cudaMemcpy(&value, m.in<T>(), sizeof value, cudaMemcpyDeviceToHost));
            invoke<SubsasgnScalar3D<I, J, K>, I, J, K>(a, m.out<T>(), value);
          }};
}

struct Combination {
  std::string kinds;  // v or r for each present position
  std::array<Instance, 5> instances;
};

// An absent position adds no letter, so the string has one letter per count, and the Python code
// can zip the two.
template <class Kind>
constexpr char const* letter = std::is_same_v<Kind, VectorSubs>  ? "v"
                               : std::is_same_v<Kind, RangeSubs> ? "r"
                                                                 : "";

template <class I, class J = NoSubs, class K = NoSubs>
Combination combination() {
  return {std::string(letter<I>) + letter<J> + letter<K>,
          {instance<I, J, K, signed char>(), instance<I, J, K, char2>(), instance<I, J, K, float>(),
           instance<I, J, K, double>(), instance<I, J, K, double2>()}};
}

// Selects counts[p] subscripts without repetition in each position p. All have fractions, and ranges run both
// ways.
void expectSelection(Combination const& combination, std::vector<size_t> const& counts) {
  SCOPED_TRACE(combination.kinds);
  test::LayoutPython py;
  py.set("counts", counts);
  py.setText("kinds", combination.kinds);
  // Subscripts and steps are truncated toward zero. For a count of 3 the size is 7: a range in
  // position 1 has start 2.7 and step 2.9 and selects the zero-based 1, 3, 5; elsewhere 7.7 and
  // -2.9 select 6, 4, 2, where flooring the step to -3 would give 6, 3, 0. Elements outside the
  // selection stay -1 in the expected array.
  py.run(R"(
    counts = [int(count) for count in counts]
    sizes = [2 * count + 1 for count in counts]
    rng = np.random.default_rng(1)
    vectors = [rng.permutation(size)[:count] + 1.9 for size, count in zip(sizes, counts)]
    ranges = [(2.7, 2.9) if p == 1 else (size + 0.7, -2.9) for p, size in enumerate(sizes)]
    selection = np.ix_(*[vector.astype(int) - 1 if kind == 'v' else int(x) - 1 + int(y) * np.arange(count)
                         for kind, vector, (x, y), count in zip(kinds, vectors, ranges, counts)])
    def assigned(value):
        array = np.full(sizes, -1)
        array[selection] = value
        return array
  )");
  auto const referenced = py.get<long>("numbered(*sizes)[selection]");
  auto const assigned = py.get<long>("assigned(numbered(*counts))");
  auto const filled = py.get<long>("assigned(1)");

  Arguments arguments;
  Position* const positions[] = {&arguments.first, &arguments.second, &arguments.third};
  // Owns the device memory that the arguments point to, so it has to outlive the calls below.
  std::vector<DeviceArray<double>> vectors;
  for (size_t p = 0; p < counts.size(); ++p) {
    std::string const at = '[' + std::to_string(p) + ']';
    auto const range = py.get<double>("ranges" + at);
    vectors.emplace_back(py.get<double>("vectors" + at));
    *positions[p] = {py.scalar<size_t>("sizes" + at), counts[p], vectors.back().data(), {range[0], range[1]}};
  }
  // The offset i + size0 * (j + size1 * k) does not involve the size of the last position, so that
  // one is set back to unread.
  positions[counts.size() - 1]->size = unread;
  // A single subscript passes its count in numel, and the swap leaves first.count unread. With two
  // or three positions it is numel that stays unread.
  if (counts.size() == 1) std::swap(arguments.numel, arguments.first.count);

  auto const expect = [&](char const* name, Instance::Call call, test::Movement const& movement) {
    SCOPED_TRACE(name);
    call(arguments, movement);
    movement.expectInOutput();
  };
  test::onEveryGrid([&] {
    for (Instance const& each : combination.instances) {
      SCOPED_TRACE(std::to_string(each.width) + " bytes");
      // Reference reads the full array and writes the selection; assignment goes the other way.
      // Counts of 20 and 27 give 41 * 55 = 2255 elements on one side and 540 on the other.
      expect("reference", each.reference, {each.width, assigned.size(), referenced});
      expect("assignment", each.assign, {each.width, referenced.size(), assigned});
      expect("scalar assignment", each.assignFirstElement, {each.width, 1, filled});
    }
  });
}

using V = VectorSubs;
using R = RangeSubs;

TEST(Indexing, ExistsForEveryCombinationAndType) {
  for (std::string const family : {"Subsref3D", "Subsasgn3D", "SubsasgnScalar3D"}) {
    for (std::string const i : {"double const*", "double2", "void*"}) {
      for (std::string const j : {"double const*", "double2", "void*"}) {
        for (std::string const k : {"double const*", "double2", "void*"}) {
          std::string const operation =
              fl::format("%s<%s, %s, %s>", family.c_str(), i.c_str(), j.c_str(), k.c_str());
          // NoSubs may fill trailing positions only. Of the 27 combinations in a family, 2 * (2 *
          // 3 + 1) = 14 exist, and the others must export nothing.
          bool const exists = i != "void*" && (j != "void*" || k == "void*");
          EXPECT_EQ(test::exportedOperators(operation), exists ? 21u : 0u) << operation;
        }
      }
    }
  }
  detail::Opaque token(&Subsref3D<R, V, NoSubs>::Invoker<uint2>::operator());
  EXPECT_FALSE(_forceInstantiation_(token, nullptr));
}

TEST(Indexing, TakesOneSubscript) {
  for (auto const& each : {combination<V>(), combination<R>()}) expectSelection(each, {1700});
}

TEST(Indexing, TakesTwoSubscripts) {
  for (auto const& each :
       {combination<V, V>(), combination<V, R>(), combination<R, V>(), combination<R, R>()}) {
    expectSelection(each, {20, 27});
    expectSelection(each, {770, 2});
  }
}

TEST(Indexing, TakesThreeSubscripts) {
  for (auto const& each :
       {combination<V, V, V>(), combination<V, V, R>(), combination<V, R, V>(), combination<V, R, R>(),
        combination<R, V, V>(), combination<R, V, R>(), combination<R, R, V>(), combination<R, R, R>()}) {
    expectSelection(each, {11, 25, 3});
  }
}

TEST(Indexing, RepeatsTheSubscriptOfARangeThatStandsStill) {
  DeviceArray<int> const in{1, 2, 3, 4, 5, 6}, out(6);
  // The zero-based subscripts are 1, 0 in the first position, 0 in the second and 2 in the third,
  // whose step 0.9 truncates to 0. With sizes 2 and 1 that reads offsets 5 and 4, three times
  // over.
  Subsref3D<R, R, R>::Invoker<int>()(nullptr, 0, out.data(), in.data(), 2, 2, {2, -1}, 1, 1, {1, 1}, 0, 3,
                                     {3, 0.9});
  EXPECT_TRUE(allIdentical(out.read(), {6, 5, 6, 5, 6, 5}));
}

TEST(Indexing, KeepsLogicalBytes) {
  DeviceArray<bool> const in{0, 2, 255}, out(4);
  // The bytes 2 and 255 must arrive unchanged, not normalized to 1.
  Subsref3D<R, NoSubs, NoSubs>::Invoker<bool>()(nullptr, 3, out.data(), in.data(), 0, 0, {3, -1}, 0, 0, {}, 0,
                                                0, {});
  SubsasgnScalar3D<R, NoSubs, NoSubs>::Invoker<bool>()(nullptr, 1, out.data(), true, 0, 0, {4, 0}, 0, 0, {},
                                                       0, 0, {});
  EXPECT_TRUE(allIdentical(out.read(), {255, 2, 0, 1}));
}

}  // namespace
}  // namespace gpuruntime
