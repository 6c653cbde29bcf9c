// The open files. A handle is the address of a fitsfile, and is trusted only while it is in the registry.
//
// There is no lock: the host makes one call at a time.

#pragma once

#include <fitsio.h>

#include <set>

namespace fitsext {

extern std::set<fitsfile*> fits_file_registry;

// These two take the file out of the registry whatever happens, and answer the library's status.

// A new file that never got a primary array is no FITS file: it is deleted instead, with a warning.
int close_registered_file(fitsfile* file);
// Also closes the other handles that share the library's state of the file.
int delete_registered_file(fitsfile* file);

// The unload handler: closes the files that were left open.
void cfitsio_cleanup();

}  // namespace fitsext
