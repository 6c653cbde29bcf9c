// Calling CFITSIO.
//
// Its routines end in a status argument, and do nothing if that is not 0 on entry. The wrappers here give
// each call a fresh one.

#pragma once

#include <fitsio.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace fitsext {

// Raises libraryError with the status and the library's text for it.
[[noreturn]] void raise_cfitsio_status(int status);

// The same, with the library's text after what the call was about.
[[noreturn]] void raise_cfitsio_status(int status, std::string const& about);

// The same, unless the status is 0.
void check_cfitsio_status(int status);

// Raises libraryWarning, which is an error in spite of its name: the failure of a clean-up step.
[[noreturn]] void handle_cfitsio_warning(int status);

template <class Routine, class... Parameters>
int status_of(Routine routine, Parameters... parameters) {
  int status = 0;
  routine(parameters..., &status);
  return status;
}

template <class Routine, class... Parameters>
void checked(Routine routine, Parameters... parameters) {
  check_cfitsio_status(status_of(routine, parameters...));
}

// Room for a header record, and so for any value, comment or unit that comes from one.
using CardText = std::array<char, FLEN_CARD>;

// Cleared buffers for the library to store `count` strings of up to `length` characters in.
class StringBuffers {
 public:
  StringBuffers(std::size_t count, std::size_t length);
  StringBuffers(StringBuffers const&) = delete;
  StringBuffers& operator=(StringBuffers const&) = delete;

  char** data() { return strings_.data(); }

 private:
  std::vector<char> characters_;
  std::vector<char*> strings_;
};

// Questions whose only failure would be a null file.
int access_mode(fitsfile* file);
int current_hdu(fitsfile* file);

// Handles of one file share the library's description of it, which is of the HDU where the last one used
// was. This makes it that of the handle's own.
void make_current(fitsfile* file);

// The library marks a buffer as holding the file's last block when the block is cut short and reading it
// fails, and reads what the buffer held instead of the file the next time: a header that is not the file's
// own, which it then finishes by writing END into the file. Such a buffer, which nothing was written to, is
// dropped, so that the library tries the file again, and fails again.
void forget_failed_reads(fitsfile* file);

// Raises libraryError BAD_COL_NUM if the library counts columns in the current HDU but holds no description
// of them, as a header that it failed to read again leaves it: it would read through the missing one.
void require_column_descriptions(fitsfile* file);

// A column of the current table. The type code of a variable-length column is negative.
struct ColumnType {
  int code = 0;
  long repeat = 0;
  long width = 0;
};

// The type that the file stores, and the one that holds the values after scaling.
ColumnType stored_column_type(fitsfile* file, int colnum);
ColumnType equivalent_column_type(fitsfile* file, int colnum);

}  // namespace fitsext
