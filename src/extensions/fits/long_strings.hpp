// Text keys, written on one record, or on a first record and CONTINUE records, each of whose texts but the
// last ends in '&'.
//
// CFITSIO lays a long text out over records with arithmetic that fails for some texts. After a long comment
// it may shorten a record to one character or none, and then write records without end, or step back and
// write part of the text twice; it pads a short first record with blanks that become part of the text; on
// replacing a key it counts the apostrophes of the whole text, so that with more than 66 of them it copies
// past its buffers; and for a name of more than 8 characters, which it writes after "HIERARCH ", it leaves
// too little room on the first record and cuts the text. CFITSIO still writes every text that it lays out
// soundly, record for record as before. The others are laid out here as CFITSIO lays out a new key, without
// those faults, so that they read back as they were written.

#pragma once

#include <fitsio.h>

#include <string_view>

namespace fitsext {

// Whether the text fits between the quotes of one record of the key, with its apostrophes doubled.
bool fits_one_record(char const* name, std::string_view text);

// Replaces the first key that the name finds, in its place, or appends one. A null comment keeps the key's
// comment. Refuses a text of which some 68 characters hold so many apostrophes that a record has no room for
// the rest: more than 65 with a name of up to 8 characters, one fewer for each further character, and 9 fewer
// again where "HIERARCH " is added. Nothing is written if a record cannot be made.
void update_long_string(fitsfile* file, char const* name, std::string_view text, char const* comment);

}  // namespace fitsext
