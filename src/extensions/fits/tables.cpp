// The structure of ASCII and binary tables.

#include <algorithm>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/header_scan.hpp"
#include "extensions/fits/names.hpp"
#include "extensions/fits/operations.hpp"

namespace fitsext {
namespace {

// What the library reports as the null value of a column that has none.
constexpr long long kNullUndefined = 1234554321;

// A cell-of-strings argument, as the library takes it.
class StringList {
 public:
  // The pointers lead into the strings beside them, so strings_ must be declared, and thus built,
  // before pointers_. Callers pass the number of columns as leastCount, because the library reads
  // that many entries and is not told the length of this list. With 3 names, 2 formats are
  // refused, while a fourth format is accepted and not read.
  explicit StringList(qxArray const* cell, int leastCount = 0)
      : strings_(unpack_cellstring(cell)), pointers_(strings_to_char_ptrs(strings_)) {
    require_in_bounds(size() >= leastCount);
  }
  // A copied list would hold pointers into the strings of the original.
  StringList(StringList const&) = delete;
  StringList& operator=(StringList const&) = delete;

  int size() const { return list_length(strings_.size()); }
  char** data() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

// Also serves as a check: ffgncl fails if the current HDU is not a table.
int column_count(fitsfile* file) {
  int count = 0;
  checked(ffgncl, file, &count);
  return count;
}

// What the headers of both kinds of table hold.
struct TableHeader {
  explicit TableHeader(int columns)
      : capacity(columns),
        names(columns, FLEN_CARD),
        formats(columns, FLEN_CARD),
        units(columns, FLEN_CARD) {}

  // The header may have been edited to claim more columns than the library has filled in.
  qxArray* pack_up(StringBuffers& strings) const {
    // With a capacity of 10, a header that claims 12 columns gives 10 strings, and a negative
    // count gives none.
    return pack_up_cellstring(std::span(strings.data(), std::clamp(fields, 0, capacity)));
  }

  // Handed to the library as the most columns it may fill in; `fields` comes back as the number
  // that the header states, which can be larger.
  int capacity;
  int fields = 0;
  long long rows = 0;
  StringBuffers names;
  StringBuffers formats;
  StringBuffers units;
  CardText extname{};
};

// The name alone does not tell a variable-length column from a fixed one: codes 41 and -41 both
// give TLONG.
Results describe_column(ColumnType (*typeOf)(fitsfile*, int), Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  ColumnType const type = typeOf(file, unpack_int(args[1]));
  return {qxCreateString(typecodeToString(type.code).c_str()), pack_up_count(type.repeat),
          pack_up_count(type.width)};
}

// The two routines share a signature but count differently: ffirow inserts behind firstrow, so
// that 0 puts the new rows first, while ffdrow deletes from firstrow on. With firstrow 3 and nrows
// 2, inserting makes new rows 4 and 5, and deleting removes rows 3 and 4.
Results change_rows(decltype(ffirow)* routine, Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  long long const firstrow = unpack_int64(args[1]);
  long long const nrows = unpack_int64(args[2]);
  if (routine == ffirow) require_room_to_grow(file);  // Added blocks move the HDUs that follow.
  checked(routine, file, firstrow, nrows);
  return {};
}

}  // namespace

// All arguments are converted before the table is added, so a bad one leaves no half-made table
// behind.
Results handle_fits_create_tbl(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  int const tbltype = unpack_int(args[1]);
  long long const naxis2 = unpack_int64(args[2]);
  StringList names(args[3]);
  StringList formats(args[4], names.size());
  StringList units(args[5], names.size());
  std::string const extname = unpack_string(args[6]);
  require_room_to_grow(file);  // A new table goes behind the last.
  add_hdu(ffcrtb, file, tbltype, naxis2, names.size(), names.data(), formats.data(), units.data(),
          extname.c_str());
  return {};
}

Results handle_fits_insert_atbl(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  long long const rowlen = unpack_int64(args[1]);
  long long const nrows = unpack_int64(args[2]);
  StringList names(args[3]);
  std::vector<long> positions = unpack_vector(args[4], names.size());
  StringList formats(args[5], names.size());
  StringList units(args[6], names.size());
  std::string const extname = unpack_string(args[7]);
  // The callback may be asked for a table without data: the columns are then the same, but there
  // are no rows. It writes to the file it is given, which need not be `file`, and reports a
  // failure of the library through status alone.
  insert_table(file, [&](fitsfile* target, bool withData, int* status) {
    ffitab(target, rowlen, withData ? nrows : 0, names.size(), names.data(), positions.data(), formats.data(),
           units.data(), extname.c_str(), status);
  });
  return {};
}

Results handle_fits_insert_btbl(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  long long const nrows = unpack_int64(args[1]);
  StringList names(args[2]);
  StringList formats(args[3], names.size());
  StringList units(args[4], names.size());
  std::string const extname = unpack_string(args[5]);
  int const pcount = unpack_int(args[6]);
  insert_table(file, [&](fitsfile* target, bool withData, int* status) {
    // PCOUNT counts the bytes behind the rows, where variable-length columns keep their values, so
    // it is left out together with the rows.
    ffibin(target, withData ? nrows : 0, names.size(), names.data(), formats.data(), units.data(),
           extname.c_str(), withData ? pcount : 0, status);
  });
  return {};
}

Results handle_fits_read_atblhdr(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  TableHeader header(column_count(file));
  long long rowlen = 0;
  std::vector<long long> positions(header.capacity);
  checked(ffghtbll, file, header.capacity, &rowlen, &header.rows, &header.fields, header.names.data(),
          positions.data(), header.formats.data(), header.units.data(), header.extname.data());
  return {pack_up_count(rowlen),
          pack_up_count(header.rows),
          header.pack_up(header.names),
          pack_up_row(positions),
          header.pack_up(header.formats),
          header.pack_up(header.units),
          qxCreateString(header.extname.data())};
}

Results handle_fits_read_btblhdr(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  TableHeader header(column_count(file));
  long long pcount = 0;
  checked(ffghbnll, file, header.capacity, &header.rows, &header.fields, header.names.data(),
          header.formats.data(), header.units.data(), header.extname.data(), &pcount);
  return {pack_up_count(header.rows),   header.pack_up(header.names),          header.pack_up(header.formats),
          header.pack_up(header.units), qxCreateString(header.extname.data()), pack_up_count(pcount)};
}

// An ASCII column marks nulls with a string, so no number has to stand for a missing null value,
// as it does for a binary column.
Results handle_fits_get_acolparms(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const colnum = unpack_int(args[1]);
  CardText name{}, unit{}, format{}, null{}, display{};
  long position = 0;
  double scale = 0, zero = 0;
  require_column_descriptions(file);
  checked(ffgacl, file, colnum, name.data(), &position, unit.data(), format.data(), &scale, &zero,
          null.data(), display.data());
  return {qxCreateString(name.data()),   pack_up_count(position),       qxCreateString(unit.data()),
          qxCreateString(format.data()), qxCreateDoubleScalar(scale),   qxCreateDoubleScalar(zero),
          qxCreateString(null.data()),   qxCreateString(display.data())};
}

Results handle_fits_get_bcolparms(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const colnum = unpack_int(args[1]);
  CardText name{}, unit{}, typeLetter{}, display{};
  long long repeat = 0, null = 0;
  double scale = 0, zero = 0;
  require_column_descriptions(file);
  checked(ffgbclll, file, colnum, name.data(), unit.data(), typeLetter.data(), &repeat, &scale, &zero, &null,
          display.data());
  // The null value goes out as a 64-bit integer, which keeps each digit of a large one; a column
  // without one gives an empty double array.
  qxArray* const nullValue = null == kNullUndefined ? pack_up_empty(qxDOUBLE_CLASS) : pack_up_int64(null);
  return {qxCreateString(name.data()),
          qxCreateString(unit.data()),
          qxCreateString(typeLetter.data()),
          pack_up_count(repeat),
          qxCreateDoubleScalar(scale),
          qxCreateDoubleScalar(zero),
          nullValue,
          qxCreateString(display.data())};
}

Results handle_fits_get_col_name(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const casesen = unpack_int(args[1]);
  std::string pattern = unpack_string(args[2]);

  require_column_descriptions(file);
  std::vector<long long> numbers;
  std::vector<std::string> names;
  // Each call finds one match and starts behind the one before. As the first call, too, is told to
  // go on, even a single match comes back as COL_NOT_UNIQUE, and COL_NOT_FOUND ends the list.
  // Columns A1, B and A2 with the pattern A* give 1, then 3, then the end. No match is no error:
  // both outputs are then empty.
  while (true) {
    CardText name{};
    int number = 0;
    int status = COL_NOT_UNIQUE;  // asks the library to go on from its last match
    ffgcnn(file, casesen, pattern.data(), name.data(), &number, &status);
    if (status == COL_NOT_FOUND) break;
    if (status == COL_NOT_UNIQUE) {
      numbers.push_back(number);
      names.emplace_back(name.data());
    } else {
      check_cfitsio_status(status);
    }
  }
  // The pointers are taken only now, since a growing vector moves its strings.
  return {pack_up_row(numbers), pack_up_cellstring(strings_to_char_ptrs(names))};
}

Results handle_fits_get_coltype(Arguments args) { return describe_column(stored_column_type, args); }

Results handle_fits_get_eqcoltype(Arguments args) { return describe_column(equivalent_column_type, args); }

Results handle_fits_get_num_cols(Arguments args) {
  return {pack_up_count(column_count(unpack_fitsfile_pointer(args[0])))};
}

Results handle_fits_get_num_rows(Arguments args) {
  long long rows = 0;
  checked(ffgnrwll, unpack_fitsfile_pointer(args[0]), &rows);
  return {pack_up_count(rows)};
}

Results handle_fits_insert_col(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  int const colnum = unpack_int(args[1]);
  std::string name = unpack_string(args[2]);
  std::string format = unpack_string(args[3]);
  require_room_to_grow(file);  // Wider rows may need blocks, which move the HDUs that follow.
  require_column_descriptions(file);
  // A colnum behind the last column appends the new one.
  checked(fficol, file, colnum, name.data(), format.data());
  return {};
}

Results handle_fits_delete_col(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  // Narrower rows need no new blocks, so unlike insertion this asks for no room.
  require_column_descriptions(file);
  checked(ffdcol, file, unpack_int(args[1]));
  return {};
}

Results handle_fits_insert_rows(Arguments args) { return change_rows(ffirow, args); }

Results handle_fits_delete_rows(Arguments args) { return change_rows(ffdrow, args); }

// The scaling is kept in memory and the header's keys stay as they are, so a file opened read-only
// will do. A stored 5 read with scale 2 and zero 10 gives 20.
Results handle_fits_set_tscale(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const colnum = unpack_int(args[1]);
  double const scale = unpack_double(args[2]);
  double const zero = unpack_double(args[3]);
  // fftscl stores the scaling without a look at the column number, nor at whether the columns were laid out:
  // a table whose header the library could not read again, say for want of memory, has none.
  int const columns = column_count(file);
  // Columns count from 1. The count is taken before the look at tableptr, because ffgncl first
  // brings the library to this handle's HDU, whose columns tableptr then describes.
  if (colnum < 1 || colnum > columns || !file->Fptr->tableptr) raise_cfitsio_status(BAD_COL_NUM);
  checked(fftscl, file, colnum, scale, zero);
  return {};
}

}  // namespace fitsext
