#include "platform/runtime/indexing.hpp"

#include <cmath>
#include <numeric>

#include "platform/runtime/interpreter.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/python.hpp"

namespace {

using matrix::row;
using matrix::scalar;
using test::Array;
using test::Dims;
using test::sameArray;

// 1, 2 and so on, in column order.
Array counting(Dims const& dims) {
  Array array = test::array(dims);
  auto const values = matrix::real<double>(array.get());
  std::iota(values.begin(), values.end(), 1.0);
  return array;
}

Array assigned(Array array, runtime::Inputs const& subscripts, test::ArrayRef value) {
  runtime::assign(array, subscripts, value);
  return array;
}

Array const kAll = runtime::colon();
Array const kNothing = test::array({0, 0});

TEST(Indexing, AgreesWithNumPyInColumnOrder) {
  test::Python py;
  py.run(R"(
    rng = np.random.default_rng(1)

    def subscript(extent, reach):
        kind = rng.integers(3)
        if kind == 0:
            return None, np.arange(extent)
        if kind == 1:
            mask = rng.random(extent) < 0.6
            return mask, np.flatnonzero(mask)
        positions = rng.permutation(reach)[:rng.integers(1, reach + 1)]
        return positions + 1.0, positions

    def draw(count, growth):
        global a, given, read, value, written
        a = rng.random(rng.integers(2, 5, 3))
        view = a.reshape((a.shape + (1,))[:count - 1] + (-1,), order='F')
        given, positions = zip(*(subscript(n, n + growth) for n in view.shape))
        written = np.pad(view, [(0, max(n, p.max(initial=-1) + 1) - n) for n, p in zip(view.shape, positions)])
        read = written[np.ix_(*positions)]
        value = rng.random(read.shape if rng.integers(2) else 1)
        written[np.ix_(*positions)] = value
        if not growth:
            written = written.reshape(a.shape, order='F')
  )");
  for (int trial = 0; trial < 120; ++trial) {
    int const count = 1 + trial % 4;
    bool const grows = count >= 3 && trial % 8 < 4;
    py.run("draw(" + std::to_string(count) + (grows ? ", 2)" : ", 0)"));
    std::vector<Array> owned;
    std::vector<qxArray const*> subscripts;
    for (int d = 0; d < count; ++d) {
      std::string const given = "given[" + std::to_string(d) + "]";
      subscripts.push_back(py.scalar<bool>(given + " is None") ? kAll.get()
                                                               : owned.emplace_back(py.array(given)).get());
    }
    SCOPED_TRACE(py.text("(a.shape, given)"));
    Array a = py.array("a");
    if (!grows) {
      char const* const expected = count == 1 ? "read[:, None] if given[0] is None else read" : "read";
      EXPECT_TRUE(sameArray(runtime::index(a, subscripts), py.array(expected)));
    }
    EXPECT_TRUE(sameArray(assigned(std::move(a), subscripts, py.array("value")), py.array("written")));
  }

  py.setArray("a", counting({2, 4, 3}).get());
  EXPECT_TRUE(sameArray(assigned(py.array("a"), {kAll, row({4.0, 2.0, 2.0}), kAll}, kNothing),
                        py.array("np.delete(a, [1, 3], 1)")));
}

TEST(Indexing, ShapesOfLinearReads) {
  Array const square = test::array({2, 2}, {1, 3, 2, 1});
  EXPECT_TRUE(sameArray(runtime::index(counting({3, 1}), {row({3.0, 1.0})}), test::array({2, 1}, {3, 1})));
  EXPECT_TRUE(sameArray(runtime::index(counting({1, 3}), {square}), square));
  EXPECT_TRUE(sameArray(runtime::index(counting({2, 2}), {test::array<bool>({2, 2}, {0, 1, 1, 0})}),
                        test::array({2, 1}, {2, 3})));
  EXPECT_TRUE(sameArray(runtime::index(counting({1, 3}), {kNothing}), kNothing));
  EXPECT_TRUE(sameArray(runtime::index(square, {}), square));
  EXPECT_TRUE(sameArray(runtime::index(matrix::text("abc"), {row<std::int8_t>({3, 1})}), matrix::text("ca")));
}

TEST(Indexing, GrowthAndDeletion) {
  Array const two = scalar(2.0);
  EXPECT_TRUE(sameArray(assigned(counting({1, 2}), {scalar(4.0)}, two), row({1.0, 2.0, 0.0, 2.0})));
  EXPECT_TRUE(sameArray(assigned(counting({2, 1}), {scalar(3.0)}, two), test::array({3, 1}, {1, 2, 2})));
  EXPECT_TRUE(sameArray(assigned(counting({0, 0}), {two}, two), row({0.0, 2.0})));
  EXPECT_TRUE(
      sameArray(assigned(counting({0, 0}), {kAll, two}, row({5.0, 6.0})), test::array({2, 2}, {0, 0, 5, 6})));
  EXPECT_TRUE(sameArray(assigned(counting({1, 2}), {two}, test::complexArray({1, 1}, {3}, {4})),
                        test::complexArray({1, 2}, {1, 3}, {0, 4})));

  EXPECT_TRUE(sameArray(assigned(counting({3, 1}), {two}, kNothing), test::array({2, 1}, {1, 3})));
  EXPECT_TRUE(sameArray(assigned(counting({2, 2}), {two}, kNothing), row({1.0, 3.0, 4.0})));
  EXPECT_TRUE(sameArray(assigned(counting({2, 2}), {kNothing}, kNothing), counting({2, 2})));
  EXPECT_TRUE(sameArray(assigned(counting({2, 2}), {kAll, row({1.0, 2.0})}, kNothing), counting({2, 0})));
  EXPECT_TRUE(sameArray(assigned(counting({1, 3}), {scalar(1.0), two}, kNothing), row({1.0, 3.0})));
  EXPECT_TRUE(sameArray(assigned(counting({0, 3}), {kAll, two}, kNothing), counting({0, 2})));
}

TEST(Indexing, AnEmptyArrayCostsNothingHoweverWideItIs) {
  constexpr qxSize kWide = qxSize{1} << 46;
  Array const wide = test::array({0, kWide});
  EXPECT_TRUE(sameArray(runtime::index(wide, {kAll, kAll}), wide));
  EXPECT_TRUE(sameArray(assigned(test::array({0, kWide}), {kAll, kAll}, scalar(1.0)), wide));
  EXPECT_TRUE(sameArray(assigned(test::array({0, kWide}), {kAll, row({5.0, 9.0, 5.0})}, kNothing),
                        test::array({0, kWide - 2})));
}

TEST(Indexing, Errors) {
  Array const a = counting({2, 3});
  Array const one = scalar(1.0);
  for (double const bad : {0.0, -1.0, 1.5, std::nan(""), HUGE_VAL}) {
    EXPECT_ERROR_ID(runtime::index(a, {scalar(bad)}), "Vexor:index:badSubscript") << bad;
  }
  EXPECT_ERROR_ID(runtime::index(a, {scalar(1e300)}), "Vexor:indexTooLarge");
  EXPECT_ERROR_ID(runtime::index(a, {scalar(3.0), one}), "Vexor:index:outOfRange");
  EXPECT_ERROR_ID(runtime::index(a, {one, one, scalar(2.0)}), "Vexor:index:outOfRange");
  EXPECT_ERROR_ID(runtime::call("subsref", {a, one}), "Vexor:index:badSubscript");
  EXPECT_ERROR_ID(runtime::call("subsref", {a, runtime::braceIndex({one})}), "Vexor:index:unsupported");
  EXPECT_ERROR_ID(runtime::getProperty(a, "Name"), "Vexor:index:unsupported");

  EXPECT_ERROR_ID(assigned(counting({2, 3}), {scalar(7.0)}, one), "Vexor:index:ambiguousGrowth");
  EXPECT_ERROR_ID(assigned(counting({2, 2, 2}), {scalar(3.0), one}, one), "Vexor:index:ambiguousGrowth");
  EXPECT_ERROR_ID(assigned(counting({2, 3}), {kAll, kAll}, counting({3, 2})), "Vexor:index:sizeMismatch");
  EXPECT_ERROR_ID(assigned(counting({2, 3}), {one}, counting({1, 0})), "Vexor:index:sizeMismatch");
  EXPECT_ERROR_ID(assigned(counting({2, 3}), {one, one}, kNothing), "Vexor:index:badDeletion");
  EXPECT_ERROR_ID(assigned(counting({1, 3}), {scalar(4.0)}, kNothing), "Vexor:index:outOfRange");
}

}  // namespace
