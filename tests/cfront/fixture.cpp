/*
 * Runs the bundle on a source and turns the arrays it returns into short strings. parseText,
 * parseCxx and parseFile end in parse, whose one call yields two outputs, the messages and symbols
 * of a Result. The Result's lookups find records by Name and follow one-based type indices, and
 * spell recurses through cells and structs to write them down. The raw pointers handed out are not
 * freed here and point into the Result's arrays, so the Result must outlive them.
 */
#include "tests/cfront/fixture.hpp"

#include <sstream>

namespace cfront_test {
namespace {

std::string join(Strings const& parts) {
  std::string joined;
  // The blank depends on the text so far, so empty leading parts vanish: "" and "a" give "a", but
  // "a" and "" give "a ".
  for (std::string const& part : parts) joined += (joined.empty() ? "" : " ") + part;
  return joined;
}

std::string spellNumbers(qxArray const* array) {
  Strings parts;
  matrix::visit_plain(qxGetClassID(array), [&]<class T>(std::type_identity<T>) {
    for (T const value : matrix::real<T>(array)) {
      std::ostringstream text;
      text.precision(20);
      // As a double, an 8-bit value prints as a number and not as a character. Integers beyond
      // 2^53 may round, so 2^64-1 prints as 18446744073709551616.
      text << static_cast<double>(value);
      parts.push_back(text.str());
    }
  });
  return parts.size() == 1 ? parts.front() : '[' + join(parts) + ']';
}

}  // namespace

std::vector<qxArray const*> elements(qxArray const* cell) {
  std::vector<qxArray const*> all;
  for (qxSize i = 0; i < qxGetNumberOfElements(cell); ++i) all.push_back(qxGetCell(cell, i));
  return all;
}

Strings strings(qxArray const* cell) {
  Strings all;
  for (qxArray const* const element : elements(cell)) all.push_back(spell(element));
  return all;
}

qxArray const* field(qxArray const* record, char const* name) { return qxGetField(record, 0, name); }

std::string spell(qxArray const* array) {
  if (!array) return "-";
  if (qxIsChar(array)) return matrix::get_string(array);
  if (qxIsCell(array)) return '{' + join(strings(array)) + '}';
  if (!qxIsStruct(array)) return spellNumbers(array);

  std::string spelt;
  for (qxSize i = 0; i < qxGetNumberOfElements(array); ++i) {
    Strings parts;
    for (int k = 0; k < qxGetNumberOfFields(array); ++k) {
      // The inner parentheses make '=' join a std::string first; a char added to the char pointer
      // would only move the pointer.
      parts.push_back(qxGetFieldNameByNumber(array, k) + ('=' + spell(qxGetFieldByNumber(array, i, k))));
    }
    spelt += '(' + join(parts) + ')';
  }
  return spelt;
}

std::string spell(qxArray const* record, std::vector<char const*> const& fields) {
  Strings parts;
  for (char const* const name : fields) parts.push_back(spell(field(record, name)));
  return join(parts);
}

Strings Result::names(char const* tableName) const {
  Strings all;
  for (qxArray const* const each : table(tableName)) all.push_back(spell(field(each, "Name")));
  return all;
}

qxArray const* Result::entry(char const* tableName, std::string const& name) const {
  for (qxArray const* const each : table(tableName)) {
    if (spell(field(each, "Name")) == name) return each;
  }
  throw std::runtime_error(std::string(tableName) + " lacks " + name);
}

std::string Result::typeOf(std::string const& variable) const {
  return spellType(qxGetScalar(field(entry("Variables", variable), "DataTypeIdx")));
}

std::string Result::spellType(double idx) const {
  // Index 1 is element 0, and at() throws on an index outside the table.
  qxArray const* const type = table("DataTypes").at(static_cast<std::size_t>(idx) - 1);
  Strings parts{spell(field(type, "Ctor"))};
  for (char const* const name : {"Name", "Width", "Dims"}) {
    if (field(type, name)) parts.back() += ':' + spell(field(type, name));
  }
  // Members are not followed, so a struct that points to itself ends at its name. A function gives
  // its return type, then its parameters.
  for (char const* const name : {"BaseIdx", "RetIdx", "InputIdx"}) {
    if (!field(type, name)) continue;
    for (double const next : matrix::real<std::uint32_t>(field(type, name))) parts.push_back(spellType(next));
  }
  return join(parts);
}

Strings Result::messagesOfKind(std::string const& kind) const {
  Strings texts;
  for (qxSize i = 0; i < qxGetNumberOfElements(messages.get()); ++i) {
    if (spell(qxGetField(messages.get(), i, "Kind")) != kind) continue;
    texts.push_back(spell(qxGetField(messages.get(), i, "Text")));
  }
  return texts;
}

Result CFront::parseText(std::string const& text, double level, Options const& options) {
  // The one-element cell marks source text; parseFile passes a bare character array, which is a
  // file name.
  return parse(test::cell({matrix::text(text)}), level, options);
}

Result CFront::parseCxx(std::string const& text, double level) {
  return parseText(text, level, {{"Language", matrix::text("c++")}});
}

Result CFront::parseFile(std::string const& name, double level, Options const& options) {
  return parse(matrix::text(name), level, options);
}

Result CFront::parse(test::ArrayRef source, double level, Options const& options) {
  runtime::Outputs outputs = bundle.call(2, {source, test::structure(options), matrix::scalar(level)});
  return {std::move(outputs[0]), std::move(outputs[1])};
}

}  // namespace cfront_test
