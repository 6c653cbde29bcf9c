// The package "lab": the value class Series with its abstract base Data, the handle class Meter with its base
// Device, whose objects stand for wrappers, and a few functions. It prints what is initialised.

#include <numeric>

#include "platform/objects/binding.hpp"
#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/xfn.hpp"
#include "tests/objects/descriptions.hpp"

namespace {

using namespace vcos;
using namespace vcos::factory;
using test::Call;
using test::method;
using test::Property;
using enum MemberAccess;

// Counts what lives, for "lab.alive".
struct Counted {
  Counted() { ++alive; }
  Counted(Counted const&) { ++alive; }
  ~Counted() { --alive; }
  static inline int alive = 0;
};

auto says(char const* text) {
  return [text](Call call) { call.answer(qxCreateString(text)); };
}

void answerInputCount(Call call) { call.answer(COSValue::of(call.inputs.size())); }

// ---- Data and Series

struct Series : Counted {
  std::vector<double> values;
  std::int32_t unit = 0;
  std::int32_t secret = 7;
};

Series& series(COSInterface* object) { return *static_cast<Series*>(object->getNativeData("lab.Series")); }
Series& series(COSValue value) {
  return *static_cast<Series*>(vcosGetScalarObjectValue("lab.Series", value));
}

auto field(char const* name, char const* type, std::int32_t Series::*member, MemberAccess access) {
  return std::make_unique<Property>(
      name, type, [member](COSInterface* object) { return COSValue::of(series(object).*member); },
      [member](COSInterface* object, COSValue value) { series(object).*member = value.as<std::int32_t>(); },
      access);
}

void fillData(COSClass& data) {
  data.addMethod(method("sum", {.inputs = {"lab.Data"}, .outputs = {"any"}, .isAbstract = true}, {}));
  data.addMethod(method("describe", {.inputs = {"lab.Data"}, .outputs = {"any"}, .isAbstract = true}, {}));
  data.addMethod(method("hook", {{"lab.Data"}, {"char"}, kProtected}, says("data")));
  data.addMethod(method("kind", {{"..."}, {"char"}}, says("data")));
  data.addMethod(method("origin", {{"lab.Data"}, {"char"}}, says("earlier")));
  data.addMethod(method("origin", {{"lab.Data"}, {"char"}}, says("data")));
  data.addMethod(method("origin", {.outputs = {"char"}, .isStatic = true}, says("static")));
  data.declareMethod("inData", kPublic, false);
  data.declareStaticMethod("loadobj", kPublic, false);
}

// s(indices) = other reads from the right side while it writes, which is only safe if the two differ.
void assignSeries(Call call) {
  qxArray* const subs = qxGetField(call.inputs[1].array(), 0, "subs");
  if (qxIsCell(subs)) {
    auto const indices = matrix::real<double>(qxGetCell(subs, 0));
    for (std::size_t i = 0; i < indices.size(); ++i) {
      series(call.inputs[0]).values.at(static_cast<std::size_t>(indices[i]) - 1) =
          series(call.inputs[2]).values.at(i);
    }
  } else {
    runtime::callFunction(
        "builtin", 0,
        {matrix::text("subsasgn"), call.inputs[0].array(), call.inputs[1].array(), call.inputs[2].array()});
  }
  call.outputs[0] = qxCreateSharedDataCopy(call.inputs[0].array());
}

void peek(Call call) {
  std::optional<ClassContextTracker> tracker;
  if (call.inputs[1].as<bool>()) tracker.emplace(0, false, Vdispatcher::pDMain);
  call.answer(runtime::getProperty(call.inputs[0].array(), "Secret").release());
}

void fillSeries(COSClass& theClass) {
  xfnPrintf("Series ");
  theClass.addSuperclass("lab.Data", true, false, true);
  auto* const unit = TypedEnumStringType::createInstance(COSDataTypePtr("uint32 scalar"), "Unit", nullptr);
  unit->addMember(0, "volt");
  unit->addMember(5, "ampere");
  theClass.addProperty(field("Unit", "Unit", &Series::unit, kPublic));
  theClass.addProperty(field("Secret", "int32 scalar", &Series::secret, kPrivate));
  theClass.addProperty(std::make_unique<Property>("Values", "double", [](COSInterface* object) {
    return matrix::to_vexor(matrix::row<double>(series(object).values));
  }));

  theClass.addMethod(method("Series", {{"double", "..."}, {"Series"}}, [](Call call) {
    if (call.inputs.empty()) return;
    if (call.inputs.size() > 1)
      call.outputs[0] = omCreateVCOSScalar(COSClass::getClass("lab.Series")->newInstance());
    auto const values = matrix::real<double>(call.inputs.back().array());
    series(call.outputs[0]).values.assign(values.begin(), values.end());
  }));
  theClass.addMethod(method("sum", {{"lab.Series scalar"}, {"double scalar"}}, [](Call call) {
    auto const& values = series(call.inputs[0]).values;
    call.answer(COSValue::of(std::accumulate(values.begin(), values.end(), 0.0)));
  }));
  theClass.addMethod(method("kind", {{"lab.Series"}, {"char"}}, says("series")));
  theClass.addMethod(method("hook", {{"lab.Series"}, {"char"}, kProtected}, says("series")));
  theClass.addMethod(method("own", {{"lab.Series"}, {"char"}, kPrivate}, says("private")));
  theClass.addMethod(
      method("plus", {.inputs = {"any", "any"}, .outputs = {"char"}, .onAnyInput = true}, says("plus")));
  theClass.addMethod(
      method("size", {{"lab.Series", "any", "...", "any"}, {"uint64 scalar"}}, answerInputCount));
  theClass.addMethod(method("peek", {{"lab.Series", "logical scalar"}, {"any"}}, peek));
  theClass.addMethod(method("subsasgn", {{"any", "any", "any"}, {"any"}}, assignSeries));
  theClass.declareMethod("describe", kPublic, false);
}

struct SeriesInfo : test::Class {
  SeriesInfo() : Class("Series", fillSeries) {}
  void* allocateInstance(COSInterface*) override { return new Series; }
  void deallocateInstance(COSInterface*, void* native) override { delete static_cast<Series*>(native); }
  void* copyInstance(void const* native) override { return new Series(*static_cast<Series const*>(native)); }
  bool isHandleClass() const override { return false; }
  bool arePropertiesCaseInsensitive() const override { return true; }
};

// ---- Device and Meter

struct Meter : Wrappable, Counted {
  double level = 0;
  std::unique_ptr<Meter> spare;
};

Meter& meter(COSInterface* object) {
  auto* const wrapper = dynamic_cast<Meter*>(object->getBoundInstance("lab.Device"));
  validateSelfPointer(wrapper);
  return *wrapper;
}

Meter& meter(COSValue value) { return meter(omGetArrayElement(value.array(), 0).get()); }

void fillDevice(COSClass& device) {
  device.addProperty(std::make_unique<Property>(
      "Level", "double scalar", [](COSInterface* object) { return COSValue::of(meter(object).level); },
      [](COSInterface* object, COSValue value) { meter(object).level = value.as<double>(); }));
}

void constructMeter(Call call) {
  auto* const wrapper = new Meter;
  BindingRegistry::announceForConstructor(wrapper, "lab.Meter", call.outputs[0].array(), true);
  if (!call.inputs.empty()) wrapper->level = call.inputs[0].as<double>();
  if (wrapper->level < 0) xfnErrMsgIdAndTxt("lab:negative", "The level is negative.");
}

void fillMeter(COSClass& theClass) {
  theClass.addMethod(method("Meter", {{}, {"lab.Meter"}}, constructMeter));
  theClass.addMethod(method("Meter", {{"double scalar"}, {"lab.Meter"}}, constructMeter));
  theClass.addSuperclass("lab.Device", true, false, true);
  theClass.addSuperclass("vexor.mixin.Heterogeneous", true, false, true);
  theClass.addProperty(std::make_unique<Property>("Spare", "lab.Meter", [](COSInterface* object) {
    return BindingRegistry::announce(meter(object).spare.get(), "lab.Meter");
  }));
  theClass.addMethod(method("renewSpare", {{"lab.Meter"}},
                            [](Call call) { meter(call.inputs[0]).spare = std::make_unique<Meter>(); }));
  theClass.addMethod(method("pair", {.outputs = {"lab.Meter vector"}, .isStatic = true}, [](Call call) {
    qxArray* const pair = omCreateVCOSMatrix(1, 2, "lab.Meter");
    for (qxSize i = 0; i < 2; ++i) {
      auto wrapper = std::make_unique<Meter>();
      wrapper->level = static_cast<double>(i + 1);
      omSetArrayElement(pair, i,
                        omGetArrayElement(BindingRegistry::adopt(std::move(wrapper), "lab.Meter"), 0));
    }
    omSetClassOfHeterogeneousArray(pair);
    call.answer(pair);
  }));
}

struct WrappedInfo : test::Class {
  using Class::Class;
  void deallocateInstance(COSInterface*, void* native) override {
    BindingRegistry::remove(static_cast<Wrappable*>(native));
  }
};

// ---- The package

struct LabInfo : COSPackageInfo {
  char const* getName() const override { return "lab"; }

  void initializePackage(COSPackage* lab) override {
    xfnPrintf("lab ");
    lab->addClass(std::make_unique<SeriesInfo>());
    lab->addClass(std::make_unique<test::Class>("Data", fillData));
    lab->addClass(std::make_unique<WrappedInfo>("Meter", fillMeter));
    lab->addClass(std::make_unique<WrappedInfo>("Device", fillDevice));
    lab->addFunction(method("alive", {{}, {"int32 scalar"}},
                            [](Call call) { call.answer(COSValue::of(Counted::alive)); }));
    lab->addFunction(method("count", {.inputs = {"any"}, .outputs = {"uint64 scalar"}, .unchecked = true},
                            answerInputCount));
    lab->addFunction(method("forget", {{}, {"any"}}, [](Call call) { call.outputCount = 1; }));
    lab->addFunction(method("failLate", {{}, {"any", "any"}}, [](Call call) {
      call.outputs[0] = runtime::call("lab.Series").release();
      call.outputs[1] = matrix::to_vexor(runtime::call("lab.Series"));
      xfnErrMsgIdAndTxt("lab:late", "Too late.");
    }));
  }
};

}  // namespace

extern "C" VX_EXPORT void VXInitialize_lab() {
  COSPackage::getRoot()->addPackage(std::make_unique<LabInfo>());
}
