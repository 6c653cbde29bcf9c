// The interpreter's functions, as a table by name. xfnCallVexor calls them. Any thread may use the table.

#pragma once

#include <string>

#include "platform/runtime/call.hpp"

namespace runtime {

// Answers the function that it replaces, if any. An empty function removes the name.
VX_EXPORT Function defineFunction(std::string const& name, Function function);

// Empty if there is none.
VX_EXPORT Function findFunction(std::string const& name);

// An unknown name is the error "Vexor:undefinedFunction".
VX_EXPORT Outputs callFunction(std::string const& name, int outputCount, Inputs const& inputs);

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
