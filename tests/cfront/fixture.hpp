// Calls the loaded bundle, and spells its results as text that a test can compare.

#pragma once

#include <gmock/gmock.h>

#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/files.hpp"

namespace cfront_test {

using Strings = std::vector<std::string>;
using Options = std::vector<std::pair<char const*, test::ArrayRef>>;

// The elements of a cell array.
std::vector<qxArray const*> elements(qxArray const* cell);
Strings strings(qxArray const* cell);
qxArray const* field(qxArray const* record, char const* name);

// "-" for an empty slot, text as it is, 1 or [1 2] for numbers, {a b} for cells, (name=value ...) for
// structs.
std::string spell(qxArray const* array);
// The values of some fields, with blanks between them.
std::string spell(qxArray const* record, std::vector<char const*> const& fields);

struct Result {
  std::vector<qxArray const*> table(char const* name) const { return elements(field(symbols.get(), name)); }
  Strings names(char const* table) const;
  // The entry of that name; an exception if there is none.
  qxArray const* entry(char const* table, std::string const& name) const;
  // The chain of entries that describes a variable's type, such as "pointer const char".
  std::string typeOf(std::string const& variable) const;
  std::string spellType(double idx) const;
  Strings messagesOfKind(std::string const& kind) const;

  test::Array messages;
  test::Array symbols;
};

class CFront : public testing::Test {
 protected:
  Result parseText(std::string const& text, double level, Options const& options = {});
  Result parseCxx(std::string const& text, double level);
  Result parseFile(std::string const& name, double level, Options const& options = {});

  runtime::Bundle bundle{"cfrontext"};
  test::TempFolder folder;

 private:
  Result parse(test::ArrayRef source, double level, Options const& options);
};

}  // namespace cfront_test
