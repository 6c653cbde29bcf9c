// Turns the IL of one unit into a struct of five cells: DataTypes, Variables, Functions, Macros and Files.
//
// Types and files refer to each other by Idx, their place in their cell. docs/cfront.md lists all fields.

#pragma once

#include "extensions/cfront/index_table.hpp"
#include "extensions/cfront/ts_front_end.hpp"
#include "platform/frontend/il.hpp"

namespace cfront {

// The line of a position, 0 for null. Stores its file, or null, if asked to.
std::uint32_t getLineNumberFromSourcePosition(a_source_position const* position,
                                              a_source_file const** file = nullptr);

// Appends the size of each level of an array type, 0 where it is unknown, and answers their product.
std::uint64_t my_num_array_elements(a_type const* type, std::vector<std::uint64_t>& sizes);

class EdgIl2QxArray {
 public:
  EdgIl2QxArray(TsFrontEnd const& handler, an_il_header const& il) : handler_(handler), il_(il) {}

  // The whole conversion. Call it once, during a host call.
  qxArray* doit();

 private:
  // These number a record and all that it leads to. They are described once all have their numbers.
  void doit(a_source_file const* file);
  void doit(a_type const* type);

  // These enter a description into the tables, unless the level leaves the record out.
  void doit(a_variable const* variable);
  void doit(a_routine const* routine);
  void doit(a_macro const* macro);

  // Null if the constant has no value form. `depth` counts the constants that it lies within.
  qxArray* doit(a_constant const* constant, int depth = 0) const;
  qxArray* aggregateValue(a_constant const& constant, int depth) const;
  qxArray* structValue(a_constant const& constant, a_type const& type, int depth) const;

  qxArray* describe(a_source_file const& file) const;
  qxArray* comments() const;

  qxArray* describe(a_type const& type) const;
  qxArray* describeReference(a_type const& type) const;
  qxArray* describeInteger(a_type const& type) const;
  qxArray* describeEnumeration(a_type const& type) const;
  qxArray* describeFunction(a_type const& type) const;
  qxArray* describeArray(a_type const& type) const;
  qxArray* describeRecord(a_type const& type) const;
  qxArray* typeIdx(a_type const* type) const;

  bool isLeftOut(a_declared_entity const& entity) const;

  // These answer null for a position that lies in no numbered file.
  a_source_file const* fileOf(a_source_position const& place) const;
  qxArray* fileIdx(a_source_position const& place) const;
  qxArray* position(a_source_position const& place) const;
  qxArray* declarationPosition(a_source_position const& place) const;

  TsFrontEnd const& handler_;
  an_il_header const& il_;
  IndexTable<a_source_file> files_;
  IndexTable<a_type> types_;
  std::vector<qxArray*> variables_;
  std::vector<qxArray*> routines_;
  std::vector<qxArray*> macros_;
};

}  // namespace cfront
