// The whole conversion, and that of files, variables, routines, macros and positions.

#include "extensions/cfront/converter.hpp"

#include "extensions/cfront/builders.hpp"

namespace cfront {

using namespace build;

namespace {

// A declaration without a storage class reads "global". The classes not listed give null, which
// leaves the Storage field empty.
qxArray* storageText(a_storage_class storage) {
  switch (storage) {
    case a_storage_class::extern_: return text("extern");
    case a_storage_class::static_: return text("static");
    case a_storage_class::unspecified: return text("global");
    default: return nullptr;
  }
}

}  // namespace

// Numbers and collects first, describes types and files last. Variables and routines can still add
// types while their loops run, and the entry of a type or file holds the Idx of others, so every
// number must be given out before the first of these entries is made. The entries of variables,
// routines and macros are finished at once, for nothing refers to them by Idx.
qxArray* EdgIl2QxArray::doit() {
  // The files must come before all else: fileOf knows only numbered files, so without this step
  // each FileIdx and position made below would be empty, and isLeftOut would keep the entities of
  // system files.
  doit(il_.primary_source_file);
  for (a_type const* const type : il_.types) doit(type);
  for (a_variable const& variable : il_.variables) doit(&variable);
  for (a_routine const& routine : il_.routines) doit(&routine);
  // At the other levels macros_ stays empty, and Macros becomes a 0-by-1 cell.
  if (handler_.level() == kWithMacros) {
    for (a_macro const& macro : il_.macros) doit(&macro);
  }

  // One lambda serves both tables: the class of the record picks the overload of describe.
  auto const described = [this](auto const* numbered) { return describe(*numbered); };
  return record({{"DataTypes", cells(types_.records(), described)},
                 {"Variables", cells(variables_)},
                 {"Functions", cells(routines_)},
                 {"Macros", cells(macros_)},
                 {"Files", cells(files_.records(), described)}});
}

// ---- Files

void EdgIl2QxArray::doit(a_source_file const* file) { files_.addReachable(file, &a_source_file::includes); }

qxArray* EdgIl2QxArray::describe(a_source_file const& file) const {
  // The includes were numbered together with the file that includes them, so indexOf finds each of
  // them.
  auto const indexOf = [this](a_source_file const* each) { return files_.indexOf(each); };
  // A text buffer gets an empty Name if the handler's input is not a file name.
  bool const isGivenText = !handler_.isFileName() && file.is_text_buffer;
  return record({{"Name", isGivenText ? nullptr : text(file.name)},
                 {"Idx", number(indexOf(&file))},
                 {"IncludedIdx", column<std::uint32_t>(file.includes, indexOf)},
                 {"IsIncludedFile", flag(file.is_included_file)},
                 {"IsSystemFile", flag(file.is_system_file)},
                 {"Comments", &file == il_.primary_source_file ? comments() : nullptr}});
}

// Null, and so an empty Comments field, unless comments are kept and the unit has at least one.
// describe asks for them for the primary source file only.
qxArray* EdgIl2QxArray::comments() const {
  if (!handler_.options().keepComments || il_.comments.empty()) return nullptr;
  char const* const fields[] = {"StartPosition", "EndPosition", "Text"};
  qxArray* const array = qxCreateStructMatrix(il_.comments.size(), 1, std::size(fields), fields);
  for (qxSize i = 0; i < il_.comments.size(); ++i) {
    a_comment const& comment = il_.comments[i];
    // The numbers 0, 1 and 2 are places in `fields` above, so a change of that list must be made
    // here too.
    qxSetFieldByNumber(array, i, 0, position(comment.start));
    qxSetFieldByNumber(array, i, 1, position(comment.end));
    qxSetFieldByNumber(array, i, 2, text(comment.text));
  }
  return array;
}

// ---- Variables, routines and macros

bool EdgIl2QxArray::isLeftOut(a_declared_entity const& entity) const {
  // An entity whose position lies in no numbered file has a null file here and is kept; only a
  // known system file leaves it out, and only at the level kOwnSymbols.
  a_source_file const* const file = fileOf(entity.position);
  return handler_.level() == kOwnSymbols && file && file->is_system_file;
}

void EdgIl2QxArray::doit(a_variable const* variable) {
  if (isLeftOut(*variable)) return;
  // The type needs its number before typeIdx asks for it below. As this follows the test above, a
  // variable that is left out adds no type.
  doit(variable->type);
  variables_.push_back(record({{"Name", text(variable->name)},
                               {"DataTypeIdx", typeIdx(variable->type)},
                               {"Storage", storageText(variable->storage_class)},
                               {"FileIdx", fileIdx(variable->position)},
                               {"Value", doit(variable->initializer)},
                               {"Position", position(variable->position)},
                               {"DeclPosition", declarationPosition(variable->first_declaration)},
                               {"LastDeclPosition", declarationPosition(variable->last_declaration)}}));
}

void EdgIl2QxArray::doit(a_routine const* routine) {
  // isLeftOut keeps a routine that lies in no numbered file, so built-in ones need a test of their
  // own.
  if (isLeftOut(*routine) || (routine->is_builtin && handler_.level() == kOwnSymbols)) return;
  doit(routine->type);

  auto const& definition = routine->definition;
  qxArray* start = nullptr;
  qxArray* end = nullptr;
  // Both stay empty unless comments are kept. A definition gives its start and its end; a routine
  // that is only declared gives its own position as the start and no end.
  if (handler_.options().keepComments && fileOf(routine->position)) {
    start = position(definition ? definition->start : routine->position);
    if (definition) end = position(definition->end);
  }
  // ArgNames is empty without a definition, but a 0-by-1 cell for a definition without parameters.
  routines_.push_back(record({{"Name", text(routine->name)},
                              {"DataTypeIdx", typeIdx(routine->type)},
                              {"ArgNames", definition ? cells(definition->parameter_names, text) : nullptr},
                              {"Storage", storageText(routine->storage_class)},
                              {"IsBuiltIn", flag(routine->is_builtin)},
                              {"FileIdx", fileIdx(routine->position)},
                              {"Position", position(routine->position)},
                              {"StartPosition", start},
                              {"EndPosition", end}}));
}

void EdgIl2QxArray::doit(a_macro const* macro) {
  macros_.push_back(record({{"Name", text(macro->name)},
                            {"IsUnDef", flag(macro->is_undefined)},
                            {"IsCmdDef", flag(macro->is_command_line_definition)},
                            {"IsPreDef", flag(macro->is_predefined)}}));
}

// ---- Positions

std::uint32_t getLineNumberFromSourcePosition(a_source_position const* position, a_source_file const** file) {
  std::uint32_t line = 0;
  a_source_file const* const found = position ? source_file_for_seq(position->seq, &line) : nullptr;
  // Stored even when it is null, so the caller's variable never keeps an older value.
  if (file) *file = found;
  return line;
}

// A file that has no number counts as no file. Callers can therefore pass whatever they get from
// here, if it is not null, to files_.indexOf.
a_source_file const* EdgIl2QxArray::fileOf(a_source_position const& place) const {
  a_source_file const* file = nullptr;
  getLineNumberFromSourcePosition(&place, &file);
  return files_.contains(file) ? file : nullptr;
}

qxArray* EdgIl2QxArray::fileIdx(a_source_position const& place) const {
  a_source_file const* const file = fileOf(place);
  return file ? number(files_.indexOf(file)) : nullptr;
}

qxArray* EdgIl2QxArray::position(a_source_position const& place) const {
  if (!fileOf(place)) return nullptr;
  return matrix::to_vexor(
      matrix::row<std::uint32_t>({getLineNumberFromSourcePosition(&place), place.column}));
}

// The row has the file's Idx as a third element, such as [12 5 2], for a declaration may lie in
// another file than the one FileIdx names.
qxArray* EdgIl2QxArray::declarationPosition(a_source_position const& place) const {
  a_source_file const* const file = fileOf(place);
  if (!file) return nullptr;
  return matrix::to_vexor(matrix::row<std::uint32_t>(
      {getLineNumberFromSourcePosition(&place), place.column, files_.indexOf(file)}));
}

}  // namespace cfront
