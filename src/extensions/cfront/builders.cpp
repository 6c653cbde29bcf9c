/*
 * Makes the 1-by-1 structs and the texts of the conversion's results; a struct is created with all
 * its names first, and its values are then set by number in the same order.
 */
#include "extensions/cfront/builders.hpp"

#include <vector>

namespace cfront::build {

qxArray* record(std::span<Field const> fields) {
  std::vector<char const*> names;
  names.reserve(fields.size());
  for (Field const& field : fields) names.push_back(field.name);

  qxArray* const array = qxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data());
  int number = 0;
  for (Field const& field : fields) qxSetFieldByNumber(array, 0, number++, field.value);
  return array;
}

qxArray* text(std::string_view utf8) { return utf8.empty() ? nullptr : matrix::to_vexor(matrix::text(utf8)); }

}  // namespace cfront::build
