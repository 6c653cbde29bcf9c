#include <gmock/gmock.h>

#include <cmath>

#include "platform/objects/binding.hpp"
#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"
#include "tests/objects/descriptions.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/paths.hpp"

namespace {

using namespace vcos;
using matrix::adopt;
using matrix::row;
using matrix::scalar;
using matrix::text;
using runtime::call;
using runtime::callFunction;
using runtime::getProperty;
using runtime::setProperty;
using test::Array;
using test::ArrayRef;
using test::number;
using test::sameArray;
using test::string;
using testing::ElementsAre;

double alive() { return number(call("lab.alive")); }
Array series(std::initializer_list<double> values) { return call("lab.Series", {row(values)}); }
std::vector<double> valuesOf(ArrayRef object) { return test::values(getProperty(object, "Values")); }
COSInterface* objectIn(ArrayRef array) { return omGetArrayElement(array.array, 0).get(); }

// An interpreter function that answers body(first input).
runtime::Function answering(std::function<Array(qxArray const*)> body) {
  return [body = std::move(body)](int, qxArray* outputs[], int, qxArray const* inputs[]) {
    outputs[0] = matrix::to_vexor(body(inputs[0]));
  };
}

class Lab : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::ConsoleCapture console;
    runtime::Module const module(test::fixturePath("liblabmodule.so"), "lab");
    EXPECT_NE(COSPackage::getPackage("lab"), nullptr);
    EXPECT_EQ(console.takeOutput(), "");
    EXPECT_NE(COSClass::getClass("lab.Series"), nullptr);
    EXPECT_EQ(console.takeOutput(), "lab ");
    call("lab.Series");
    call("lab.Series");
    EXPECT_EQ(console.takeOutput(), "Series ");
  }

  void TearDown() override { EXPECT_EQ(alive(), 0); }
};

TEST_F(Lab, Constructors) {
  EXPECT_THAT(valuesOf(call("lab.Series", {row<std::int8_t>({1, 2})})), ElementsAre(1, 2));
  EXPECT_THAT(valuesOf(call("lab.Series", {scalar(1.0), scalar(9.0)})), ElementsAre(9));  // replaces its cell
  EXPECT_TRUE(qxIsA(callFunction("lab.Series", 0, {})[0].get(), "lab.Data"));
  EXPECT_EQ(number(getProperty(call("lab.Meter", {scalar(3.0)}), "Level")), 3);
  EXPECT_EQ(number(getProperty(adopt(qxCreateClassArray("lab.Meter")), "Level")), 0);

  EXPECT_ERROR_ID(call("lab.Meter", {scalar(1.0), scalar(2.0)}), "Vexor:maxrhs");
  EXPECT_ERROR_ID(call("lab.Meter", {scalar(-1.0)}), "lab:negative");
  EXPECT_ERROR_ID(call("lab.Data"), "Vexor:class:abstract");
  EXPECT_ERROR_ID(call("lab.Device"), "Vexor:class:noConstructor");
  EXPECT_ERROR_ID(call("lab.Nothing"), "Vexor:undefinedFunction");
  EXPECT_ERROR_ID(qxCreateClassArray("lab.Nothing"), "Vexor:class:unknownClass");
}

TEST_F(Lab, Dispatch) {
  Array const s = series({1, 2});
  Array const two = scalar(2.0);
  EXPECT_TRUE(sameArray(call("sum", {s}), scalar(3.0)));
  EXPECT_EQ(string(call("kind", {s})), "series");
  EXPECT_ERROR_ID(call("kind", {s, two}), "Vexor:maxrhs");  // the open form of the base is hidden
  EXPECT_EQ(string(call("origin", {s})), "data");
  EXPECT_EQ(string(call("lab.Series.origin")), "static");
  EXPECT_EQ(string(call("plus", {two, s})), "plus");
  EXPECT_ERROR_ID(call("sum", {two, s}), "Vexor:undefinedFunction");

  EXPECT_ERROR_ID(call("describe", {s}), "Vexor:class:noBody");
  runtime::ScopedFunction const plain("describe", answering([](auto) { return text("plain"); }));
  EXPECT_EQ(string(call("describe", {s})), "plain");
  runtime::ScopedFunction const own("lab.Series.describe", answering([](auto) { return text("own"); }));
  EXPECT_EQ(string(call("describe", {two, s})), "own");
  EXPECT_EQ(string(call("builtin", {text("describe"), s})), "plain");
}

TEST_F(Lab, CountsAndOutputs) {
  Array const s = series({1});
  EXPECT_ERROR_ID(call("size", {s}), "Vexor:maxrhs");
  EXPECT_EQ(number(call("size", {s, s})), 2);
  EXPECT_EQ(number(call("size", {s, s, s, s, s})), 5);
  EXPECT_EQ(number(call("lab.count")), 0);
  EXPECT_EQ(number(callFunction("lab.count", 0, {s, s})[0]), 2);
  EXPECT_ERROR_ID(callFunction("sum", 2, {s}), "Vexor:maxlhs");
  EXPECT_ERROR_ID(callFunction("lab.count", 2, {s}), "Vexor:unassignedOutputs");
  EXPECT_ERROR_ID(callFunction("lab.forget", 0, {}), "Vexor:unassignedOutputs");
  EXPECT_ERROR_ID(callFunction("lab.failLate", 2, {}), "lab:late");
}

TEST_F(Lab, Properties) {
  Array s = series({});
  setProperty(s, "UNIT", text("ampere"));
  EXPECT_ERROR_ID(setProperty(s, "Unit", text("ohm")), "Vexor:class:notAMember");
  EXPECT_ERROR_ID(setProperty(s, "Unit", scalar(5.0)), "Vexor:class:wrongType");
  EXPECT_EQ(string(getProperty(s, "unit")), "ampere");
  EXPECT_ERROR_ID(setProperty(s, "sum", scalar(5.0)), "Vexor:index:noSuchProperty");
  EXPECT_ERROR_ID(getProperty(call("lab.Meter"), "level"), "Vexor:index:noSuchProperty");
}

TEST_F(Lab, Access) {
  Array s = series({});
  char const* const denied = "Vexor:class:accessDenied";
  EXPECT_ERROR_ID(call("hook", {s}), denied);
  EXPECT_ERROR_ID(call("own", {s}), denied);
  EXPECT_ERROR_ID(setProperty(s, "Secret", scalar(1.0)), denied);
  EXPECT_ERROR_ID(setProperty(s, "Values", scalar(1.0)), denied);
  EXPECT_ERROR_ID(call("peek", {s, scalar(false)}), denied);
  EXPECT_EQ(number(call("peek", {s, scalar(true)})), 7);

  // "describe" is declared by Series, and "inData" by its base.
  auto const callFrom = [&](char const* declared, char const* callee) {
    runtime::ScopedFunction const body(declared, answering([&](auto self) { return call(callee, {self}); }));
    return call(declared, {s});
  };
  runtime::ScopedFunction const outsider("outsider",
                                         answering([](auto self) { return call("own", {self}); }));
  EXPECT_EQ(string(callFrom("describe", "own")), "private");
  EXPECT_EQ(string(callFrom("inData", "hook")), "series");
  EXPECT_ERROR_ID(callFrom("inData", "own"), denied);
  EXPECT_ERROR_ID(callFrom("describe", "outsider"), denied);

  ClassContextTracker const outsideAnyMember(0, false, Vdispatcher::pDMain);
  EXPECT_ERROR_ID(getProperty(s, "Secret"), denied);
}

TEST_F(Lab, AValueIsCopiedOnlyWhenItIsShared) {
  Array a = series({1, 2});
  for (auto const share : {qxDuplicateArray, qxCreateSharedDataCopy}) {
    Array b = adopt(share(a.get()));
    runtime::assign(b, {scalar(2.0)}, series({9}));
    EXPECT_THAT(valuesOf(b), ElementsAre(1, 9));
    Array const c = adopt(share(a.get()));
    qxSetProperty(c.get(), 0, "Unit", text("ampere").get());
    EXPECT_EQ(string(getProperty(c, "Unit")), "ampere");
  }
  EXPECT_THAT(valuesOf(a), ElementsAre(1, 2));
  EXPECT_EQ(string(getProperty(a, "Unit")), "volt");

  runtime::assign(a, {row({2.0, 1.0})}, a);
  EXPECT_THAT(valuesOf(a), ElementsAre(2, 1));

  COSInterface* const before = objectIn(a);
  runtime::assign(a, {scalar(1.0)}, series({5}));
  setProperty(a, "Unit", text("ampere"));
  EXPECT_EQ(objectIn(a), before);
}

TEST_F(Lab, HandlesAndWrappers) {
  Array meter = call("lab.Meter");
  Array alias = adopt(qxDuplicateArray(meter.get()));
  setProperty(alias, "Level", scalar(4.0));
  EXPECT_EQ(number(getProperty(meter, "Level")), 4);
  EXPECT_NE(objectIn(meter)->getBoundInstance("lab.NoClassAtAll"), nullptr);
  EXPECT_EQ(objectIn(meter)->getBoundInstance("lab.Series"), nullptr);

  EXPECT_TRUE(qxIsEmpty(getProperty(meter, "Spare").get()));
  callFunction("renewSpare", 0, {meter});
  Array spare = getProperty(meter, "Spare");
  EXPECT_EQ(objectIn(getProperty(meter, "Spare")), objectIn(spare));
  setProperty(spare, "Level", scalar(8.0));
  spare.reset();  // the wrapper is its parent's, and stays
  spare = getProperty(meter, "Spare");
  EXPECT_EQ(number(getProperty(spare, "Level")), 8);

  meter.reset();
  EXPECT_EQ(alive(), 2);
  alias.reset();
  EXPECT_EQ(alive(), 0);
  EXPECT_ERROR_ID(getProperty(spare, "Level"), "Vexor:class:detached");

  factory::Wrappable unbound;
  EXPECT_TRUE(factory::BindingRegistry::remove(&unbound));
  EXPECT_FALSE(factory::BindingRegistry::remove(nullptr));
}

TEST_F(Lab, ObjectArrays) {
  Array pair = call("lab.Meter.pair");
  EXPECT_TRUE(qxIsHeterogeneous(pair.get()));
  EXPECT_ERROR_ID(COSDataTypePtr("lab.Device scalar")->fromArray(pair.get()), "Vexor:class:wrongType");
  EXPECT_ERROR_ID(omSetArrayElement(pair.get(), 0, objectIn(series({}))), "Vexor:class:wrongType");
  EXPECT_TRUE(qxIsA(adopt(omCreateVCOSMatrix(1, 0, "lab.Meter")).get(), "lab.Device"));

  char const* const fields[] = {"type", "subs"};
  Array const chain = adopt(qxCreateStructMatrix(1, 2, 2, fields));
  Array const levels[] = {runtime::parenIndex({scalar(2.0)}), runtime::dotIndex("Level")};
  for (qxSize i : {0, 1}) {
    for (auto field : fields)
      qxSetField(chain.get(), i, field, qxDuplicateArray(qxGetField(levels[i].get(), 0, field)));
  }
  EXPECT_EQ(number(call("subsref", {pair, chain})), 2);

  Array const opaque = adopt(omCreateVCOSOpaqueMatrix(1, 1));
  omSetArrayElement(opaque.get(), 0, omGetArrayElement(pair.get(), 1));
  pair.reset();
  EXPECT_EQ(alive(), 1);
  objectIn(opaque)->destroy(0);
  EXPECT_EQ(alive(), 0);
  EXPECT_ERROR_ID(getProperty(opaque, "Level"), "Vexor:class:destroyed");
  EXPECT_ERROR_ID(callFunction("renewSpare", 0, {opaque}), "Vexor:class:destroyed");
}

TEST_F(Lab, LoadingCallsLoadobj) {
  runtime::ScopedFunction const loadobj("loadobj",
                                        answering([](auto saved) { return call("lab.Series", {saved}); }));
  COSInterfacePtr object = COSClass::getClass("lab.Series")->newInstance();
  omCallLoadobjMethod(object, COSValue::of(2.5), COSDataTypePtr("double scalar"));
  EXPECT_THAT(valuesOf(adopt(omCreateVCOSScalar(object))), ElementsAre(2.5));
}

TEST(Types, ConvertThereAndBack) {
  auto const roundTrip = [](char const* name, ArrayRef array) {
    COSDataTypePtr const type(name);
    return runtime::invoke(answering([&](auto input) { return type->toArray(type->fromArray(input)); }), 1,
                           {array});
  };
  std::tuple<char const*, Array, Array> const accepted[] = {
      {"logical scalar", scalar(-0.5), scalar(true)},
      {"int32 scalar", scalar(-2147483648.0), scalar<std::int32_t>(INT32_MIN)},
      {"int32 scalar", scalar(true), scalar<std::int32_t>(1)},
      {"uint32 scalar", scalar(4294967295.0), scalar<std::uint32_t>(UINT32_MAX)},
      {"int64 scalar", scalar<std::uint64_t>(INT64_MAX), scalar<std::int64_t>(INT64_MAX)},
      {"uint64 scalar", scalar<std::uint64_t>(UINT64_MAX), scalar<std::uint64_t>(UINT64_MAX)},
      {"double scalar", scalar(0.25f), scalar(0.25)},
      {"logical", row({0.0, 2.0}), row({false, true})},
      {"char", text(""), text("")}};
  for (auto const& [type, given, expected] : accepted)
    EXPECT_TRUE(sameArray(roundTrip(type, given)[0], expected)) << type;

  std::tuple<char const*, Array, std::string> const refused[] = {
      {"logical scalar", scalar(std::nan("")), "outOfRange"},
      {"int32 scalar", scalar(2147483648.0), "outOfRange"},
      {"int32 scalar", scalar(1.5), "outOfRange"},
      {"uint32 scalar", scalar<std::int64_t>(-1), "outOfRange"},
      {"int64 scalar", scalar(0x1p63), "outOfRange"},
      {"uint64 scalar", scalar(0x1p64), "outOfRange"},
      {"double scalar", row({1.0, 2.0}), "wrongType"},
      {"double scalar", test::complexArray({1, 1}, {1}, {1}), "wrongType"},
      {"double", text("1"), "wrongType"},
      {"char", scalar(65.0), "wrongType"},
      {"cell", text("a"), "mustBeCellArray"},
      {"not.yet.Known", scalar(1.0), "wrongType"}};
  for (auto const& row : refused) {
    EXPECT_ERROR_ID(roundTrip(std::get<0>(row), std::get<1>(row)), "Vexor:class:" + std::get<2>(row))
        << std::get<0>(row);
  }
  EXPECT_FALSE(COSTypeRepository::getType("not.yet.Known"));
}

TEST(Registration, AFailedClassIsTriedAgainAndARepeatedOneIgnored) {
  EXPECT_NE(COSPackage::getPackage("internal"), nullptr);
  COSPackage* const package = omGetSubPackage(omGetGlobalPackage("vexor"), "late");
  auto const derive = [](char const* base) {
    return [base](COSClass& each) { each.addSuperclass(base, true, false, true); };
  };
  COSClass* const child =
      package->addClass(std::make_unique<test::Class>("Child", derive("vexor.late.Base")));
  EXPECT_ERROR_ID(child->newInstance(), "Vexor:class:unknownClass");
  package->addClass(std::make_unique<test::Class>("Base", [](COSClass&) {}));
  EXPECT_TRUE(child->newInstance()->isA("vexor.late.Base"));
  EXPECT_EQ(package->addClass(std::make_unique<test::Class>("Child", nullptr)), child);

  COSClass* const loop = package->addClass(std::make_unique<test::Class>("Loop", derive("vexor.late.Loop")));
  EXPECT_ERROR_ID(loop->newInstance(), "Vexor:class:cyclicInheritance");
}

// A call looks up the declared types once, and again after a type has been added under a name that it uses.
TEST(Types, ATypeAddedLaterIsSeenByTheNextCall) {
  COSPackage* const package = omGetSubPackage(omGetGlobalPackage("vexor"), "later");
  package->addFunction(test::method("pick", {{"vexor.later.Mode"}, {"double scalar"}}, [](test::Call call) {
    call.answer(COSValue::of(static_cast<double>(call.inputs[0].as<std::uint32_t>())));
  }));
  EXPECT_ERROR_ID(call("vexor.later.pick", {text("wrap")}), "Vexor:class:wrongType");
  auto* const mode =
      TypedEnumStringType::createInstance(COSDataTypePtr("uint32 scalar"), "vexor.later.Mode", nullptr);
  mode->addMember(7, "wrap");
  EXPECT_EQ(number(call("vexor.later.pick", {text("wrap")})), 7);
  EXPECT_ERROR_ID(call("vexor.later.pick", {text("fold")}), "Vexor:class:notAMember");
}

TEST(Factory, SignaturesAndTexts) {
  COSMethodSignaturePtr signature;
  factory::Invoker::createSignature("", "void", nullptr, "char", signature);
  EXPECT_EQ(signature->getRequiredInputCount(), 1u);
  EXPECT_TRUE(signature->getOutputs().empty());

  COSString joined;
  joined = COSString("fixed.Cast", "scalar", ' ');
  EXPECT_STREQ(COSString(joined).c_str(), "fixed.Cast scalar");
  EXPECT_STREQ(COSString("", "scalar", ' ').c_str(), "scalar");
  EXPECT_EQ(COSString(nullptr, nullptr, ' ').c_str(), nullptr);
}

}  // namespace
