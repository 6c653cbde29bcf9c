// Char arrays to and from text.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/arrays/matrix.hpp"
#include "platform/foundation/exceptions.hpp"

namespace matrix {
namespace {

std::u16string_view characters(qxArray const* array) {
  auto const units = real<qxChar>(array);
  return {units.data(), units.size()};
}

}  // namespace

unique_array create(std::u16string_view text) {
  return text.empty() ? create<qxChar>({}, {}) : row<qxChar>(text);
}

unique_array create(std::string_view text, fl::i18n::codecvt_string_to_ustring const& converter) {
  return create(converter.convert(text));
}

std::u16string get_ustring(qxArray const* array) { return std::u16string(characters(array)); }

std::string get_string(qxArray const* array) { return fl::i18n::to_string(characters(array)); }

std::string get_string(qxArray const* array, fl::i18n::codecvt_ustring_to_string const& converter) {
  return converter.convert(characters(array));
}

}  // namespace matrix

qxArray* qxCreateString(char const* text) { return matrix::to_vexor(matrix::text(text ? text : "")); }

qxArray* qxCreateCharMatrixFromStrings(qxSize count, char const* const* texts) {
  std::vector<std::u16string> rows;
  qxSize width = 0;
  for (char const* const text : std::span(texts, count)) {
    width = std::max(width, rows.emplace_back(fl::i18n::to_ustring(text ? text : "")).size());
  }

  qxArray* const array = qxCreateUninitNumericMatrix(count, width, qxCHAR_CLASS, qxREAL);
  auto const units = matrix::real<qxChar>(array);
  for (qxSize i = 0; i < count; ++i) {
    for (qxSize j = 0; j < width; ++j) units[i + j * count] = j < rows[i].size() ? rows[i][j] : u' ';
  }
  return array;
}

char* qxArrayToString(qxArray const* array) {
  return qxCreateCStrFromArray(array, [](std::size_t size) { return qxCalloc(size, 1); });
}

char* qxArray2String(qxArray const* array) {
  return array && (qxIsCharVector(array) || qxIsEmpty(array)) ? qxArrayToString(array) : nullptr;
}

char* qxCreateCStrFromArray(qxArray const* array, void* (*allocate)(std::size_t)) {
  if (!array || !qxIsChar(array)) return nullptr;
  std::string const text = matrix::get_string(array);
  void* const block = allocate(text.size() + 1);
  if (!block) throw fl::except::bad_alloc();
  return static_cast<char*>(std::memcpy(block, text.c_str(), text.size() + 1));
}
