/*
 * Checks the conversions between one-based subscripts and column-major linear indices, in two and
 * three dimensions, plain and checked. Large random subscripts are converted in place and back and
 * compared with NumPy, then small tables cover out-of-range, fractional and NAN input. The checked
 * classes report through a flag that either of them can read, so some checks run one class and
 * query the other.
 */
#include "gpukernels/indexing/sub2ind2sub.hpp"

#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using Vector = test::DeviceArray<double>;

TEST(SubscriptConversions, ExistForDouble) {
  test::expectOperators(
      1, {"Sub2Ind2D", "Sub2Ind3D", "Sub2Ind2DChecked", "Sub2Ind3DChecked", "Ind2Sub2D", "Ind2Sub3D"});
}

// Each output is written over an input, in an array of more than 2^32 elements.
TEST(SubscriptConversions, AgreeWithNumPyInPlace) {
  // One page alone has 70001 * 90001 = 6300160001 elements, so even the two-dimensional index does
  // not fit in 32 bits.
  constexpr size_t n = 2000, rows = 70001, columns = 90001, pages = 7;
  test::Python py;
  py.run(R"(
    shape = (70001, 90001, 7)
    subs = np.unravel_index(np.random.default_rng(1).integers(0, np.prod(shape), 2000), shape, order='F')
  )");
  auto const r = py.get<double>("subs[0] + 1"), c = py.get<double>("subs[1] + 1"),
             p = py.get<double>("subs[2] + 1");
  auto const index2 = py.get<double>("np.ravel_multi_index(subs[:2], shape[:2], order='F') + 1");
  auto const index3 = py.get<double>("np.ravel_multi_index(subs, shape, order='F') + 1");

  test::onEveryGrid([&] {
    for (bool const checked : {false, true}) {
      Vector const x(r), column(c), page(p), column2(n), column3(n), page3(n);
      double* const both = x.data();
      checked ? Sub2Ind2DChecked::Invoker<double>()(nullptr, n, both, both, column.data(), rows, columns)
              : Sub2Ind2D::Invoker<double>()(nullptr, n, both, both, column.data(), rows);
      EXPECT_TRUE(allIdentical(x.read(), index2));
      EXPECT_TRUE(!checked || Sub2Ind2DChecked().getErrorFlag(nullptr) == 1000);

      // Writing the rows back over the indices restores x to r, which the three-dimensional
      // conversion below needs as its input.
      Ind2Sub2D::Invoker<double>()(nullptr, n, both, column2.data(), both, rows);
      EXPECT_TRUE(allIdentical(x.read(), r));
      EXPECT_TRUE(allIdentical(column2.read(), c));

      checked
          ? Sub2Ind3DChecked::Invoker<double>()(nullptr, n, both, both, column.data(), page.data(), rows,
                                                columns, pages)
          : Sub2Ind3D::Invoker<double>()(nullptr, n, both, both, column.data(), page.data(), rows, columns);
      EXPECT_TRUE(allIdentical(x.read(), index3));
      EXPECT_TRUE(!checked || Sub2Ind3DChecked().getErrorFlag(nullptr) == 1000);

      Ind2Sub3D::Invoker<double>()(nullptr, n, both, column3.data(), page3.data(), both, rows, columns);
      EXPECT_TRUE(allIdentical(x.read(), r));
      EXPECT_TRUE(allIdentical(column3.read(), c));
      EXPECT_TRUE(allIdentical(page3.read(), p));
    }
  });
}

// The index is row + (column - 1) * 10 + (page - 1) * 50. Upper limits hold for each subscript, so
// row 11 is flagged although index 11 exists. The lower limit holds for the index: row 0 in column
// 2 gives 10 and passes, while row 0 in column 1 gives 0 and is flagged. Fractions and NAN pass.
TEST(Sub2IndChecked, ReportsWhatLeavesTheArray) {
  struct {
    double row, column, page, index;
    int flag;
  } const cases[] = {{10, 5, 1, 50, 1000},   {11, 1, 1, 11, 1049},        {1, 6, 1, 51, 1049},
                     {0, 2, 1, 10, 1000},    {0, 1, 1, 0, 1049},          {1.5, 1, 1, 1.5, 1000},
                     {NAN, 1, 1, NAN, 1000}, {10, 5, 2, 100, 1000},       {1, 1, 3, 101, 1049},
                     {1, 1, 0, -49, 1049},   {-11, 2.1, 1, 0x1p-50, 1049}};  // 0 if rounded twice
  for (auto const& each : cases) {
    SCOPED_TRACE(each.index);
    Vector const row{each.row}, column{each.column}, page{each.page}, index2(1), index3(1);
    Sub2Ind3DChecked::Invoker<double>()(nullptr, 1, index3.data(), row.data(), column.data(), page.data(), 10,
                                        5, 2);
    EXPECT_TRUE(allIdentical(index3.read(), {each.index}));
    EXPECT_EQ(Sub2Ind2DChecked().getErrorFlag(nullptr), each.flag);
    // The two-dimensional form has no page, so its index agrees with the table only on page 1.
    if (each.page != 1) continue;
    // Converting nothing accepts null arrays and must set the flag to 1000, even straight after a
    // case that left 1049.
    Sub2Ind2DChecked::Invoker<double>()(nullptr, 0, nullptr, nullptr, nullptr, 10, 5);
    EXPECT_EQ(Sub2Ind3DChecked().getErrorFlag(nullptr), 1000);
    Sub2Ind2DChecked::Invoker<double>()(nullptr, 1, index2.data(), row.data(), column.data(), 10, 5);
    EXPECT_TRUE(allIdentical(index2.read(), {each.index}));
    EXPECT_EQ(Sub2Ind3DChecked().getErrorFlag(nullptr), each.flag);
  }
}

// Whole columns and pages are split off and the rest stays in the row: 6.5 with 2 rows gives
// column 3 and row 6.5 - 4 = 2.5. Values below 1 and NAN stay whole in the row, with column and
// page 1. A zero extent splits nothing off, so 0 rows leave 7 in the row.
TEST(Ind2Sub, LeavesWhatIsNoIndexInTheRow) {
  struct {
    double index;
    size_t rows, columns;
    std::vector<double> in2D, in3D;
  } const cases[] = {{13, 2, 3, {1, 7}, {1, 1, 3}},      {6.5, 2, 3, {2.5, 3}, {2.5, 3, 1}},
                     {0.5, 2, 3, {0.5, 1}, {0.5, 1, 1}}, {-3, 2, 3, {-3, 1}, {-3, 1, 1}},
                     {NAN, 2, 3, {NAN, 1}, {NAN, 1, 1}}, {7, 0, 3, {7, 1}, {7, 1, 1}},
                     {7, 2, 0, {1, 4}, {1, 4, 1}}};
  for (auto const& each : cases) {
    SCOPED_TRACE(each.index);
    Vector const index{each.index}, two(2), three(3);
    Ind2Sub2D::Invoker<double>()(nullptr, 1, two.data(), two.data() + 1, index.data(), each.rows);
    Ind2Sub3D::Invoker<double>()(nullptr, 1, three.data(), three.data() + 1, three.data() + 2, index.data(),
                                 each.rows, each.columns);
    EXPECT_TRUE(allIdentical(two.read(), each.in2D));
    EXPECT_TRUE(allIdentical(three.read(), each.in3D));
  }
}

}  // namespace
}  // namespace gpuruntime
