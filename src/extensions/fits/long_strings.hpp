// Text keys too long for one record: a first record and CONTINUE records, each of whose texts but the last
// ends in '&'.
//
// CFITSIO lays such a text out over records with arithmetic that fails for some texts with many apostrophes.
// After a long comment it may shorten a record to one character or none, and then write records without end,
// or step back and write part of the text twice; it pads a short first record with blanks that become part of
// the text; and as it replaces a key it counts the apostrophes of the whole text, so that with more than 66
// of them it copies past its buffers. CFITSIO still writes every text that it lays out soundly, record for
// record as before. The others are laid out here as CFITSIO lays out a new key, without those faults, so that
// they read back as they were written.

#pragma once

#include <fitsio.h>

#include <string_view>

namespace fitsext {

// Replaces the first key that the name finds, in its place, or appends one. A null comment keeps the key's
// comment. No 68 characters of the text may hold so many apostrophes that a record has no room for the rest:
// 65 with a name of up to 8 characters, and one fewer for each further character. Nothing is written if a
// record cannot be made.
void update_long_string(fitsfile* file, char const* name, std::string_view text, char const* comment);

}  // namespace fitsext
