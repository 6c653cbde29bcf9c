// A look at headers before the library reads them, and at headers before they are written.
//
// The library trusts what a header says: it divides by a compressed image's tile sizes and by its Rice block
// size, allocates and copies on the heap's place and size, and loops over rows, heap bytes and pixels that
// the header promises, all before it checks them or whether the file holds them. A hostile header crashes the
// process, hangs it, or fills the disk. So every header that the library is about to read for the first
// time is read here first, as the library reads it, and held against one table of the values that it
// depends on; and so is every header as a change would leave it, before the change is written.
//
// Headers are read as bytes, through the library's own input, whose place in the file is left where it was.
// A refusal is invalidHeader with the HDU, the key and its value, or invalidTileSize for a tile size.

#pragma once

#include <fitsio.h>

#include <string>
#include <string_view>

namespace fitsext {

// Looks at the headers of HDUs 1 to `last` that the library has not read yet.
void require_readable_hdus(fitsfile* file, long long last);

// The same for every HDU of the file.
void require_every_hdu_readable(fitsfile* file);

// Whether requiring every HDU readable would pass.
bool every_hdu_readable(fitsfile* file);

// Before an operation adds an HDU or makes the file longer: raises dataAfterLastHdu if bytes that are not
// blank follow the last HDU that the library can read, which it would take for free space and write over.
void require_room_to_grow(fitsfile* file);

// Before a file is opened by name: looks at the headers of HDUs 1 to `last` of `file`, the same file opened
// alone and read-only, which the library reads as it opens the name. For a file to be opened read-write,
// which the library rewrites as it leaves an HDU, and for the HDU that a filter or a section goes through
// (`throughLast`), the data must also lie in the file.
void require_readable_from_start(fitsfile* file, long long last, bool writable, bool throughLast);

// Whether the look at headers reads the key, a name as the library's key search takes it (in capitals,
// without a leading HIERARCH): a change of it has to be looked at before it is written.
bool read_by_scan(std::string_view key);

// What a change would make of the current header: the record `record` (a whole record as the library writes
// it) in place of the key that `key` finds, or added at the end when it finds none; or, with no record, the
// key removed. `key` is a name for the library's search, or the record's position from 1 when `position` is
// above 0.
struct HeaderChange {
  std::string key;
  int position = 0;
  bool remove = false;
  std::string record;
};

// Raises invalidHeader or invalidTileSize if the current header, changed so, would hold a value of the table,
// and libraryError if the library could read the header as it is now but not as the change would leave it.
void require_readable_change(fitsfile* file, HeaderChange const& change);

}  // namespace fitsext
