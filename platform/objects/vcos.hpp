// The class-object system, as a module that defines classes sees it. Link `vcos`.
//
// A module describes its packages, classes, methods and properties by deriving from the four bases of
// package_info.hpp, class_info.hpp and member_info.hpp, and hands the descriptions over. Callers then reach
// them by name through platform/runtime/interpreter.hpp and indexing.hpp. docs/objects.md has an example.
//
// Nothing that is registered is ever removed. One thread at a time may use the system. Its own errors are
// "Vexor:class:" and a key; those of a module pass through unchanged.

#pragma once

#include "platform/objects/access.hpp"
#include "platform/objects/class.hpp"
#include "platform/objects/enum_type.hpp"
#include "platform/objects/object.hpp"
#include "platform/objects/object_arrays.hpp"
#include "platform/objects/package.hpp"
