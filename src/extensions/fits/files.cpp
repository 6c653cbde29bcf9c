// Opening and closing files, and moving among their header-data units.

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string_view>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/header_scan.hpp"
#include "extensions/fits/library.hpp"
#include "extensions/fits/names.hpp"
#include "extensions/fits/operations.hpp"
#include "extensions/fits/registry.hpp"

namespace fitsext {
namespace {

Results issue_handle(fitsfile* file) {
  fits_file_registry.insert(file);
  return {pack_up_handle(file)};
}

// The last HDU whose header the library reads as it opens the name: the one that a number selects, or any.
long long last_hdu_read(std::array<char, FLEN_FILENAME>& extension, bool filters) {
  constexpr long long kAny = std::numeric_limits<long long>::max();
  CardText name{}, column{};
  std::array<char, FLEN_FILENAME> rows{};
  int number = 0, version = 0, type = 0, status = 0;
  ffexts(extension.data(), &number, name.data(), &version, &type, column.data(), rows.data(), &status);
  return filters || status != 0 || name[0] != '\0' || column[0] != '\0' || rows[0] != '\0' ? kAny
                                                                                           : number + 1;
}

// The kinds of name that the library resolves to a file on disk, plain or compressed.
bool names_file_on_disk(std::string_view type) {
  return type == "file://" || type == "compress://" || type == "compressmem://";
}

// While it opens a name, the library reads the headers up to the HDU that the name selects, or all of them
// for a filter, and rewrites the one it opens if it opens it for writing. So a file on disk that a name
// selects in is first opened alone and read-only, which reads no more than its first header, and looked at.
// Answers whether the first header is still to be looked at once the file is open for writing.
bool require_readable_before_opening(std::string const& given, int mode) {
  // The library drops leading blanks, and refuses a name that is still too long.
  std::string url = given.substr(std::min(given.find_first_not_of(' '), given.size()));
  if (url.size() >= FLEN_FILENAME) return false;
  // Left as they are: the parser ends each part before anything else.
  std::array<std::array<char, FLEN_FILENAME>, 9> parts;
  auto& [type, path, output, extension, rows, binning, columns, pixels, compression] = parts;
  int status = 0;
  ffifile2(url.data(), type.data(), path.data(), output.data(), extension.data(), rows.data(), binning.data(),
           columns.data(), pixels.data(), compression.data(), &status);
  auto const given_part = [](auto const& part) { return part[0] != '\0'; };
  bool const filters = std::any_of(&rows, parts.end(), given_part);
  bool const selects = filters || given_part(extension);
  if (status != 0 || !names_file_on_disk(type.data())) return false;
  if (!selects) return mode == READWRITE;

  fitsfile* alone = nullptr;
  status = status_of(ffopentest, CFITSIO_SONAME, &alone, path.data(), READONLY);
  std::unique_ptr<fitsfile, void (*)(fitsfile*)> const owner(alone,
                                                             [](fitsfile* file) { status_of(ffclos, file); });
  if (status == 0)
    require_readable_from_start(alone, last_hdu_read(extension, filters), mode == READWRITE, filters);
  return false;
}

// The library has read the first header of the file that it opened for writing, which it rewrites as it
// closes the file. One that it cannot take is refused, and the file closed as if it were read-only, so that
// nothing is written.
void require_writable_as_opened(fitsfile* file) {
  try {
    require_readable_from_start(file, 1, true, false);
  } catch (...) {
    file->Fptr->writemode = READONLY;
    status_of(ffclos, file);
    throw;
  }
}

// Calls a routine whose last result is the type of the HDU that is current afterwards.
template <class Routine, class... Parameters>
Results hdu_type_after(Routine routine, Parameters... parameters) {
  int type = 0;
  checked(routine, parameters..., &type);
  return {pack_up_hdu_type(type)};
}

// The library copies an image's header from its records, and takes the BITPIX to NAXISn records for the
// first 2 + NAXIS of them, however many the header holds: an image whose header is not finished, as a
// failed insert_img leaves it, has fewer.
void require_axis_records(fitsfile* file) {
  if (file->HDUposition != file->Fptr->curhdu) make_current(file);
  long axes = 0;
  int keys = 0;
  int room = 0;
  if (file->Fptr->hdutype != IMAGE_HDU || status_of(ffgkyj, file, "NAXIS", &axes, nullptr) != 0 ||
      status_of(ffghsp, file, &keys, &room) != 0 || axes < 0 || axes <= keys - 3)
    return;
  qxErrMsgId(Messages::invalidHeader(current_hdu(file), "NAXIS", std::to_string(axes),
                                     "the header holds " + std::to_string(keys) + " records"));
}

}  // namespace

Results handle_fits_open_file(Arguments args) {
  std::string const name = unpack_string(args[0]);
  int const iomode = unpack_int(args[1]);
  bool const firstHeaderToCheck = require_readable_before_opening(name, iomode);
  fitsfile* file = nullptr;
  checked(ffopentest, CFITSIO_SONAME, &file, name.c_str(), iomode);
  if (firstHeaderToCheck) require_writable_as_opened(file);
  return issue_handle(file);
}

Results handle_fits_create_file(Arguments args) {
  std::string const name = unpack_string(args[0]);
  fitsfile* file = nullptr;
  checked(ffinit, &file, name.c_str());
  return issue_handle(file);
}

Results handle_fits_close_file(Arguments args) {
  check_cfitsio_status(close_registered_file(unpack_fitsfile_pointer(args[0])));
  return {};
}

Results handle_fits_delete_file(Arguments args) {
  check_cfitsio_status(delete_registered_file(unpack_fitsfile_pointer(args[0])));
  return {};
}

Results handle_fits_file_mode(Arguments args) {
  int mode = 0;
  checked(ffflmd, unpack_fitsfile_pointer(args[0]), &mode);
  if (mode != READONLY && mode != READWRITE) qxErrMsgId(Messages::unhandledFileMode(mode));
  return {qxCreateString(mode == READONLY ? "READONLY" : "READWRITE")};
}

Results handle_fits_file_name(Arguments args) {
  std::array<char, FLEN_FILENAME> name{};
  checked(ffflnm, unpack_fitsfile_pointer(args[0]), name.data());
  return {qxCreateString(name.data())};
}

Results handle_fits_copy_hdu(Arguments args) {
  fitsfile* const source = unpack_fitsfile_pointer(args[0]);
  fitsfile* const destination = unpack_writable_file(args[1]);
  require_axis_records(source);
  require_room_to_grow(destination);  // The copy goes behind the last.
  constexpr int kExtraRecords = 0;
  checked(ffcopy, source, destination, kExtraRecords);
  return {};
}

Results handle_fits_delete_hdu(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  require_readable_hdus(file, current_hdu(file) + 1);  // which becomes the current one
  return hdu_type_after(ffdhdu, file);
}

Results handle_fits_get_hdu_num(Arguments args) {
  return {pack_up_count(current_hdu(unpack_fitsfile_pointer(args[0])))};
}

Results handle_fits_get_hdu_type(Arguments args) {
  return hdu_type_after(ffghdt, unpack_fitsfile_pointer(args[0]));
}

Results handle_fits_get_num_hdus(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  require_every_hdu_readable(file);
  int count = 0;
  checked(ffthdu, file, &count);
  return {pack_up_count(count)};
}

Results handle_fits_movabs_hdu(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const hdu_num = unpack_int(args[1]);
  require_readable_hdus(file, hdu_num);
  return hdu_type_after(ffmahd, file, hdu_num);
}

Results handle_fits_movnam_hdu(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const hdutype = unpack_int(args[1]);
  std::string extname = unpack_string(args[2]);
  int const extver = unpack_int(args[3]);
  require_every_hdu_readable(file);
  checked(ffmnhd, file, hdutype, extname.data(), extver);
  return {};
}

Results handle_fits_movrel_hdu(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const nmove = unpack_int(args[1]);
  require_readable_hdus(file, current_hdu(file) + static_cast<long long>(nmove));
  return hdu_type_after(ffmrhd, file, nmove);
}

}  // namespace fitsext
