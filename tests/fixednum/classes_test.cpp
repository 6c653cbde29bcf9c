#include <cmath>

#include "fixednum/core_client.hpp"
#include "fixednum/number_utils.hpp"
#include "platform/engine/report.hpp"
#include "tests/fixednum/numbers.hpp"
#include "tests/objects/descriptions.hpp"
#include "tests/support/console.hpp"

namespace test {
namespace {

TEST_F(FixedPoint, RegistersEveryMember) {
  // The counts are exact, so adding or removing a member means changing them here.
  for (auto const& [name, properties, methods] : {std::tuple{"embedded.fi2", 12u, 261u + 26},
                                                  {"fixed.BinaryScaling", 38, 43 + 9 + 10},
                                                  {"fixed.Cast", 5, 2}}) {
    EXPECT_EQ(vcos::COSClass::getClass(name)->getProperties().size(), properties) << name;
    EXPECT_EQ(vcos::COSClass::getClass(name)->getMethods().size(), methods) << name;
  }
  EXPECT_ERROR_ID(call("embedded.fi2"), "Vexor:class:abstract");
  EXPECT_SAME(call("fixed.BinaryScaling.VCOSEmbeddedFiIsOn", {num(1)}), matrix::scalar(false));
}

TEST_F(FixedPoint, LoadsTheFiClassOnce) {
  // The class is not there yet. This failure must not be remembered, or the loads below would do
  // nothing.
  EXPECT_ERROR_ID(VCOSNumberUtils::loadFiClasses(), "Vexor:class:unknownClass");
  // Static because the class stays registered after this test, and its constructor must not refer
  // to a dead local variable.
  static int made = 0;
  vcos::omGetGlobalPackage("embedded")->addClass(std::make_unique<Class>("fi", [](vcos::COSClass& fi) {
    fi.addMethod(method("fi", {}, [](Call) { ++made; }));
  }));
  VCOSNumberUtils::loadFiClasses();
  // The second load must not construct the class again, which the count of 1 proves.
  VCOSNumberUtils::loadFiClasses();
  EXPECT_EQ(made, 1);
}

TEST_F(FixedPoint, ForwardsMembersToTheInterpreter) {
  Array a = fi(num(1));
  // Without fiMethodImpl in the interpreter a forwarded member has nothing to call and says so.
  EXPECT_ERROR_ID(call("abs", {a}), "Vexor:fixed:notAvailable");
  EXPECT_ERROR_ID(setProperty(a, "roundmode", text("floor")), "Vexor:fixed:notAvailable");
  // This property cannot be set at all, so the error comes from the class and not from forwarding.
  EXPECT_ERROR_ID(setProperty(a, "FractionLength", num(1)), "Vexor:class:accessDenied");
  std::string calls;
  runtime::ScopedFunction const body("fiMethodImpl", [&](int outputCount, qxArray* out[], int count,
                                                         qxArray const* in[]) {
    // The member's name is passed as the last input. "xor31" thus means three inputs, namely 2, a
    // and the name, and one output.
    calls += matrix::get_string(in[count - 1]) + std::to_string(count) + std::to_string(outputCount) + " ";
    if (outputCount > 0) out[0] = qxCreateDoubleScalar(7);
  });
  // The caller asks for 0 outputs in both calls. xor still requests one and returns it, while
  // polar passes the 0 on and gives nothing.
  EXPECT_SAME(runtime::callFunction("xor", 0, {num(2), a})[0], num(7));
  EXPECT_FALSE(runtime::callFunction("polar", 0, {a})[0]);
  EXPECT_EQ(calls, "xor31 polar20 ");
}

TEST_F(FixedPoint, ForwardsPropertiesAndDeclaredMethods) {
  std::string calls;
  auto const recorder = [&](char const* function) -> runtime::Function {
    return [&calls, function](int, qxArray* out[], int count, qxArray const* in[]) {
      calls += function + (count > 1 ? ":" + matrix::get_string(in[1]) : "") + " ";
      out[0] = qxCreateDoubleScalar(7);
    };
  };
  runtime::ScopedFunction const get("fiPropGetImpl", recorder("get"));
  runtime::ScopedFunction const set("fiPropSetImpl", recorder("set"));
  runtime::ScopedFunction const setMath("fimathSetImpl", recorder("math"));
  runtime::ScopedFunction const own("vcosToLfi", recorder("own"));
  runtime::ScopedFunction const inherited("isfi", recorder("inherited"));

  Array a = fi(num(1));
  // The log shows "maxlog" for MAXLOG but "SumBias" unchanged: the declared spelling is passed on,
  // not the caller's.
  for (char const* const name : {"MAXLOG", "SumBias"}) EXPECT_SAME(getProperty(a, name), num(7));
  setProperty(a, "oct", num(0));
  // What the set function returns becomes the new value of a.
  EXPECT_VALUES(a, num(7));
  for (char const* const name : {"vcosToLfi", "isfi"}) call(name, {a});
  // This property goes to fimathSetImpl, not to fiPropSetImpl like oct above.
  setProperty(a, "castbeforesum", num(0));
  EXPECT_EQ(calls, "get:maxlog get:SumBias set:oct own inherited math:castbeforesum ");
}

TEST_F(FixedPoint, LoadingCallsLoadobj) {
  runtime::ScopedFunction const loadobj(
      "embedded.fi2.loadobj",
      [](int, qxArray* out[], int, qxArray const* in[]) { out[0] = matrix::to_vexor(fi(in[0])); });
  // The object starts as 0 and gets the saved 4 only through loadobj, so a load that skipped the
  // function would leave 0.
  vcos::COSInterfacePtr object = vcos::omGetArrayElement(fi(num(0)).get(), 0);
  vcos::COSClass::getClass("embedded.fi2")->getClassInfo()->customLoad(object, num(4).get(), {});
  EXPECT_VALUES(Array(vcos::omCreateVCOSScalar(object)), num(4));
}

TEST_F(FixedPoint, BoundPropertiesHaveTheirAttributes) {
  // Puts the type and the attributes that are set into one string, in a fixed order, so that an
  // extra attribute fails the test as well as a missing one.
  auto const attributes = [](char const* className, char const* name) {
    vcos::COSPropInfo const& property = *vcos::COSClass::getClass(className)->findProperty(name)->info;
    return std::string(property.getDataType()->getName()) + (property.isInitAllowed() ? " init" : "") +
           (property.isCopyAllowed() ? " copy" : "") + (property.isVisible() ? " visible" : "") +
           (property.isDependent() ? " dependent" : "");
  };
  EXPECT_EQ(attributes("fixed.Cast", "RoundingMethod"), "RoundModeEnum init copy visible");
  EXPECT_EQ(attributes("fixed.BinaryScaling", "Signed"), "logical scalar copy visible");
  EXPECT_EQ(attributes("fixed.BinaryScaling", "tesselarray"), "any copy");
  EXPECT_EQ(attributes("fixed.BinaryScaling", "hex_underconstruction"), "any dependent");
}

TEST_F(FixedPoint, ReadsAndWritesProperties) {
  // Eight bits with two after the point: 1.5 is stored as 6 and -2 as -8. The hex and dec texts
  // show the bits without a sign, so -8 reads f8 and 248.
  Array a = fi(row({1.5, -2}), 8, 2);
  std::pair<char const*, Array> const expected[] = {
      {"wordlength", num(8)},           {"FractionLength", num(2)},
      {"Signed", matrix::scalar(true)}, {"dims", row({1, 2})},
      {"RoundMode", text("nearest")},   {"hex_underconstruction", text("06   f8")},
      {"dec", text("006   248")},       {"SIArray", array<std::int8_t>({1, 2}, {6, -8})}};
  for (auto const& [name, value] : expected) EXPECT_SAME(getProperty(a, name), value) << name;

  // Short binary text is filled with zeros on the left: 101 is 5, or 1.25. Eight ones are -1, or
  // -0.25.
  setProperty(a, "bin", text("101 11111111"));
  EXPECT_VALUES(a, row({1.25, -0.25}));
  // Writing doubles may change the number of elements. 100 saturates at 127 / 4 = 31.75.
  setProperty(a, "double", row({100, 1, 2}));
  EXPECT_VALUES(a, row({31.75, 1, 2}));
  setProperty(a, "WordLength", num(12.9));
  // The bias leaves the stored integers alone, so each value grows by 1.
  setProperty(a, "Bias", num(1));
  EXPECT_VALUES(a, row({32.75, 2, 3}));
  EXPECT_FI_ERROR(setProperty(a, "WordLength", num(0)), "InvalidWordLength");
  EXPECT_FI_ERROR(setProperty(a, "dims", num(3)), "DimAgree");
  EXPECT_FI_ERROR(setProperty(a, "dims", matrix::row<std::int8_t>({1, 3})), "DimAgree");
  // Setting dims does not add elements. Until numels follows, 4 places stand against 3 stored
  // values and reading fails. The new element is stored as 0 and reads as the bias, 1.
  setProperty(a, "dims", row({2, 2}));
  EXPECT_ERROR_ID(call("double", {a}), "FixedPointCore:number:InconsistentShape");
  setProperty(a, "numels", num(4));
  EXPECT_VALUES(a, array({2, 2}, {32.75, 2, 3, 1}));
}

TEST_F(FixedPoint, WritesStoredIntegers) {
  Array a = fi(complexArray({3, 1}, {}, {1, 2, 3}), 8, 0, 0);
  EXPECT_SAME(getProperty(fi(complexArray({1, 1}, {1}, {2}), 8), "hex"), text("01 + 02 i"));
  // Fractions are cut towards zero and the low 8 bits are kept: -1.9 gives 255 and 300 gives 44.
  // Real input clears the imaginary parts, and the 3 by 1 shape stays although a row is written.
  setProperty(a, "SIArray", row({1.9, -1.9, 300}));
  // Text is skipped without an error, so the values written before must still be there.
  setProperty(a, "SIArray", text("ignored"));
  EXPECT_SAME(call("int", {a}), complexArray<std::uint8_t>({3, 1}, {1, 255, 44}, {}));

  Array wide = fi(num(-2), 100);
  // A 100-bit element takes a column of two 64-bit words, the low one first. Input must therefore
  // have two rows, and three are refused.
  EXPECT_SAME(getProperty(wide, "SIArray"), array<std::uint64_t>({2, 1}, {~1ull, ~0ull}));
  EXPECT_FI_ERROR(setProperty(wide, "SIArray", array({3, 2})), "DimAgree");
  // The second column has 1 in its high word, which makes 2^64. That exceeds 64-bit integers, so
  // int gives doubles and warns.
  setProperty(wide, "SIArray", array({2, 2}, {3, 0, 0, 1}));
  ConsoleCapture const console;
  tssv::clearLastWarning();
  EXPECT_SAME(call("int", {wide}), row({3, 0x1p64}));
  EXPECT_EQ(tssv::lastWarning().id, "fixed:fi:intOver64Bits");
}

TEST_F(FixedPoint, WritingTheUnfinishedHexPropertyOnlyPrints) {
  Array a = fi(num(5));
  testing::internal::CaptureStdout();
  setProperty(a, "hex_underconstruction", text("ff"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "TBD");
  EXPECT_VALUES(a, num(5));
}

TEST_F(FixedPoint, ServesOtherKindsOfNumber) {
  double const values[] = {2.5, 0};
  // Builds a number of the given kind from 2.5 and 0. Only the scaled double is divided by its
  // slope of one half, giving 5; the others come back as they are, in their own class.
  auto const integers = [&](int mode) {
    FXPCORE::Number number(values, {mode, 1, 16, -1}, VCOSNumberFxpCoreClientInterface::mInstance, 2,
                           FXP_ROUND_FLOOR, FXP_OVERFLOW_WRAP, false);
    return matrix::adopt(VCOSNumberUtils::getQxStoredIntegerIntValues(&number));
  };
  EXPECT_SAME(integers(FXP_DT_SCALED_DOUBLE), row({5, 0}));
  EXPECT_SAME(integers(FXP_DT_DOUBLE), row({2.5, 0}));
  EXPECT_SAME(integers(FXP_DT_SINGLE), matrix::row({2.5f, 0.f}));
  EXPECT_SAME(integers(FXP_DT_BOOLEAN), matrix::row({true, false}));
  // An empty matrix of the class has no element to look at, so it does not count as a fixed-point
  // number.
  EXPECT_FALSE(VCOSNumberUtils::isQxFixedBinaryScaling(
      Array(vcos::omCreateVCOSMatrix(0, 0, "fixed.BinaryScaling")).get()));
}

TEST_F(FixedPoint, ACloneOfTheClientKeepsTheLongestWord) {
  // Using the shared client first matters: a new one starts with a limit of 128, and the clone
  // must carry over the 65535 of the original.
  fi(num(1));
  std::unique_ptr<FxpCoreClientInterface> const clone(VCOSNumberFxpCoreClientInterface::mInstance.clone());
  EXPECT_EQ(clone->getMaxSupportedWordLength(), 65535);
  EXPECT_EQ(VCOSNumberFxpCoreClientInterface().getMaxSupportedWordLength(), 128);
}

TEST_F(FixedPoint, Casts) {
  EXPECT_SAME(getProperty(call("fixed.Cast"), "RoundingMethod"), text("floor"));
  // NaN as the sign counts as true and 4.9 is cut to 4 bits, so the range is -8 to 7. Floor takes
  // 1.75 to 1, and 9 wraps to 9 - 16 = -7.
  Array cast = call("fixed.Cast", {num(NAN), num(4.9), num(0)});
  EXPECT_SAME(getProperty(cast, "Signed"), matrix::scalar<std::int32_t>(1));
  Array const small = fi(num(1.75), 16, 4), large = fi(num(9), 16, 4);
  EXPECT_VALUES(runtime::index(cast, {small}), num(1));
  EXPECT_VALUES(runtime::index(cast, {large}), num(-7));
  setProperty(cast, "OverflowAction", text("saturate"));
  EXPECT_VALUES(runtime::index(cast, {large}), num(7));
  // A plain double is handed back as it is, neither rounded nor limited.
  EXPECT_SAME(runtime::index(cast, {num(2.5)}), num(2.5));
  EXPECT_FI_ERROR(runtime::index(cast, {text("a")}), "InvalidFixedNumberInput");
  EXPECT_FI_ERROR(setProperty(cast, "WordLength", num(65536)), "InvalidWordLength");
  EXPECT_FI_ERROR(call("fixed.Cast", {num(1), num(8), num(0), text("zero"), text("clip")}),
                  "InvalidOverflowMode");
  EXPECT_FI_ERROR(call("fixed.Cast", {num(1), array({0, 0}), num(0)}), "inputMustBeScalarInteger");
  // An integer, but -2^31 is already refused as out of range.
  EXPECT_FI_ERROR(call("fixed.Cast", {num(1), num(8), num(-0x1p31)}), "inputMustBeScalarInteger");
}

// Calls a member of fixed.Cast as the class system does, and gives what it left in its output cell.
Array invokeCastMember(char const* name, vcos::COSClass::MethodKind kind,
                       std::vector<qxArray const*> inputs) {
  auto const methods = vcos::COSClass::getClass("fixed.Cast")->findMethods(name, kind);
  std::vector<vcos::COSValue> cells;
  for (qxArray const* input : inputs) cells.emplace_back(const_cast<qxArray*>(input));
  // Stays empty unless the member fills it, which makes the returned Array false.
  vcos::COSValue output;
  int outputCount = 1;
  methods.front().info->invoke(nullptr, outputCount, &output, static_cast<int>(cells.size()), cells.data());
  return Array(output.array());
}

TEST_F(FixedPoint, CastsOfOtherInputCountsBuildNothing) {
  using enum vcos::COSClass::MethodKind;
  Array const one = num(1), eight = num(8), zero = num(0), floor = text("floor"), wrap = text("wrap");
  // One, two and six inputs: the constructor accepts these counts without an error but ignores the
  // values, so the word length stays at 16 although 8 was passed.
  for (std::vector<qxArray const*> const& inputs :
       {std::vector<qxArray const*>{one.get()},
        {one.get(), eight.get()},
        {one.get(), eight.get(), zero.get(), floor.get(), wrap.get(), wrap.get()}}) {
    EXPECT_FALSE(invokeCastMember("Cast", kConstructor, inputs)) << inputs.size();
    // The class system hands out the instance that it made for the constructor.
    Array const cast = runtime::call("fixed.Cast", inputs);
    EXPECT_SAME(getProperty(cast, "WordLength"), matrix::scalar<std::int32_t>(16)) << inputs.size();
    EXPECT_SAME(getProperty(cast, "RoundingMethod"), floor) << inputs.size();
  }
  // The same direct call with three inputs does fill the output, so the empty results above come
  // from the input counts.
  EXPECT_TRUE(invokeCastMember("Cast", kConstructor, {one.get(), eight.get(), zero.get()}));
}

TEST_F(FixedPoint, CastsConvertOnlyOneElement) {
  using enum vcos::COSClass::MethodKind;
  Array const cast = call("fixed.Cast", {num(1), num(8), num(0)});
  Array const scalar = fi(num(2.5), 16, 4), three = fi(row({1.75, 9, -2}), 16, 4);
  EXPECT_VALUES(invokeCastMember("subsref", kInstance, {cast.get(), runtime::parenIndex({scalar}).get()}),
                num(2));
  // One subscript with three elements, and two subscripts of one element. The member leaves its
  // output empty in both cases, and the interpreter turns that into an error for the caller.
  for (Array const& subscripts : {runtime::parenIndex({three}), runtime::parenIndex({scalar, scalar})}) {
    EXPECT_FALSE(invokeCastMember("subsref", kInstance, {cast.get(), subscripts.get()}));
    EXPECT_ERROR_ID(call("subsref", {cast, subscripts}), "Vexor:unassignedOutputs");
  }
}

}  // namespace
}  // namespace test
