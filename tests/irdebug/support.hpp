// Using the classes of "internal.cgir" by name, as the interpreter does.

#pragma once

#include <gmock/gmock.h>

#include "platform/objects/vcos.hpp"
#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"

namespace test::cgir {

using matrix::scalar;
using matrix::text;
using runtime::call;
using runtime::getProperty;
using runtime::setProperty;
using test::number;
using test::string;

inline constexpr char kDetached[] = "Vexor:class:detached";

inline Array make(std::string const& name, runtime::Inputs const& inputs = {}) {
  return call("internal.cgir." + name, inputs);
}

// Calls a method that has no result.
inline void run(std::string const& name, runtime::Inputs const& inputs = {}) {
  EXPECT_EQ(runtime::callFunction(name, 0, inputs).front(), nullptr) << name;
}

inline double number(ArrayRef object, char const* property) { return number(getProperty(object, property)); }
inline std::string string(ArrayRef object, char const* property) {
  return string(getProperty(object, property));
}

inline vcos::COSInterfacePtr objectIn(ArrayRef array) { return vcos::omGetArrayElement(array.array, 0); }
// The position counts from 1.
inline Array element(ArrayRef array, double position) { return runtime::index(array, {scalar(position)}); }

// The module is loaded. A test takes from the console whatever it expects there.
class IrDebug : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(console.takeOutput() + console.takeErrors(), ""); }

  ConsoleCapture console;
  runtime::Module const module{"libirdebug", "irdebug"};
};

}  // namespace test::cgir
