// Calling the module as the interpreter does.

#pragma once

#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/files.hpp"

namespace test {

// The static local loads the module at the first call and keeps it for the rest of the process, so
// later calls cost nothing.
inline void loadStorefs() { static runtime::Module const module("libstorefs", "libstorefs"); }

// Loads the module first, so a test can begin with any builtin. `name` is relative to the internal
// package, and may itself hold a dot, as "channel.NativeIRIChannel" does.
inline runtime::Outputs builtin(std::string const& name, int outputCount, runtime::Inputs const& inputs) {
  loadStorefs();
  return runtime::callFunction("vexor.io.datastore.internal." + name, outputCount, inputs);
}

inline std::vector<std::string> texts(ArrayRef cell) {
  std::vector<std::string> result;
  for (qxSize i = 0; i < qxGetNumberOfElements(cell.array); ++i) {
    result.push_back(matrix::get_string(qxGetCell(cell.array, i)));
  }
  return result;
}

inline std::vector<std::string> lookUp(std::string const& text) {
  // The outputs last until the end of this statement, and `texts` returns strings of its own, so
  // nothing refers to them afterwards.
  return texts(builtin("pathLookupNative", 1, {matrix::text(text)})[0]);
}

class Channel {
 public:
  using Piece = std::pair<std::string, double>;  // a text and its count of bytes

  // Only constructs the object; opening is a separate call. Taking the inputs as they are lets a
  // test pass other arguments than a single path.
  explicit Channel(runtime::Inputs const& inputs)
      : object(std::move(builtin("channel.NativeIRIChannel", 1, inputs)[0])) {}
  explicit Channel(std::string const& path) : Channel(runtime::Inputs{matrix::text(path)}) {}

  void open() const { runtime::callFunction("open", 0, {object}); }
  void close() const { runtime::callFunction("close", 0, {object}); }
  void seek(double position) const { runtime::callFunction("seek", 0, {object, matrix::scalar(position)}); }
  double tell() const { return qxGetScalar(runtime::call("tell", {object}).get()); }
  double skip(double n) const {
    return qxGetScalar(runtime::call("skip", {object, matrix::scalar(n)}).get());
  }
  Piece read(double n) const { return piece("read", matrix::scalar(n)); }
  Piece readUpTo(std::string const& eor) const { return piece("readupto", matrix::text(eor)); }

  Array const object;

 private:
  // Asks for both outputs, the text and then the count. The count can't be had from the text's
  // length, as a character may take several bytes: "é" takes two in UTF-8.
  Piece piece(char const* method, Array const& argument) const {
    auto const outputs = runtime::callFunction(method, 2, {object, argument});
    return {matrix::get_string(outputs[0].get()), qxGetScalar(outputs[1].get())};
  }
};

}  // namespace test
