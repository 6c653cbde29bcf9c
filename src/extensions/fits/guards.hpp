// What keeps an operation from leaving a file in a state that no reader accepts.

#pragma once

#include "extensions/fits/header_scan.hpp"
#include "extensions/fits/library.hpp"

namespace fitsext {

// Raises illegalOperationReadOnlyFile for a file that is open for reading only.
void validate_readwrite_op(fitsfile* file);

// Raises invalidRowLength for an ASCII table whose rows are too short for its columns. The library refuses
// such a binary table, and such an ASCII table too, unless its NAXIS1 is 0: then it reads and writes every
// row at the place of the first.
void require_whole_rows(fitsfile* file);

// The same for rows of `length` bytes in the current table, which the library has read.
void require_row_length(fitsfile* file, long long length);

// Whether this is a new file whose primary array was never written.
bool invalid_primary_array(fitsfile* file);

// After a failed attempt to add an HDU, deletes what was made of it and raises the status.
void check_malformed_hdu(fitsfile* file, int hduBefore, int status);

// Calls a routine that adds an HDU to the file, and rolls a failure back.
template <class Routine, class... Parameters>
void add_hdu(Routine routine, fitsfile* file, Parameters... parameters) {
  int const hduBefore = current_hdu(file);
  check_malformed_hdu(file, hduBefore, status_of(routine, file, parameters...));
}

// Whether the current HDU is not the file's last.
bool hdus_follow(fitsfile* file);

// A file in memory, at the first of its two empty images.
class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(ScratchFile const&) = delete;
  ScratchFile& operator=(ScratchFile const&) = delete;

  fitsfile* get() const { return file_; }

 private:
  fitsfile* file_ = nullptr;
};

// Calls insert(file, withData, status) to put a table behind the current HDU. The library finds some faults
// in a table's description only after it has made room, and deleting the table then cuts into the HDUs that
// follow. So if there are any, the header is first tried out in a scratch file.
template <class Insert>
void insert_table(fitsfile* file, Insert insert) {
  require_room_to_grow(file);
  if (hdus_follow(file)) checked(insert, ScratchFile().get(), false);
  add_hdu(insert, file, true);
}

}  // namespace fitsext
