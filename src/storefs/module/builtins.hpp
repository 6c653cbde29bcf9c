// The functions of the package vexor.io.datastore.internal. Each takes one text, or a row or column of texts.

#pragma once

#include "storefs/module/native_method.hpp"

namespace storefs {

struct IsValidIRI final : NativeMethod {
  IsValidIRI() : NativeMethod("isIRI", {{"any", "Paths"}}, {{"any", "tfIsIRI"}}) {}
  void run(Call const& call) const override;
};

// Without outputs it prints what it finds.
struct PathLookup final : NativeMethod {
  PathLookup()
      : NativeMethod("pathLookupNative", {{"any", "Paths"}},
                     {{"any", "ResolvedFiles"}, {"any", "ResolvedFileSizes"}}) {}
  void run(Call const& call) const override;
};

struct LocalPathToIRI final : NativeMethod {
  LocalPathToIRI()
      : NativeMethod("localPathToIRI", {{"any", "Paths"}},
                     {{"any", "Absolute IRIs"}, {"any", "Logical; true if local path"}}) {}
  void run(Call const& call) const override;
};

struct IRIToLocalPath final : NativeMethod {
  IRIToLocalPath()
      : NativeMethod("localPathFromIRI", {{"any", "IRIs"}},
                     {{"any", "local paths"}, {"any", "Logical; true if local path"}}) {}
  void run(Call const& call) const override;
};

// Loads what HDFS needs if the text is an IRI of that scheme.
void PrepareForHDFS(std::u16string const& text);

}  // namespace storefs
