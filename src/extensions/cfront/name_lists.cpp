/*
 * Turns the front end's records into cells of names. Dependencies come from a walk over the
 * includes that starts at the primary file and numbers a file once, even in a cycle; symbols come
 * from four separate lists.
 */
#include "extensions/cfront/name_lists.hpp"

#include <array>

#include "extensions/cfront/builders.hpp"
#include "extensions/cfront/index_table.hpp"

namespace cfront {
namespace {

using Names = std::vector<std::string_view>;

void collect_file_dependencies(a_source_file const* file, IndexTable<a_source_file>& files) {
  files.addReachable(file, &a_source_file::includes);
}

// The result holds views, not copies, so the records must outlive it.
template <class Records>
Names namesOf(Records const& records) {
  Names names;
  for (auto const& record : records) names.push_back(record.name);
  return names;
}

Names typeNames(an_il_header const& il) {
  Names names;
  for (a_type const* const type : il.types) {
    names.push_back(type->name);
    for (an_enumerator const& enumerator : type->enumerators) names.push_back(enumerator.name);
  }
  return names;
}

qxArray* nameColumn(Names names) {
  // Unnamed records would leave empty cells. Without them, positions in the column no longer match
  // those in the record list.
  std::erase(names, std::string_view());
  return build::cells(names, build::text);
}

}  // namespace

qxArray* dependencyNames(an_il_header const& il) {
  IndexTable<a_source_file> files;
  collect_file_dependencies(il.primary_source_file, files);
  return build::cells(files.records(), [](a_source_file const* file) { return build::text(file->name); });
}

qxArray* symbolNames(an_il_header const& il) {
  return build::cells(
      std::array{namesOf(il.variables), namesOf(il.routines), typeNames(il), namesOf(il.macros)}, nameColumn);
}

}  // namespace cfront
