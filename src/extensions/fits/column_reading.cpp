// Reading a run of rows of one column, with its null flags.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <vector>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/library.hpp"
#include "extensions/fits/operations.hpp"
#include "platform/arrays/matrix.hpp"

namespace fitsext {
namespace {

// Rows that all have the same number of elements: any rows of a fixed-width column, or one row of a
// variable-length column, whose length then stands as the repeat count.
struct Rows {
  fitsfile* file;
  int colnum;
  ColumnType type;
  long long first;
  long long count;

  // Zeros, because the library may skip the elements that are null.
  qxArray* create_array(qxClassID id, qxComplexity complexity = qxREAL) const {
    return type.code >= 0 ? qxCreateNumericMatrix(type.repeat, count, id, complexity)
                          : qxCreateNumericMatrix(count, type.repeat, id, complexity);
  }
};

template <class T>
using FlagRoutine = int(fitsfile*, int, LONGLONG, LONGLONG, LONGLONG, T*, char*, int*, int*);

// Readers that answer a null element as a given value.
template <class T>
using PlainRoutine = int(fitsfile*, int, LONGLONG, LONGLONG, LONGLONG, T, T*, int*, int*);

template <class T>
void read_flagged(FlagRoutine<T>* routine, Rows const& rows, qxSize count, void* values, qxArray* flags) {
  int anyNull = 0;
  checked(routine, rows.file, rows.colnum, rows.first, 1, count, static_cast<T*>(values),
          static_cast<char*>(qxGetData(flags)), &anyNull);
}

// The two readers of a floating-point type, and the values in each of its elements.
template <class T>
struct FloatingReaders {
  FlagRoutine<T>* flagged;
  PlainRoutine<T>* plain;
  int parts;
};

// Whether the file stores IEEE numbers, rather than text or integers that are scaled.
bool stores_floating_point(Rows const& rows) {
  if (rows.file->Fptr->hdutype != BINARY_TBL) return false;
  switch (std::abs(rows.file->Fptr->tableptr[rows.colnum - 1].tdatatype)) {
    case TFLOAT:
    case TDOUBLE:
    case TCOMPLEX:
    case TDBLCOMPLEX: return true;
    default: return false;
  }
}

// The stored numbers of a column, unscaled, for as long as it lives: the library takes the scale and offset
// from its record of the column as it reads.
class UnscaledColumn {
 public:
  explicit UnscaledColumn(tcolumn& column) : column_(column), scale_(column.tscale), zero_(column.tzero) {
    column_.tscale = 1;
    column_.tzero = 0;
  }
  UnscaledColumn(UnscaledColumn const&) = delete;
  UnscaledColumn& operator=(UnscaledColumn const&) = delete;
  ~UnscaledColumn() {
    column_.tscale = scale_;
    column_.tzero = zero_;
  }

  double scale() const { return scale_; }
  double zero() const { return zero_; }

 private:
  tcolumn& column_;
  double scale_;
  double zero_;
};

// Whether the library scales the stored numbers as doubles and rounds once to T, as a stored number times the
// scale plus the offset does here: true unless doubles are read as floats.
template <class T>
bool scales_stored_numbers(Rows const& rows) {
  switch (std::abs(rows.file->Fptr->tableptr[rows.colnum - 1].tdatatype)) {
    case TDOUBLE:
    case TDBLCOMPLEX: return std::is_same_v<T, double>;
    default: return true;
  }
}

// The flags that the flagging reader sets, at a stored NaN or infinity. It reads the values too, so it reads
// them a piece at a time into a small buffer.
template <class T>
void flag_as_the_library_does(FloatingReaders<T> readers, Rows const& rows, qxSize count, char* flags) {
  constexpr qxSize kPiece = qxSize{1} << 16;
  std::vector<T> scratch(std::min(count, kPiece) * readers.parts);
  auto const repeat = static_cast<qxSize>(rows.type.repeat);
  for (qxSize done = 0; done < count; done += kPiece) {
    int anyNull = 0;
    checked(readers.flagged, rows.file, rows.colnum, rows.first + static_cast<long long>(done / repeat),
            static_cast<long long>(done % repeat + 1), std::min(kPiece, count - done), scratch.data(),
            flags + done, &anyNull);
  }
}

// The flagging readers answer a stored NaN or infinity as a null value of their own, and -0 or a subnormal
// number as 0; the plain ones give what is stored, scaled. So a binary table's IEEE numbers are read with
// those, and flagged apart: what is not finite as stored is what the library would flag. A scaled column is
// read as stored, flagged, and then scaled with the library's own arithmetic, since a finite number may scale
// to one that is not.
template <class T>
void read_floating(FloatingReaders<T> readers, Rows const& rows, qxSize count, T* values, qxArray* flags) {
  if (!stores_floating_point(rows)) return read_flagged(readers.flagged, rows, count, values, flags);

  make_current(rows.file);  // so that the library's record of the column stays the one changed here
  tcolumn& column = rows.file->Fptr->tableptr[rows.colnum - 1];
  bool const scaled = column.tscale != 1 || column.tzero != 0;
  auto* const flag = static_cast<char*>(qxGetData(flags));
  int anyNull = 0;
  if (scaled && !scales_stored_numbers<T>(rows)) {
    checked(readers.plain, rows.file, rows.colnum, rows.first, 1, count, T{0}, values, &anyNull);
    return flag_as_the_library_does(readers, rows, count, flag);
  }

  UnscaledColumn const stored(column);
  checked(readers.plain, rows.file, rows.colnum, rows.first, 1, count, T{0}, values, &anyNull);
  for (qxSize i = 0; i < count; ++i) {
    T const* const element = values + i * readers.parts;
    flag[i] = !std::all_of(element, element + readers.parts, [](T value) { return std::isfinite(value); });
  }
  if (!scaled) return;
  double const scale = stored.scale();
  double const zero = stored.zero();
  for (T& value : std::span(values, count * readers.parts)) value = static_cast<T>(value * scale + zero);
}

// A reader answers the data, and sets the flags of the elements that are null.
using Reader = qxArray*(Rows const& rows, qxArray* flags);

template <qxClassID id, auto routine>
qxArray* read_real(Rows const& rows, qxArray* flags) {
  qxArray* const data = rows.create_array(id);
  read_flagged(routine, rows, qxGetNumberOfElements(data), qxGetData(data), flags);
  return data;
}

qxArray* read_logical(Rows const& rows, qxArray* flags) {
  qxArray* const data = read_real<qxLOGICAL_CLASS, ffgcfl>(rows, flags);
  // The library passes on a byte that is neither 'T' nor 'F', and a bool must be 0 or 1.
  for (char& byte : std::span(static_cast<char*>(qxGetData(data)), qxGetNumberOfElements(data)))
    byte = byte != 0;
  return data;
}

template <class T, FlagRoutine<T>* flagged, PlainRoutine<T>* plain>
qxArray* read_ieee(Rows const& rows, qxArray* flags) {
  qxArray* const data = rows.create_array(matrix::class_id<T>);
  auto const values = matrix::real<T>(data);
  read_floating<T>({flagged, plain, 1}, rows, values.size(), values.data(), flags);
  return data;
}

template <class T, FlagRoutine<T>* flagged, PlainRoutine<T>* plain>
qxArray* read_complex(Rows const& rows, qxArray* flags) {
  qxArray* const data = rows.create_array(matrix::class_id<T>, qxCOMPLEX);
  auto const real = matrix::real<T>(data);
  auto const imag = matrix::imag<T>(data);
  std::vector<T> pairs(2 * real.size());
  read_floating<T>({flagged, plain, 2}, rows, real.size(), pairs.data(), flags);
  for (std::size_t i = 0; i < real.size(); ++i) {
    real[i] = pairs[2 * i];
    imag[i] = pairs[2 * i + 1];
  }
  return data;
}

// Row by row: one call for all would count the padding bits at the end of each.
qxArray* read_bits(Rows const& rows, qxArray*) {
  qxArray* const data = rows.create_array(qxINT8_CLASS);
  auto* const bits = static_cast<char*>(qxGetData(data));
  for (long long i = 0; i < rows.count; ++i) {
    checked(ffgcx, rows.file, rows.colnum, rows.first + i, 1, rows.type.repeat, bits + i * rows.type.repeat);
  }
  return data;
}

// The most characters that the library stores for one string. For an ASCII table it reports the width from a
// shortened copy of the format but reads by the whole, so its own record of the column counts too.
long longest_string(Rows const& rows) {
  long const width = std::max(rows.type.width, rows.file->Fptr->tableptr[rows.colnum - 1].twidth);
  return rows.type.code < 0 ? std::max(width, rows.type.repeat) : width;
}

qxArray* read_strings(Rows const& rows, qxArray* flags) {
  // Rows without characters have no flags either, and the library would store one for each.
  if (qxIsEmpty(flags)) return qxCreateNumericMatrix(rows.count, 0, qxCHAR_CLASS, qxREAL);
  StringBuffers strings(rows.count, longest_string(rows));
  read_flagged(ffgcfs, rows, rows.count, strings.data(), flags);
  return qxCreateCharMatrixFromStrings(rows.count, strings.data());
}

Reader* reader_for(int code) {
  switch (std::abs(code)) {
    case TBIT: return read_bits;
    case TBYTE: return read_real<qxUINT8_CLASS, ffgcfb>;
    case TLOGICAL: return read_logical;
    case TSTRING: return read_strings;
    case TUSHORT: return read_real<qxUINT16_CLASS, ffgcfui>;
    case TSHORT: return read_real<qxINT16_CLASS, ffgcfi>;
    case TINT:
    case TLONG: return read_real<qxINT32_CLASS, ffgcfk>;
    case TULONG: return read_real<qxUINT32_CLASS, ffgcfuk>;
    case TFLOAT: return read_ieee<float, ffgcfe, ffgcve>;
    case TLONGLONG: return read_real<qxINT64_CLASS, ffgcfjj>;
    case TDOUBLE: return read_ieee<double, ffgcfd, ffgcvd>;
    case TCOMPLEX: return read_complex<float, ffgcfc, ffgcvc>;
    case TDBLCOMPLEX: return read_complex<double, ffgcfm, ffgcvm>;
    default: qxErrMsgId(Messages::unrecognizedValue(code));
  }
}

// The library's readers of bits and of row lengths would go on past the table's end, and the others would
// refuse only after the result has been allocated.
void require_in_table(Rows const& rows) {
  require_in_bounds(rows.count >= 0);
  if (rows.count == 0) return;
  long long tableRows = 0;
  checked(ffgnrwll, rows.file, &tableRows);
  if (rows.first < 1 || rows.first - 1 > tableRows - rows.count) raise_cfitsio_status(BAD_ROW_NUM);
}

Results read_col_common(Reader* read, Rows const& rows) {
  qxArray* const flags = rows.create_array(qxINT8_CLASS);
  return {read(rows, flags), flags};
}

Results read_variable_length(Reader* read, Rows const& rows) {
  qxArray* const data = qxCreateCellMatrix(rows.count, 1);
  qxArray* const flags = qxCreateCellMatrix(rows.count, 1);
  for (long long i = 0; i < rows.count; ++i) {
    Rows row{rows.file, rows.colnum, rows.type, rows.first + i, 1};
    long heapOffset = 0;
    checked(ffgdes, row.file, row.colnum, row.first, &row.type.repeat, &heapOffset);
    Results const cells = read_col_common(read, row);
    qxSetCell(data, i, cells[0]);
    qxSetCell(flags, i, cells[1]);
  }
  return {data, flags};
}

}  // namespace

Results handle_fits_read_col(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const colnum = unpack_int(args[1]);
  long long const firstrow = unpack_int64(args[2]);
  long long const numrows = unpack_int64(args[3]);

  Rows const rows{file, colnum, equivalent_column_type(file, colnum), firstrow, numrows};
  require_whole_rows(file);
  bool const variableLength = rows.type.code < 0;
  if (variableLength && access_mode(file) == READWRITE) qxErrMsgId(Messages::vlenRead());
  Reader* const read = reader_for(rows.type.code);
  require_in_table(rows);
  return variableLength ? read_variable_length(read, rows) : read_col_common(read, rows);
}

}  // namespace fitsext
