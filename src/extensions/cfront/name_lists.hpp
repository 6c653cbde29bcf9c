// The two results that consist of names alone.

#pragma once

#include "platform/arrays/array.hpp"
#include "platform/frontend/il.hpp"

namespace cfront {

// A column cell: the primary file and all that it includes, each once.
qxArray* dependencyNames(an_il_header const& il);

// A 4-by-1 cell of column cells: variables, routines, types with their enumerators, and macros.
qxArray* symbolNames(an_il_header const& il);

}  // namespace cfront
