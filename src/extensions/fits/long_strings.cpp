#include "extensions/fits/long_strings.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/library.hpp"

namespace fitsext {
namespace {

// The characters between the quotes of a record, each apostrophe counted twice.
constexpr long kRecordText = 68;
// The comment characters that CFITSIO makes room for on the last record, and the text it then moves on.
constexpr long kKeptComment = 47;
constexpr long kMovedText = 15;

long apostrophes(std::string_view text, long from, long length = kRecordText) {
  std::string_view const part = text.substr(std::min<std::size_t>(from, text.size()), length);
  return static_cast<long>(std::count(part.begin(), part.end(), '\''));
}

// A record's share of the text: `length` characters from `start`, of which the last gives way to '&' if the
// text goes on.
struct Piece {
  long start;
  long length;
  bool continued;
  bool commented;
};

// CFITSIO writes a name of up to 8 characters that FITS allows as such with '=' in column 9, and any other
// after "HIERARCH ", unless it starts so, followed by "= ".
struct Name {
  explicit Name(char const* name) : given(name) {
    std::string_view const trimmed = given.substr(std::min(given.find_first_not_of(' '), given.size()));
    int status = -1;  // keeps the check from leaving messages
    standard = trimmed.size() <= 8 && fftkey(std::string(trimmed).c_str(), &status) <= 0;
    length = static_cast<long>(trimmed.size());
    bool const hierarch = trimmed.starts_with("HIERARCH ") || trimmed.starts_with("hierarch ");
    before_equals = standard ? 8 : hierarch ? length : length + 9;
  }

  // The characters between the quotes of the first record.
  long first_text() const { return std::min(kRecordText, 80 - before_equals - 4); }

  // The characters of the text that fit on a continued first record, where the text's first 68 hold `quotes`.
  long first_room(long quotes) const { return (standard ? kRecordText : first_text() - 1) - quotes; }
  // What CFITSIO gives them, which for a name that it writes after "HIERARCH " is more than fits.
  long library_first_room(long quotes) const {
    return standard ? kRecordText - quotes : 80 - quotes - length - 5;
  }

  std::string_view given;
  bool standard;
  long length;
  long before_equals;
};

// The characters between the quotes of a record, with the apostrophes of the text doubled and '&' in place of
// the last character if the text goes on.
long record_text(std::string_view text, Piece const& piece) {
  long const kept = piece.continued ? piece.length - 1 : piece.length;
  return kept + apostrophes(text, piece.start, kept) + (piece.continued ? 1 : 0);
}

// Whether CFITSIO, replacing a key, lays the text out soundly. It counts the apostrophes of the whole text
// and gives each record the room that leaves, padding any with blanks to 8 characters.
bool replaces_soundly(std::string_view text, Name const& name) {
  long const quotes = apostrophes(text, 0, static_cast<long>(text.size()));
  long room = name.library_first_room(quotes);
  for (long next = 0, remain = static_cast<long>(text.size()); remain > 0; room = kRecordText - quotes) {
    if (room > kRecordText + 2) return true;  // refused, with nothing written
    bool const continued = remain > room;
    if (room < 1 || (continued && room < 2)) return false;
    Piece const piece{next, std::min(room, remain), continued, true};
    if (continued && piece.length + apostrophes(text, next, piece.length) < 8) return false;
    if (next == 0 && record_text(text, piece) > name.first_text()) return false;
    long const written = continued ? piece.length - 1 : piece.length;
    remain -= written;
    next += written;
  }
  return true;
}

// How CFITSIO lays out a new key, record by record: each takes what fits of the next 68 characters, and if
// the rest and a long comment would not both fit on the last record, a record stops 15 characters short of
// the end and leaves out the comment. Where that would leave a record no text, or a padded first record would
// take blanks into the text, CFITSIO's layout is unsound; a `repaired` one keeps the text together there
// instead, and lets the comment be cut short.
struct Layout {
  std::vector<Piece> pieces;
  bool sound = true;
};

Layout lay_out_new_key(std::string_view text, Name const& name, long commentLength, bool repaired) {
  Layout layout;
  long remain = std::max<long>(static_cast<long>(text.size()), 1);
  long quotes = apostrophes(text, 0);
  long room = repaired ? name.first_room(quotes) : name.library_first_room(quotes);
  bool commented = true;
  for (long next = 0; remain > 0;) {
    bool const continued = remain > room;
    if (room < 1 || (continued && room < 2)) return {layout.pieces, false};
    long const length = std::min(room, remain);
    bool const padded = layout.pieces.empty() && length + apostrophes(text, next, length) < 8;
    if (continued && padded && !repaired) return {layout.pieces, false};
    layout.pieces.push_back({next, length, continued, commented});
    if (next == 0 && record_text(text, layout.pieces.back()) > name.first_text())
      return {layout.pieces, false};
    long const written = continued ? length - 1 : length;
    remain -= written;
    next += written;
    commented = true;
    if (remain > 0) {
      quotes = apostrophes(text, next);
      room = kRecordText - quotes;
    }
    bool const crowded = remain > 0 && commentLength > 0 && remain + quotes < kRecordText + 1 &&
                         remain + quotes + std::min(commentLength, kKeptComment) > 65 && room > 18;
    if (!crowded) continue;
    if (remain - kMovedText < 2) {
      if (!repaired) layout.sound = false;
      continue;
    }
    room = remain - kMovedText;
    commented = false;
  }
  return layout;
}

std::string quoted(std::string_view text, bool continued) {
  std::string value = "'";
  for (char const c : continued ? text.substr(0, text.size() - 1) : text) {
    value += c;
    if (c == '\'') value += c;
  }
  return value + (continued ? "&'" : "'");
}

std::vector<std::string> records(std::string_view text, Name const& name, char const* comment,
                                 std::vector<Piece> const& pieces) {
  std::vector<std::string> made;
  for (Piece const& piece : pieces) {
    std::string value = quoted(text.substr(piece.start, piece.length), piece.continued);
    CardText card{};
    bool const first = made.empty();
    checked(ffmkky, first ? std::string(name.given).c_str() : "CONTINUE", value.data(),
            piece.commented ? comment : nullptr, card.data());
    if (!first) card[8] = card[9] = ' ';
    checked(fftrec, card.data());
    made.emplace_back(card.data());
  }
  return made;
}

// The comment of the key that the name finds, as CFITSIO keeps it on replacing the key, and the library's
// place in the header back where it was, so that the deletion that follows finds the same key.
std::string kept_comment(fitsfile* file, char const* name) {
  int keys = 0;
  int place = 0;
  checked(ffghps, file, &keys, &place);
  char* value = nullptr;
  CardText comment{};
  int const status = status_of(ffgkls, file, name, &value, comment.data());
  std::free(value);
  check_cfitsio_status(status);
  CardText card{};
  checked(ffgrec, file, place - 1, card.data());
  return comment.data();
}

// A text whose apostrophes, doubled, leave a record no room for another character cannot be continued.
[[noreturn]] void refuse_crowded_text(fitsfile* file, char const* name, std::string_view text) {
  constexpr std::size_t kShown = 20;
  std::string const shown = "'" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...'" : "'");
  qxErrMsgId(Messages::invalidHeader(current_hdu(file), name, shown,
                                     "a long text cannot hold so many apostrophes in a row"));
}

bool exists(fitsfile* file, char const* name) {
  make_current(file);
  LONGLONG const place = file->Fptr->nextkey;
  CardText card{};
  bool const found = status_of(ffgcrd, file, name, card.data()) == 0;
  file->Fptr->nextkey = place;
  return found;
}

// Whether every record has room for at least one character of the text beside the apostrophes ahead.
bool continuable(std::string_view text, Name const& name) {
  long const mostQuotes = name.first_room(0) - 2;
  for (long start = 0; start < static_cast<long>(text.size()); ++start) {
    if (apostrophes(text, start) > std::min(mostQuotes, kRecordText - 3)) return false;
  }
  return true;
}

}  // namespace

bool fits_one_record(char const* name, std::string_view text) {
  long const length = static_cast<long>(text.size());
  return length + apostrophes(text, 0, length) <= Name(name).first_text();
}

void update_long_string(fitsfile* file, char const* name, std::string_view text, char const* comment) {
  Name const key(name);
  if (!continuable(text, key)) refuse_crowded_text(file, name, text);
  long const commentLength = comment ? static_cast<long>(std::strlen(comment)) : 0;
  bool const replacing = exists(file, name);
  bool const sound =
      replacing ? replaces_soundly(text, key) : lay_out_new_key(text, key, commentLength, false).sound;
  std::string const value(text);
  if (sound) return checked(ffukls, file, name, value.c_str(), comment);

  std::string kept;
  if (replacing && !comment) {
    kept = kept_comment(file, name);
    comment = kept.c_str();
  }
  long const length = comment ? static_cast<long>(std::strlen(comment)) : 0;
  std::vector<std::string> const made =
      records(text, key, comment, lay_out_new_key(text, key, length, true).pieces);
  if (!replacing) {
    for (std::string const& record : made) checked(ffprec, file, record.c_str());
    return;
  }
  checked(ffdkey, file, name);
  int keys = 0;
  int place = 0;
  checked(ffghps, file, &keys, &place);
  for (std::string const& record : made) checked(ffirec, file, place++, record.c_str());
}

}  // namespace fitsext
