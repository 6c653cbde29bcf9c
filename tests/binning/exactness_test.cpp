// Both bundles against Python, which compares integers with floats exactly.

#include <string>
#include <utility>

#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/python.hpp"

namespace {

using test::sameArray;

constexpr char kOracle[] = R"(
  import bisect, math

  def awkward(dtype):
      """The values of the type around the powers of two at which some conversion begins to round or overflow."""
      near = {sign * 2**power + step for power in (0, 7, 8, 15, 16, 23, 24, 31, 32, 52, 53, 63, 64)
              for sign in (-1, 1) for step in range(-3, 5)}
      if np.issubdtype(dtype, np.integer):
          return np.array(sorted(v for v in near if np.iinfo(dtype).min <= v <= np.iinfo(dtype).max), dtype)
      whole = np.array([float(v) for v in near] + [8388607.5, -0.5], dtype)
      inf = np.array([np.inf], dtype)
      return np.unique(np.concatenate([whole, np.nextafter(whole, inf), np.nextafter(whole, -inf)]))

  def data(dtype):
      special = [] if np.issubdtype(dtype, np.integer) else [-0.0, np.nan, np.inf, -np.inf]
      return np.concatenate([awkward(dtype), np.array(special, dtype)])

  def bins(x, edges, right, none):
      e = edges.tolist()
      def bin_of(v):
          if not e[0] <= v <= e[-1]:
              return none
          return max(bisect.bisect_left(e, v), 1) if right else min(bisect.bisect_right(e, v), len(e) - 1)
      return np.array([bin_of(v) for v in x.ravel().tolist()], float).reshape(x.shape)

  def counts(x, edges):
      return np.bincount(bins(x, edges, False, 0).astype(int).ravel(), minlength=len(edges))[1:].astype(float)
)";

char const* const kTypes[] = {"f8", "f4", "i1", "u1", "i2", "u2", "i4", "u4", "i8", "u8"};

class Exactness : public testing::Test {
 protected:
  Exactness() { py.run(kOracle); }

  // Bins Python's `x`, or its sparse form, among Python's `edges` in every way that the bundles offer.
  void expectAgreement(bool asSparse = false) {
    auto const x = asSparse ? test::sparse(py.array("x")) : py.array("x");
    auto const edges = py.array("edges");
    EXPECT_TRUE(sameArray(discretize({x, edges}), py.array("bins(x, edges, False, np.nan)")));
    EXPECT_TRUE(
        sameArray(discretize({x, edges, matrix::scalar(true)}), py.array("bins(x, edges, True, np.nan)")));

    auto const counts = py.array("counts(x, edges)");
    auto const both = histcounts.call(2, {x, edges});
    EXPECT_TRUE(sameArray(both[0], counts));
    EXPECT_TRUE(sameArray(both[1], py.array("bins(x, edges, False, 0)")));
    EXPECT_TRUE(sameArray(histcounts({x, edges}), counts));
  }

  test::Python py;
  runtime::Bundle discretize{"discretizeext"};
  runtime::Bundle histcounts{"histcountsext"};
};

TEST_F(Exactness, EveryPairOfClasses) {
  for (std::string const edgeType : kTypes) {
    // The second set is evenly spaced, so that the first guess is right, and leaves values on both sides.
    for (std::string const& edges :
         {"awkward('" + edgeType + "')", "np.arange(1, 127, 2, '" + edgeType + "')"}) {
      py.run("edges = " + edges);
      for (std::string const dataType : kTypes) {
        SCOPED_TRACE(testing::Message() << dataType << " among " << edges);
        py.run("x = data('" + dataType + "')");
        expectAgreement();
      }
    }
  }
}

// With many elements to each bin the bundles take other ways to the same bins: a table among uneven edges,
// among even ones, in a parallel call that could not repay a table, the search, and among few edges counting.
TEST_F(Exactness, EveryPairOfClassesWithManyElementsToABin) {
  for (std::string const edgeType : kTypes) {
    std::pair<std::string, std::string> const sets[] = {
        {"awkward('" + edgeType + "')", "16 * len(edges)"},
        {"np.arange(1, 127, 2, '" + edgeType + "')", "10_000"},
        {"np.concatenate([awkward('" + edgeType + "')[:8], awkward('" + edgeType + "')[-9:]])", "600"}};
    for (auto const& [edges, count] : sets) {
      py.run("edges = " + edges);
      for (std::string const dataType : kTypes) {
        SCOPED_TRACE(testing::Message() << dataType << " among " << edges);
        py.run("x = np.tile(data('" + dataType + "'), " + count + " // len(data('" + dataType + "')) + 1)");
        expectAgreement();
      }
    }
  }
}

// What edges that are out of order or hold NaN give means nothing, but it must not depend on the size of the
// call: a large one, which would find its bins through a table, answers as a small one does.
TEST_F(Exactness, EdgesOutOfOrderOrWithNaNAnswerAlikeInCallsOfAnySize) {
  py.run("pool = np.array([-1, 0, 0.5, 0.9999999999999999, 1, 2, 3, 3.5, 4, 5, 9, 10, np.nan, np.inf])");
  py.run("x = np.tile(pool, 1000)");
  for (std::string const edges : {"0, 1, np.nan, 3, 4", "3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5", "np.nan, 0, 1",
                                  "0, 1, np.nan", "4, 3, 2, 1, 0"}) {
    SCOPED_TRACE(edges);
    auto const e = py.array("np.array([" + edges + "], float)");
    auto const small = py.array("pool");
    auto const large = py.array("x");
    for (bool const right : {false, true}) {
      py.setArray("few", discretize({small, e, matrix::scalar(right)}).get());
      py.setArray("many", discretize({large, e, matrix::scalar(right)}).get());
      EXPECT_TRUE(py.scalar<bool>("np.array_equal(np.tile(few.ravel(), 1000), many.ravel(), equal_nan=True)"))
          << right;
    }
    auto const few = histcounts.call(2, {small, e});
    auto const many = histcounts.call(2, {large, e});
    py.setArray("fewCounts", few[0].get());
    py.setArray("manyCounts", many[0].get());
    py.setArray("fewBins", few[1].get());
    py.setArray("manyBins", many[1].get());
    EXPECT_TRUE(py.scalar<bool>("np.array_equal(1000 * fewCounts.ravel(), manyCounts.ravel())"));
    EXPECT_TRUE(py.scalar<bool>("np.array_equal(np.tile(fewBins.ravel(), 1000), manyBins.ravel())"));
  }
}

TEST_F(Exactness, SparseDataWithEveryClassOfEdges) {
  py.run("x = np.array([data('f8'), np.zeros(len(data('f8'))), data('f8')[::-1]])");
  for (std::string const type : kTypes) {
    // Zero lies in a bin of the first set, and in none of the second.
    for (std::string const& edges : {"awkward('" + type + "')", "np.array([1, 2, 4, 100], '" + type + "')"}) {
      SCOPED_TRACE(edges);
      py.run("edges = " + edges);
      expectAgreement(true);
    }
  }
}

TEST_F(Exactness, FewRepeatedAndInfiniteEdges) {
  py.run("x = np.array([-np.inf, -1, -0.0, 0.5, 1, 1.5, 2, 3, np.inf, np.nan])");
  for (std::string const edges :
       {"0, 1", "1, 1", "1, 1, 1", "0, 1, 2", "0, 1, 1, 2", "0, 0, 1, 1, 1, 2, 3, 3", "-np.inf, np.inf",
        "-np.inf, 0, 1, 2, np.inf", "-1e308, 0, 1, 2, 1e308"}) {
    SCOPED_TRACE(edges);
    py.run("edges = np.array([" + edges + "], float)");
    expectAgreement();
  }
}

// Counts lie inside a body up to 10 bins, and the work is parallel from 8000 elements on.
TEST_F(Exactness, AroundTheThresholds) {
  for (int const n : {7999, 8000, 40'000}) {
    for (int const nBins : {1, 10, 11, 300}) {
      SCOPED_TRACE(std::to_string(n) + " elements in " + std::to_string(nBins) + " bins");
      py.run("x = np.random.default_rng(1).integers(-20, 620, " + std::to_string(n) + ") / 2");
      py.run("edges = np.linspace(0, 300, " + std::to_string(nBins + 1) + ")");
      expectAgreement();
      EXPECT_EQ(test::values(histcounts({py.array("x"), py.array("edges")})),
                py.get<double>("np.histogram(x, edges)[0]"));
    }
  }
}

// Histograms count in four tallies up to 4095 bins, in a thread's range that is long beside them, and in
// doubles otherwise; the shortest calls that may take a table have short ranges.
TEST_F(Exactness, ManyBins) {
  for (int const nBins : {4095, 4096, 16383, 16384}) {
    for (int const count : {16 * nBins + 5, (1 << 23) + 5}) {
      SCOPED_TRACE(std::to_string(count) + " elements in " + std::to_string(nBins) + " bins");
      py.run("x = np.random.default_rng(2).random(" + std::to_string(count) + ") * 1.2 - 0.1");
      py.run("edges = np.linspace(0, 1, " + std::to_string(nBins + 1) + ") ** 3");
      auto const both = histcounts.call(2, {py.array("x"), py.array("edges")});
      EXPECT_EQ(test::values(both[0]), py.get<double>("np.histogram(x, edges)[0]"));
      EXPECT_TRUE(
          sameArray(both[1], py.array("np.where((x >= 0) & (x <= 1), np.minimum(np.searchsorted(edges, x, "
                                      "'right'), len(edges) - 1), 0).astype(float).reshape(x.shape)")));
      EXPECT_EQ(test::values(histcounts({py.array("x"), py.array("edges")})), test::values(both[0]));
    }
  }
}

}  // namespace
