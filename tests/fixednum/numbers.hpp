// Making and reading fixed-point objects as the interpreter does.

#pragma once

#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"

#define EXPECT_SAME(actual, ...) EXPECT_TRUE(test::sameArray(actual, __VA_ARGS__))
// Compares values only: the word length and scaling of the number are lost in the conversion to
// double.
#define EXPECT_VALUES(number, ...) EXPECT_SAME(runtime::call("double", {number}), __VA_ARGS__)
// The key must be a string literal, since it is joined to the prefix at compile time.
#define EXPECT_FI_ERROR(statement, key) EXPECT_ERROR_ID(statement, "fixed:fi:" key)

namespace test {

using matrix::text;
using runtime::call;
using runtime::getProperty;
using runtime::setProperty;

struct FixedPoint : testing::Test {
  // Built before the test body and destroyed after its locals, so arrays made there are released
  // while the module is loaded.
  runtime::Module const module{"libfixednumclass", "libfixednumclass"};
};

inline Array num(double value) { return matrix::scalar(value); }
inline Array row(std::initializer_list<double> values) { return matrix::row(values); }

// The constructor wants the sign before the word length, unlike the parameters here.
inline Array fi(ArrayRef values, double wordLength = 16, double fractionLength = 0, double isSigned = 1) {
  return call("fixed.BinaryScaling", {values, num(isSigned), num(wordLength), num(fractionLength)});
}

}  // namespace test
