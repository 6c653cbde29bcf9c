/*
 * Checks the C interface of the array library, from shapes and class conversion to ownership and
 * printed output. Tests build arrays with small helpers, change them through the qx functions and
 * mostly compare a one-line description, so that class, size and contents are checked together.
 * Where the rules for rounding or signs are intricate, Python computes the expected result. What a
 * qx function creates is adopted, put into a container, destroyed by hand or left to a CallFrame.
 */
#include "tests/support/arrays.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/arrays/call_frame.hpp"
#include "platform/arrays/print.hpp"
#include "tests/arrays/labelled_object.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/python.hpp"

namespace {

using matrix::adopt;
using matrix::row;
using matrix::scalar;
using matrix::text;
using test::array;
using test::describe;
using test::Dims;
using test::sameArray;

// Only trailing ones are dropped, and never below two dimensions: {2, 1, 4, 1} keeps its inner 1
// and becomes {2, 1, 4}.
TEST(Shape, IsNormalised) {
  std::pair<Dims, Dims> const cases[] = {
      {{}, {0, 0}}, {{3}, {3, 1}}, {{2, 3, 1, 1}, {2, 3}}, {{1, 1, 1}, {1, 1}}, {{2, 1, 4, 1}, {2, 1, 4}}};
  for (auto const& [given, kept] : cases) EXPECT_EQ(test::dimensions(array(given)), kept);
  // N is the product of all dimensions after the first, here 3 * 4.
  EXPECT_EQ(qxGetN(array({2, 3, 4}).get()), 12U);
  EXPECT_EQ(describe(adopt(qxCreateDoubleMatrix(0, 3, qxCOMPLEX))), "complex double 0x3 []");
}

// With a 64-bit size, 2^62 * 4 wraps to 0, and so do the bytes of 2^62 doubles, so a check made
// after multiplying would take either for an empty array. A zero dimension does not excuse the
// others from the check.
TEST(Shape, SizesThatOverflowAreRefused) {
  qxSize const huge = qxSize{1} << 62;
  EXPECT_ERROR_ID(array({huge, 4}), "Vexor:array:tooLarge");
  EXPECT_ERROR_ID(array({huge, 1}), "Vexor:array:tooLarge");
  EXPECT_ERROR_ID(array({0, huge, huge}), "Vexor:array:tooLarge");
  EXPECT_ERROR_ID(qxCreateCellMatrix(huge, 1), "Vexor:array:tooLarge");
  EXPECT_ERROR_ID(qxCreateObjectArray(1, &huge, "Labelled"), "Vexor:array:tooLarge");
  EXPECT_ERROR_ID(qxCreateStructMatrix(0, 0, -1, nullptr), "Vexor:array:negativeFieldCount");
  // Compressed columns need one more column start than there are columns, and for the largest size
  // that sum wraps to 0.
  EXPECT_ERROR_ID(qxCreateSparse(0, ~qxSize{0}, 0, qxDOUBLE_CLASS, qxREAL), "Vexor:array:tooLarge");
}

// Elements lie in column order, so dropping the last column leaves the first four where they are.
// Going back to the former 3 columns is refused too.
TEST(Shape, ShrinksButNeverGrows) {
  auto const a = array({2, 3}, {1, 2, 3, 4, 5, 6});
  qxSetN(a.get(), 2);
  EXPECT_EQ(describe(a), "double 2x2 [1 2 3 4]");
  EXPECT_ERROR_ID(qxSetN(a.get(), 3), "Vexor:array:cannotReshape");
}

TEST(Conversion, RoundsAndSaturatesAsExactArithmeticDoes) {
  test::Python py;
  // The clamp comes before Fraction, which cannot hold an infinity, and NaN is answered before
  // both. Halves go away from zero: -2.5 gives -3. The first real, just below 0.5, must give 0,
  // although adding 0.5 to it in double arithmetic gives 1.
  py.run(R"(
      import math
      from fractions import Fraction
      edges = [s * (2 ** k + d) for k in (7, 8, 15, 16, 31, 32, 63, 64) for d in (-1, 0) for s in (1, -1)]
      reals = [0.49999999999999994, 0.5, -0.5, 2.5, -2.5, math.inf, -math.inf, math.nan] + edges
      sources = [np.array(reals, 'f8'), np.array(reals, 'f4'), np.array([-2**63, -129, 2**63 - 1], 'i8'),
                 np.array([200, 2**64 - 1], 'u8'), np.array([True, False])]
      def saturate(x, info):
          if x != x: return 0
          x = Fraction(min(max(x, info.min), info.max))
          return int(abs(x) + Fraction(1, 2)) * (-1 if x < 0 else 1)
      def convert(source, name):
          return np.array([saturate(x, np.iinfo(name)) for x in source.tolist()], name)
  )");
  for (int i = 0; i < py.scalar<int>("len(sources)"); ++i) {
    std::string const source = "sources[" + std::to_string(i) + "]";
    auto const input = py.array(source);
    // Relies on the integer classes having consecutive numbers.
    for (int id = qxINT8_CLASS; id <= qxUINT64_CLASS; ++id) {
      auto const to = static_cast<qxClassID>(id);
      // For its own class qxMustBe returns the input itself, and adopting that would give one
      // array two owners.
      if (to == qxGetClassID(input.get())) continue;
      EXPECT_TRUE(sameArray(adopt(qxMustBe(input.get(), to)),
                            py.array("convert(" + source + ", '" + qxClassNameFromID(to) + "')")));
    }
  }
}

TEST(Conversion, KeepsIdentityPatternAndImaginaryParts) {
  auto const mask = test::sparse(array<bool>({2, 2}, {false, true, true, false}));
  EXPECT_EQ(qxMustBe(mask.get(), qxLOGICAL_CLASS), mask.get());
  EXPECT_EQ(describe(adopt(qxMustBe(mask.get(), qxDOUBLE_CLASS))), "sparse double 2x2 [(1,0)=1 (0,1)=1]");
  // Each part is converted on its own: 1.5 rounds to 2, while -300 stops at -128.
  EXPECT_EQ(describe(adopt(qxMustBe(test::complexArray({1}, {1.5}, {-300}).get(), qxINT8_CLASS))),
            "complex int8 1x1 [2,-128i]");
  EXPECT_ERROR_ID(qxMustBe(test::cell({}).get(), qxDOUBLE_CLASS), "Vexor:array:wrongClass");
}

TEST(Data, Scalars) {
  EXPECT_EQ(qxGetScalar(text("A").get()), 65);
  // The first element is a zero that the sparse form leaves out, so the first stored value, 7,
  // would be the wrong answer.
  EXPECT_EQ(qxGetScalar(test::sparse(array({2, 1}, {0, 7})).get()), 0);
  EXPECT_FALSE(qxIsLogicalScalarTrue(test::sparse(scalar(false)).get()));
  EXPECT_FALSE(qxIsLogicalScalarTrue(scalar(1.0).get()));
  EXPECT_ERROR_ID(qxGetScalar(array({0, 1}).get()), "Vexor:array:empty");
}

TEST(Data, OnlyZeroImaginaryPartsAreFreed) {
  // -0.0 equals zero and is freed; NaN equals nothing and is kept. The leading 0 makes sure that
  // the elements after it are looked at as well.
  for (double const part : {-0.0, 1.0, std::nan("")}) {
    auto const z = test::complexArray({2}, {1, 2}, {0, part});
    qxFreeImagIfZero(z.get());
    EXPECT_EQ(qxIsComplex(z.get()), part != 0);
  }
}

TEST(Text, IsUtf16InColumnOrder) {
  char const* const rows[] = {"é", "abc"};
  // Padding counts UTF-16 units, not bytes: "é" gets two blanks to match "abc". Read down the
  // columns, the rows interleave.
  auto const padded = adopt(qxCreateCharMatrixFromStrings(2, rows));
  // Frees the arrays that qxCreateString makes below, which nothing adopts.
  matrix::CallFrame const frame;
  EXPECT_STREQ(qxArrayToString(padded.get()), "éa b c");
  EXPECT_EQ(qxArray2String(padded.get()), nullptr);
  EXPECT_EQ(qxArrayToString(scalar(1.0).get()), nullptr);
  EXPECT_EQ(describe(qxCreateString("\U0001F600")), "char 1x2 '\\uD83D\\uDE00'");
  EXPECT_EQ(describe(qxCreateString("")), "char 0x0 ''");
}

TEST(Containers, OwnTheirElementsAndKeepFieldOrder) {
  char const* const names[] = {"z"};
  auto const s = adopt(qxCreateStructMatrix(1, 2, 1, names));
  qxSetField(s.get(), 1, "z", qxCreateDoubleScalar(1));
  // Replaces the value set just before; only the 2 is left in the description.
  qxSetField(s.get(), 1, "z", qxCreateDoubleScalar(2));
  // qxAddField returns the new field's number. The field goes after "z", so the order is that of
  // adding, not of the alphabet.
  qxSetFieldByNumber(s.get(), 0, qxAddField(s.get(), "a"), qxCreateString("x"));
  EXPECT_EQ(describe(s), "struct 1x2 (z: null, double 1x1 [2]; a: char 1x1 'x', null)");

  // An array has one container at most, otherwise both would free it.
  EXPECT_ERROR_ID(qxSetField(s.get(), 0, "z", qxGetField(s.get(), 0, "a")), "Vexor:array:alreadyContained");
  EXPECT_ERROR_ID(qxGetField(s.get(), 2, "z"), "Vexor:array:indexOutOfRange");
  EXPECT_ERROR_ID(qxGetCell(s.get(), 0), "Vexor:array:wrongClass");
  // Destroying a contained array also empties its slot, so the container does not free it again.
  qxDestroyArray(qxGetField(s.get(), 0, "a"));
  EXPECT_EQ(qxGetField(s.get(), 0, "a"), nullptr);
}

// Both arrays share their elements, but only `whole` still sees three. The new field needs room
// for all of them, or the write to element 2 would land outside it.
TEST(Containers, AFieldAddedThroughAShrunkCopyReachesEveryElement) {
  auto const whole = adopt(qxCreateStructMatrix(1, 3, 0, nullptr));
  auto const shrunk = adopt(qxCreateSharedDataCopy(whole.get()));
  qxSetN(shrunk.get(), 1);
  qxAddField(shrunk.get(), "a");
  qxSetField(whole.get(), 2, "a", qxCreateDoubleScalar(1));
  EXPECT_EQ(describe(adopt(qxDuplicateArray(whole.get()))), "struct 1x3 (a: null, null, double 1x1 [1])");
}

TEST(Containers, ARecordIsReadAsAStruct) {
  auto const stack = adopt(qxCreateStackStruct(2));
  qxSetField(stack.get(), 1, "line", qxCreateDoubleScalar(7));
  qxSetClassName(stack.get(), "Trace");
  auto const copy = adopt(qxDuplicateArray(stack.get()));
  EXPECT_EQ(qxGetClassID(copy.get()), 18);
  EXPECT_TRUE(qxIsA(copy.get(), "Trace"));
  EXPECT_EQ(test::dimensions(copy), (Dims{2, 1}));
  EXPECT_EQ(qxGetScalar(qxGetField(copy.get(), 1, "line")), 7);
}

TEST(Copies, AreDeepOrShared) {
  auto original = test::cell({row({1.0, 2.0}), nullptr});
  auto const deep = adopt(qxDuplicateArray(original.get()));
  auto const shared = adopt(qxCreateSharedDataCopy(original.get()));
  // Written after both copies were made: the shared one shows the 9, the deep one keeps the 2. The
  // original is then released, so each copy must keep its contents alive by itself.
  matrix::real<double>(qxGetCell(original.get(), 0))[1] = 9;
  original.reset();
  EXPECT_EQ(describe(deep), "cell 1x2 {double 1x2 [1 2], null}");
  EXPECT_EQ(describe(shared), "cell 1x2 {double 1x2 [1 9], null}");
  EXPECT_FALSE(sameArray(deep, shared));
}

// Duplicating the array copies the reference, not the object, so a label set through `a` is read
// through `b`.
TEST(Objects, AreSharedByCopiesOfTheArray) {
  auto const a = adopt(qxCreateObjectScalar(std::make_shared<test::LabelledObject>()));
  auto const b = adopt(qxDuplicateArray(a.get()));
  qxSetProperty(a.get(), 0, "Label", text("shared").get());
  EXPECT_TRUE(sameArray(adopt(qxGetProperty(b.get(), 0, "Label")), text("shared")));
  EXPECT_EQ(qxGetProperty(b.get(), 0, "Colour"), nullptr);
  EXPECT_TRUE(qxIsA(b.get(), "Base"));
  EXPECT_FALSE(qxIsA(b.get(), "double"));
}

TEST(CallFrame, FreesExactlyWhatNobodyTookOver) {
  auto const object = std::make_shared<test::LabelledObject>();
  // Each array made from the object holds one reference to it, and the test itself holds the one
  // subtracted.
  auto const liveArrays = [&] { return object.use_count() - 1; };
  auto const container = test::cell({nullptr});
  matrix::unique_array adopted;
  qxArray* persistent = nullptr;
  {
    matrix::CallFrame const outer;
    qxArray* const ofOuter = qxCreateObjectScalar(object);
    qxSetArrayScope(qxCreateObjectScalar(object), 3);
    {
      matrix::CallFrame const inner;
      qxCreateObjectScalar(object);
      adopted = adopt(qxCreateObjectScalar(object));
      qxSetArrayScope(persistent = qxCreateObjectScalar(object), 0);
      qxSetCell(container.get(), 0, qxCreateObjectScalar(object));
      qxDestroyArray(ofOuter);
    }
    // Six arrays were made. The inner frame freed the one nobody took, and `ofOuter` was destroyed
    // by hand, which the outer frame must notice. The adopted, the persistent and the contained
    // array remain, with the one of scope 3.
    EXPECT_EQ(liveArrays(), 4);
  }
  // The array of scope 3 went with the outer frame.
  EXPECT_EQ(liveArrays(), 3);
  // Scope 0 takes an array out of every frame, so it has to be destroyed by hand.
  qxDestroyArray(persistent);
}

// Python and NumPy take the imaginary part's sign from its sign bit, so -0 reads "- 0i", and show a NaN
// unsigned. Real parts are printed by C's %g, which spells a NaN with its sign bit set "-nan", unlike Python;
// so that real part is left out of the comparison.
TEST(Printing, ComplexPartsHaveThePythonSigns) {
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> const reals = {1, -1, 0, -0.0, inf, -inf, nan};
  std::vector<double> const parts = {1, -1, 0, -0.0, 2.5e-7, -2.5e-7, inf, -inf, nan, -nan};
  std::vector<double> real, imag;
  for (double const r : reals) {
    for (double const i : parts) {
      real.push_back(r);
      imag.push_back(i);
    }
  }
  test::ConsoleCapture console;
  ioPrintMatrixCompact(test::complexArray({real.size(), 1}, real, imag).get());
  std::istringstream lines(console.takeOutput());
  std::string printed;
  // Strips the blanks that align the columns, which the expected text does not have.
  for (std::string line; std::getline(lines, line);)
    printed += line.erase(0, line.find_first_not_of(' ')) + '\n';

  test::Python py;
  py.set("re", real);
  py.set("im", imag);
  // In repr(complex(1, i)), such as "(1-0j)", the character at index 2 is the sign of the
  // imaginary part; abs then prints the number without it.
  EXPECT_EQ(printed, py.text(R"(''.join('%.5g %s %.5gi\n' % (r, repr(complex(1, i))[2], abs(i))
                                          for r, i in zip(re, im)) + '\n')"));
}

}  // namespace
