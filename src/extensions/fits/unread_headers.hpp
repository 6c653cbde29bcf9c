// A look at the headers that the library has not read yet, before it reads them.
//
// The library divides by a compressed image's tile sizes while it reads the header, before it checks them:
// a size of 0 crashes the process, and a negative one ends its count of HDUs there without an error. So an
// operation that may make it read headers further on has them looked at here first. They are read as bytes,
// through the library's own input, whose place in the file is left where it was.
//
// Headers that the library has read are taken as it found them; only the headers ahead are looked at.

#pragma once

#include <fitsio.h>

#include <string>

namespace fitsext {

// Raises invalidTileSize for the first of HDUs 1 to `last` whose header the library has not read and could
// not read without crashing or failing silently.
void require_readable_hdus(fitsfile* file, long long last);

// The same for every HDU of the file.
void require_every_hdu_readable(fitsfile* file);

// Raises invalidTileSize if the current HDU would become such a compressed image once its key `key` had the
// value `value`, as the text of a record, and invalidRowLength if it would become an ASCII table whose rows
// are too short for its columns. The library reads the header again as it leaves the HDU. A long value that
// is no number, of a key that it reads as an integer, is libraryError BAD_C2I: the library would overrun a
// buffer as it worded its complaint.
void require_readable_update(fitsfile* file, std::string const& key, std::string const& value);

// Whether requiring every HDU readable would pass.
bool every_hdu_readable(fitsfile* file);

}  // namespace fitsext
