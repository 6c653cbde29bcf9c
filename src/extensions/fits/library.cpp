#include "extensions/fits/library.hpp"

// The library's own declarations, for its mark of an HDU that is not laid out yet; they lack C linkage.
extern "C" {
#include <fitsio2.h>
}

#include <string>

#include "extensions/fits/errors.hpp"

namespace fitsext {
namespace {

std::string status_text(int status) {
  std::array<char, FLEN_ERRMSG> text{};
  ffgerr(status, text.data());
  return text.data();
}

}  // namespace

void raise_cfitsio_status(int status) { qxErrMsgId(Messages::libraryError(status, status_text(status))); }

void raise_cfitsio_status(int status, std::string const& about) {
  qxErrMsgId(Messages::libraryError(status, about + ": " + status_text(status)));
}

void check_cfitsio_status(int status) {
  if (status != 0) raise_cfitsio_status(status);
}

void handle_cfitsio_warning(int status) { qxErrMsgId(Messages::libraryWarning(status, status_text(status))); }

StringBuffers::StringBuffers(std::size_t count, std::size_t length) {
  require_in_bounds(count == 0 || length < characters_.max_size() / count);
  characters_.resize(count * (length + 1));
  strings_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) strings_.push_back(&characters_[i * (length + 1)]);
}

int access_mode(fitsfile* file) {
  int mode = READONLY;
  status_of(ffflmd, file, &mode);
  return mode;
}

int current_hdu(fitsfile* file) {
  int number = 0;
  ffghdn(file, &number);
  return number;
}

void make_current(fitsfile* file) {
  int type = 0;
  status_of(ffmahd, file, current_hdu(file), &type);
}

void forget_failed_reads(fitsfile* file) {
  FITSfile& shared = *file->Fptr;
  if (shared.filesize % IOBUFLEN == 0) return;
  LONGLONG const cut = shared.filesize / IOBUFLEN;  // the record that the file ends inside
  for (int buffer = 0; buffer < NIOBUF; ++buffer) {
    if (shared.bufrecnum[buffer] == cut && !shared.dirty[buffer]) shared.bufrecnum[buffer] = -1;
  }
}

void require_column_descriptions(fitsfile* file) {
  if (file->HDUposition != file->Fptr->curhdu) make_current(file);
  // An HDU that is being written is laid out by the library as it is first used.
  FITSfile const& hdu = *file->Fptr;
  if (hdu.datastart != DATA_UNDEFINED && hdu.tfield > 0 && !hdu.tableptr) raise_cfitsio_status(BAD_COL_NUM);
}

ColumnType stored_column_type(fitsfile* file, int colnum) {
  require_column_descriptions(file);
  ColumnType type;
  checked(ffgtcl, file, colnum, &type.code, &type.repeat, &type.width);
  return type;
}

ColumnType equivalent_column_type(fitsfile* file, int colnum) {
  require_column_descriptions(file);
  ColumnType type;
  checked(ffeqty, file, colnum, &type.code, &type.repeat, &type.width);
  return type;
}

}  // namespace fitsext
