// The pieces at the huge pages of an output, and the bins of outputs larger than the cache.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/binning/large_output.hpp"
#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/python.hpp"

namespace {

using binning::OutputPages;

// The pieces cover [0, n) in order, and every boundary between two lies at a page boundary of the output.
TEST(OutputPages, EndWhereTheOutputsPagesEnd) {
  constexpr std::uintptr_t kPage = OutputPages::kPageBytes;
  constexpr std::size_t kPerPage = OutputPages::kPageElements;
  for (std::uintptr_t const address : {kPage * 7, kPage * 7 + 16, kPage * 8 - 8}) {
    for (std::size_t const n : {std::size_t{1}, kPerPage - 1, kPerPage, kPerPage + 1, 5 * kPerPage + 3}) {
      SCOPED_TRACE(std::to_string(address % kPage) + " bytes into a page, " + std::to_string(n) +
                   " elements");
      auto const* const output = reinterpret_cast<double const*>(address);
      OutputPages const pages(output, n);
      ASSERT_GE(pages.count(), 1u);
      EXPECT_EQ(pages.begin(0), 0u);
      EXPECT_EQ(pages.end(pages.count() - 1), n);
      for (std::size_t piece = 0; piece < pages.count(); ++piece) {
        EXPECT_LT(pages.begin(piece), pages.end(piece));
        EXPECT_LE(pages.end(piece) - pages.begin(piece), kPerPage);
        if (piece + 1 < pages.count()) {
          EXPECT_EQ(pages.begin(piece + 1), pages.end(piece));
          EXPECT_EQ((address + pages.end(piece) * sizeof(double)) % kPage, 0u);
        }
      }
    }
  }
}

// Such outputs are written past the cache, in every way to the bins; the zeros and NaNs of elements in no bin
// are written too, for those outputs are not cleared first.
TEST(LargeOutputs, HaveTheBinsOfTheSearch) {
  test::Python py;
  runtime::Bundle discretize{"discretizeext"};
  runtime::Bundle histcounts{"histcountsext"};
  ASSERT_TRUE(binning::writesPastTheCache((1 << 23) + 7));
  py.run(R"(
    def bins(x, edges, right, none):
        inside = (x >= edges[0]) & (x <= edges[-1])
        found = (np.maximum(np.searchsorted(edges, x, 'left'), 1) if right
                 else np.minimum(np.searchsorted(edges, x, 'right'), len(edges) - 1))
        return np.where(inside, found, none).astype(float).reshape(x.shape)

    x = np.random.default_rng(3).random((1 << 23) + 7) * 1.2 - 0.1
    x[::1001] = np.nan
  )");
  // Counting among few edges, the search among many even ones, a table among uneven ones; integer data.
  for (std::string const setup : {"edges = np.linspace(0, 1, 11)", "edges = np.linspace(0, 1, 10_001)",
                                  "edges = np.linspace(0, 1, 1001) ** 3",
                                  "x = np.random.default_rng(4).integers(-50, 1050, len(x), 'i4'); "
                                  "edges = np.arange(0, 1001, 100, 'i2')"}) {
    SCOPED_TRACE(setup);
    py.run(setup);
    auto const x = py.array("x");
    auto const edges = py.array("edges");
    auto const expected = test::values(py.array("bins(x, edges, False, np.nan)"));
    auto const indices = test::values(discretize({x, edges}));
    ASSERT_EQ(indices.size(), expected.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
      ASSERT_TRUE(indices[i] == expected[i] || (std::isnan(indices[i]) && std::isnan(expected[i])))
          << "at " << i;
    }
    auto const both = histcounts.call(2, {x, edges});
    auto const histogramIndices = test::values(both[1]);
    ASSERT_EQ(histogramIndices.size(), expected.size());
    std::vector<double> counts(qxGetNumberOfElements(edges.get()) - 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      double const index = histogramIndices[i];
      ASSERT_EQ(index, std::isnan(expected[i]) ? 0 : expected[i]) << "at " << i;
      if (index > 0) counts[static_cast<std::size_t>(index) - 1] += 1;
    }
    EXPECT_EQ(test::values(both[0]), counts);
  }
  py.run("edges = np.linspace(0, 1, 11)");
  EXPECT_TRUE(test::sameArray(discretize({py.array("x"), py.array("edges"), matrix::scalar(true)}),
                              py.array("bins(x, edges, True, np.nan)")));
}

}  // namespace
