// Writing a host array into a run of rows of one column. The array's class chooses the library's routine.

#include <cstdlib>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/header_scan.hpp"
#include "extensions/fits/library.hpp"
#include "extensions/fits/operations.hpp"
#include "platform/arrays/matrix.hpp"

namespace fitsext {
namespace {

// A column, from one row on.
struct Target {
  fitsfile* file;
  int colnum;
  ColumnType type;
  long long firstrow;

  bool is_variable_length() const { return type.code < 0; }

  Target row(qxSize offset) const {
    Target later = *this;
    require_in_bounds(!__builtin_add_overflow(firstrow, offset, &later.firstrow));
    return later;
  }
};

template <class T>
using WriteRoutine = int(fitsfile*, int, LONGLONG, LONGLONG, LONGLONG, T*, int*);

template <class T>
void write_elements(WriteRoutine<T>* routine, Target const& target, qxSize count, T* values) {
  checked(routine, target.file, target.colnum, target.firstrow, 1, count, values);
}

template <class Part, class T>
void write_complex(WriteRoutine<Part>* routine, Target const& target, qxArray const* data) {
  auto const real = matrix::real<T>(data);
  auto const imag = matrix::imag<T>(data);
  std::vector<Part> pairs(2 * real.size());
  for (std::size_t i = 0; i < real.size(); ++i) pairs[2 * i] = static_cast<Part>(real[i]);
  for (std::size_t i = 0; i < imag.size(); ++i) pairs[2 * i + 1] = static_cast<Part>(imag[i]);
  write_elements(routine, target, real.size(), pairs.data());
}

template <class T>
void write_numbers(WriteRoutine<T>* realRoutine, Target const& target, qxArray const* data) {
  // Each number would take the place of eight bits, and so run over into later rows.
  if (target.type.code == TBIT) reject_class(data);
  // The library would print each number with the string column's format, which wants a string, and would
  // copy a string's length of bytes for each byte.
  if (std::abs(target.type.code) == TSTRING) reject_class(data);
  switch (std::abs(target.type.code)) {
    case TCOMPLEX: return write_complex<float, T>(ffpclc, target, data);
    case TDBLCOMPLEX: return write_complex<double, T>(ffpclm, target, data);
    default: return write_elements(realRoutine, target, qxGetNumberOfElements(data), data_to_write<T>(data));
  }
}

// Row by row: one call for all would count the padding bits at the end of each.
void write_bits(Target const& target, qxArray const* data) {
  // The library would pack the values into a byte column's first bytes, whatever the column's scaling.
  if (std::abs(stored_column_type(target.file, target.colnum).code) == TBYTE) reject_class(data);

  qxSize const count = qxGetNumberOfElements(data);
  // ffpclx passes over an empty row, which would keep its old length.
  if (count == 0) return write_elements(ffpclb, target, 0, data_to_write<unsigned char>(data));
  qxSize const rowLength = target.is_variable_length() ? count : target.type.repeat;
  for (qxSize i = 0; i < count / rowLength; ++i) {
    checked(ffpclx, target.file, target.colnum, target.row(i).firstrow, 1, rowLength,
            data_to_write<char>(data) + i * rowLength);
  }
}

// Each column of the array is one string; for a variable-length column, the whole array is.
void write_col_str(Target const& target, qxArray const* data) {
  auto const units = matrix::real<qxChar>(data);
  qxSize const count = target.is_variable_length() ? 1 : qxGetN(data);
  qxSize const length = target.is_variable_length() ? units.size() : qxGetM(data);

  // Cut before converting, since a character may become several bytes.
  std::vector<std::string> strings;
  for (qxSize i = 0; i < count; ++i) {
    strings.push_back(fl::i18n::to_string(std::u16string_view(units.data() + i * length, length)));
  }
  write_elements(ffpcls, target, count, strings_to_char_ptrs(strings).data());
}

void write_col_common(Target const& target, qxArray const* data) {
  require_plain(data);
  switch (qxGetClassID(data)) {
    case qxLOGICAL_CLASS:
      return write_elements(ffpcll, target, qxGetNumberOfElements(data), data_to_write<char>(data));
    case qxCHAR_CLASS: return write_col_str(target, data);
    case qxINT8_CLASS: return write_bits(target, data);
    case qxDOUBLE_CLASS: return write_numbers(ffpcld, target, data);
    case qxSINGLE_CLASS: return write_numbers(ffpcle, target, data);
    case qxUINT8_CLASS: return write_numbers(ffpclb, target, data);
    case qxINT16_CLASS: return write_numbers(ffpcli, target, data);
    case qxINT32_CLASS: return write_numbers(ffpclk, target, data);
    case qxINT64_CLASS: return write_numbers(ffpcljj, target, data);
    default: reject_class(data);
  }
}

void write_variable_length(Target const& target, qxArray const* cell) {
  if (!qxIsCell(cell)) qxErrMsgId(Messages::variableLengthFieldButNotCellArray());
  for (qxSize i = 0; i < qxGetNumberOfElements(cell); ++i) {
    qxArray const* const element = qxGetCell(cell, i);
    require_in_bounds(element != nullptr);
    write_col_common(target.row(i), element);
  }
}

void write_fixed_width(Target const& target, qxArray const* data) {
  auto const length = static_cast<long long>(qxGetM(data));
  bool const padsOrCuts = target.type.code == TSTRING && qxIsChar(data);
  if (length != target.type.repeat && !padsOrCuts) {
    qxErrMsgId(Messages::badTableColumn(target.type.repeat, length));
  }
  write_col_common(target, data);
}

}  // namespace

Results handle_fits_write_col(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  int const colnum = unpack_int(args[1]);
  long long const firstrow = unpack_int64(args[2]);
  qxArray const* const data = args[3];

  Target const target{file, colnum, equivalent_column_type(file, colnum), firstrow};
  require_whole_rows(file);
  require_every_hdu_readable(file);  // Rows and heap that grow by blocks move the HDUs that follow.
  if (target.is_variable_length()) {
    write_variable_length(target, data);
  } else {
    write_fixed_width(target, data);
  }
  return {};
}

}  // namespace fitsext
