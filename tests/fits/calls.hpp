// Calling fitsext with C++ values in place of host arrays.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/bundle.hpp"

namespace test::fits {

using Numbers = std::vector<double>;
using Strings = std::vector<std::string>;

// A host array: a double, a text, a double row, a cell row of strings, or any other. Copies share it.
class Value {
 public:
  Value(int number) : Value(static_cast<double>(number)) {}
  Value(double number) : Value(matrix::scalar(number)) {}
  Value(char const* text) : Value(matrix::text(text)) {}
  Value(std::string const& text) : Value(matrix::text(text)) {}
  Value(Numbers const& numbers) : Value(matrix::row<double>(numbers)) {}
  Value(Strings const& strings) : Value(matrix::adopt(qxCreateCellMatrix(1, strings.size()))) {
    for (qxSize i = 0; i < strings.size(); ++i)
      qxSetCell(array_.get(), i, qxCreateString(strings[i].c_str()));
  }
  Value(matrix::unique_array array) : array_(std::move(array)) {}

  qxArray const* get() const { return array_.get(); }

 private:
  std::shared_ptr<qxArray> array_;
};

// The name of an operation and its arguments, or its outputs.
using Values = std::vector<Value>;

inline Values call(runtime::Bundle& bundle, Values const& inputs, int outputCount = 0) {
  std::vector<qxArray const*> arrays;
  for (Value const& input : inputs) arrays.push_back(input.get());
  Values outputs;
  for (auto& output : bundle.call(outputCount, arrays)) outputs.emplace_back(std::move(output));
  return outputs;
}

}  // namespace test::fits
