// Loads an extension bundle, calls it and unloads it, as the interpreter does.
//
//   runtime::Bundle discretize("discretizeext");
//   auto bins = discretize({data, edges});
//
// Several objects may stand for one bundle, which is unloaded when the last lets go. A bundle is called by
// one thread at a time.
//
// The code of an exception may lie in the bundle. So a bundle that is unloaded while an exception unwinds or
// is being handled stays mapped, and a std::exception_ptr from it must be let go of before it is unloaded.

#pragma once

#include <memory>
#include <string>

#include "platform/runtime/call.hpp"

namespace runtime {

struct LoadedBundle;

class VX_EXPORT Bundle {
 public:
  // The name of a bundle in the platform directory, or, with a '/' in it, the path of its file.
  explicit Bundle(std::string const& nameOrPath);

  // Unloads; an error of the exit handler is printed.
  ~Bundle();

  Bundle(Bundle const&) = delete;
  Bundle& operator=(Bundle const&) = delete;

  Outputs call(int outputCount, Inputs const& inputs);

  // A call with one output.
  matrix::unique_array operator()(Inputs const& inputs) { return std::move(call(1, inputs).front()); }

  bool isLocked() const;

  // Lets go of the bundle; if no other object holds it, runs its exit handler and unmaps it. A locked bundle
  // stays as it is, and the answer is false. An error of the handler is thrown once the bundle is gone, as a
  // copy that has its identifier, arguments and text. A later call loads the bundle again.
  bool unload();

 private:
  void load();

  std::string file_;
  std::shared_ptr<LoadedBundle> loaded_;
  int exceptionsAtStart_;
};

}  // namespace runtime
