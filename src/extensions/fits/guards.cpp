#include "extensions/fits/guards.hpp"

#include <algorithm>
#include <span>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/header_scan.hpp"

namespace fitsext {
namespace {

// The library deletes nothing of an HDU whose header was never finished, and no reader gets past the blocks
// that stay in the file. So such a header first becomes that of an empty image, of at least its present
// length.
void finish_header(fitsfile* file) {
  constexpr int kOpenEnded = -1;
  int keys = 0;
  int room = 0;
  int status = 0;
  ffghsp(file, &keys, &room, &status);
  if (room != kOpenEnded) return;
  for (int key = keys; key > 0; --key) ffdrec(file, key, &status);
  ffphps(file, BYTE_IMG, 0, nullptr, &status);
  ffhdef(file, keys + 1, &status);  // It passes over a request for no room.
}

}  // namespace

void validate_readwrite_op(fitsfile* file) {
  if (access_mode(file) == READONLY) qxErrMsgId(Messages::illegalOperationReadOnlyFile());
}

void require_whole_rows(fitsfile* file) { require_row_length(file, file->Fptr->rowlength); }

void require_row_length(fitsfile* file, long long length) {
  FITSfile const& hdu = *file->Fptr;
  if (hdu.hdutype != ASCII_TBL) return;
  LONGLONG needed = 0;
  for (tcolumn const& column : std::span(hdu.tableptr, hdu.tfield))
    needed = std::max(needed, column.tbcol + column.twidth);
  if (length < needed) qxErrMsgId(Messages::invalidRowLength(length, needed, current_hdu(file)));
}

bool invalid_primary_array(fitsfile* file) {
  // A file with an HDU that the library cannot read has HDUs, and counting them would go through it.
  if (access_mode(file) != READWRITE || !every_hdu_readable(file)) return false;

  // A question that fails must not count as a yes, since the answer gets files deleted.
  constexpr int kUnknown = -1;
  constexpr int kMostKeys = 3;
  int hdus = kUnknown;
  int keys = kUnknown;
  int room = 0;
  status_of(ffthdu, file, &hdus);
  status_of(ffghsp, file, &keys, &room);
  return hdus == 0 && keys != kUnknown && keys <= kMostKeys && current_hdu(file) == 1;
}

void check_malformed_hdu(fitsfile* file, int hduBefore, int status) {
  if (status != 0 && current_hdu(file) != hduBefore) {
    finish_header(file);
    int typeAfter = 0;
    if (int const deletion = status_of(ffdhdu, file, &typeAfter)) handle_cfitsio_warning(deletion);
  }
  check_cfitsio_status(status);
}

bool hdus_follow(fitsfile* file) {
  require_every_hdu_readable(file);
  int count = 0;
  status_of(ffthdu, file, &count);
  return current_hdu(file) < count;
}

ScratchFile::ScratchFile() {
  checked(ffinit, &file_, "mem://");
  int status = 0;
  ffcrim(file_, BYTE_IMG, 0, nullptr, &status);
  ffcrim(file_, BYTE_IMG, 0, nullptr, &status);
  ffmahd(file_, 1, nullptr, &status);
}

ScratchFile::~ScratchFile() { status_of(ffdelt, file_); }

}  // namespace fitsext
