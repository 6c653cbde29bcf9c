// The interpreter's functions, as a table by name. xfnCallVexor calls them. Any thread may use the table.
//
// At first it holds "subsref" and "subsasgn" (see indexing.hpp) and "builtin", which calls the function of
// the table that its first input names with its other inputs, and so passes over the methods of classes.

#pragma once

#include <string>

#include "platform/runtime/call.hpp"

namespace runtime {

// Answers the function that it replaces, if any. An empty function removes the name.
VX_EXPORT Function defineFunction(std::string const& name, Function function);

// Empty if there is none.
VX_EXPORT Function findFunction(std::string const& name);

// Calls a constructor ("shop.Cart"), a static method ("shop.Cart.limit"), a function of a package
// ("shop.open") or a method of an input's class ("add"); failing those, the function of the table. An unknown
// name is the error "Vexor:undefinedFunction".
VX_EXPORT Outputs callFunction(std::string const& name, int outputCount, Inputs const& inputs);

// A call with one output.
inline matrix::unique_array call(std::string const& name, Inputs const& inputs = {}) {
  return std::move(callFunction(name, 1, inputs).front());
}

// How an object system takes part in calls: it answers what the name means for these inputs, or an empty
// function to leave the call to the table.
using Dispatcher = Function (*)(std::string const& name, std::span<qxArray const* const> inputs);
VX_EXPORT void setDispatcher(Dispatcher dispatcher);

// Defines a function for as long as it lives.
class ScopedFunction {
 public:
  ScopedFunction(std::string name, Function function)
      : name_(std::move(name)), previous_(defineFunction(name_, std::move(function))) {}
  ~ScopedFunction() { defineFunction(name_, std::move(previous_)); }
  ScopedFunction(ScopedFunction const&) = delete;
  ScopedFunction& operator=(ScopedFunction const&) = delete;

 private:
  std::string name_;
  Function previous_;
};

}  // namespace runtime
