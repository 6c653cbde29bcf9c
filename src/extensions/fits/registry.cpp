/*
 * Keeps the set of open handles. Closing turns to deletion for a file whose primary array is
 * invalid, deletion first closes the other handles on the file's shared state, and unloading
 * closes whatever is left.
 */
#include "extensions/fits/registry.hpp"

#include <string>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/library.hpp"

namespace fitsext {

std::set<fitsfile*> fits_file_registry;

int close_registered_file(fitsfile* file) {
  if (invalid_primary_array(file)) {
    std::array<char, FLEN_FILENAME> name{};
    // The name is asked for first, as deletion frees the handle.
    status_of(ffflnm, file, name.data());
    qxWarningMsgId(Messages::deletingFile(std::string(name.data())));
    delete_registered_file(file);
    return 0;
  }
  fits_file_registry.erase(file);
  return status_of(ffclos, file);
}

int delete_registered_file(fitsfile* file) {
  fits_file_registry.erase(file);
  // Read-write handles of one file share a structure, which ffdelt frees however many still use it.
  for (fitsfile* const other : std::set(fits_file_registry)) {
    // The loop walks a copy, as erasing from the set itself would invalidate its iterator.
    if (other->Fptr != file->Fptr) continue;
    fits_file_registry.erase(other);
    status_of(ffclos, other);
  }
  return status_of(ffdelt, file);
}

void cfitsio_cleanup() {
  if (fits_file_registry.empty()) return;
  qxWarningMsgId(Messages::closingFileHandle());

  int firstFailure = 0;
  // Closing one handle may erase several, so each pass takes the first one left.
  while (!fits_file_registry.empty()) {
    int const status = close_registered_file(*fits_file_registry.begin());
    if (firstFailure == 0) firstFailure = status;
  }
  if (firstFailure != 0) handle_cfitsio_warning(firstFailure);
}

}  // namespace fitsext
