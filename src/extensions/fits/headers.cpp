// The keys and records of the current header.

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/header_scan.hpp"
#include "extensions/fits/long_strings.hpp"
#include "extensions/fits/operations.hpp"
#include "platform/arrays/matrix.hpp"

namespace fitsext {
namespace {

constexpr LONGLONG kRecordLength = 80;

// A file that records may be added to: the mandatory keys have to come first.
fitsfile* unpack_file_with_header(qxArray const* handle) {
  fitsfile* const file = unpack_writable_file(handle);
  if (invalid_primary_array(file)) qxErrMsgId(Messages::invalidPrimaryArray());
  return file;
}

// Calls one of the routines that read a named key's value and comment, and answers the comment.
template <class Routine, class Value>
CardText read_key(Routine routine, Arguments args, Value* value) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  CardText comment{};
  checked(routine, file, unpack_string(args[1]).c_str(), value, comment.data());
  return comment;
}

// The same for the routines that give a single text.
Results read_key_text(decltype(ffgcrd)* routine, Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  CardText text{};
  checked(routine, file, unpack_string(args[1]).c_str(), text.data());
  return {qxCreateString(text.data())};
}

// Records added to a full header make the library insert a block, which moves every HDU behind it: so, as
// before any other growth, the file must end where the last HDU that the library can read ends. `records`
// bounds what the write adds; the common case, a header with room to spare, costs no look further.
void require_room_for_records(fitsfile* file, std::size_t records) {
  make_current(file);
  FITSfile const& shared = *file->Fptr;
  LONGLONG const spare = shared.datastart - shared.headend - kRecordLength;  // END keeps its record
  if (spare < static_cast<LONGLONG>(records) * kRecordLength) require_room_to_grow(file);
}

// A comment or history text goes on records of 72 characters.
Results write_commentary(decltype(ffpcom)* routine, Arguments args) {
  fitsfile* const file = unpack_file_with_header(args[0]);
  std::string const text = unpack_string(args[1]);
  require_room_for_records(file, text.size() / 72 + 1);
  checked(routine, file, text.c_str());
  return {};
}

// A number written out, unquoted, as the library converts it, and whether it lies below the normal doubles:
// strtod then reports a range error and answers the nearest double, subnormal or zero.
struct Number {
  double value;
  bool underflow;
};

std::optional<Number> number_of(std::string_view text) {
  std::string digits(text);
  if (std::size_t const exponent = digits.find('D'); exponent != std::string::npos) digits[exponent] = 'E';
  char* end = nullptr;
  errno = 0;
  double const value = std::strtod(digits.c_str(), &end);
  bool const outOfRange = errno == ERANGE;
  errno = 0;
  if (end == digits.c_str() || (*end != '\0' && *end != ' ') || !std::isfinite(value)) return std::nullopt;
  if (outOfRange && !(std::abs(value) < std::numeric_limits<double>::min())) return std::nullopt;
  return Number{value, outOfRange};
}

// The numbers of a real key's text, or of the two parts of a complex one, if at least one of them underflows
// and all are numbers.
bool read_underflowing(std::string_view text, std::span<double> values) {
  std::vector<std::string_view> parts = {text};
  if (values.size() == 2) {
    std::size_t const comma = text.find(',');
    if (!text.starts_with('(') || comma == std::string_view::npos) return false;
    parts = {text.substr(1, comma - 1), text.substr(comma + 1, text.find(')', comma) - comma - 1)};
  }
  bool underflow = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::optional<Number> const number = number_of(parts[i]);
    if (!number) return false;
    values[i] = number->value;
    underflow = underflow || number->underflow;
  }
  return underflow;
}

// Reads the `count` numbers of a real or complex key. The library refuses a number that strtod reports out of
// range, and so also the subnormal ones that it writes itself; those are read here from the key's text.
CardText read_real_key(decltype(ffgkyd)* routine, Arguments args, double* values, std::size_t count) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  std::string const name = unpack_string(args[1]);
  CardText comment{};
  int const status = status_of(routine, file, name.c_str(), values, comment.data());
  if (status != NUM_OVERFLOW) {
    check_cfitsio_status(status);
    return comment;
  }
  CardText text{};
  CardText ignored{};
  checked(ffgkey, file, name.c_str(), text.data(), ignored.data());
  if (!read_underflowing(text.data(), {values, count})) raise_cfitsio_status(status);
  return comment;
}

// ffgkyjj overruns a buffer of its own when it words its complaint about a long value. Its twin for doubles
// does not, so that one finds out first whether a value longer than any integer will convert.
void require_convertible_to_integer(Arguments args) {
  constexpr std::size_t kLongestInteger = 20;
  CardText raw{};
  read_key(ffgkey, args, raw.data());
  if (std::strlen(raw.data()) <= kLongestInteger) return;
  double value = 0;
  read_key(ffgkyd, args, &value);
  if (!(std::abs(value) < 0x1p63)) raise_cfitsio_status(NUM_OVERFLOW);
}

// What the header of the current HDU says of its own layout, read without moving the library's place in it. A
// count that cannot be read is taken as the largest, so that no key it would bound can be deleted.
class Layout {
 public:
  explicit Layout(fitsfile* file)
      : file_((make_current(file), file)),  // the current HDU is the one described
        place_(file->Fptr->nextkey),
        type_(file->Fptr->hdutype),
        primary_(file->HDUposition == 0) {}
  Layout(Layout const&) = delete;
  Layout& operator=(Layout const&) = delete;
  ~Layout() { file_->Fptr->nextkey = place_; }

  long count(char const* key) const {
    long value = 0;
    return status_of(ffgkyj, file_, key, &value, nullptr) == 0 ? value : std::numeric_limits<long>::max();
  }

  static bool anywhere(Layout const&) { return true; }
  static bool primary(Layout const& hdu) { return hdu.primary_; }
  static bool extension(Layout const& hdu) { return !hdu.primary_; }
  static bool table(Layout const& hdu) { return hdu.type_ != IMAGE_HDU; }
  static bool ascii_table(Layout const& hdu) { return hdu.type_ == ASCII_TBL; }
  static bool compressed_image(Layout const& hdu) {
    int value = 0;
    return hdu.type_ == BINARY_TBL && status_of(ffgkyl, hdu.file_, "ZIMAGE", &value, nullptr) == 0 &&
           value != 0;
  }

 private:
  fitsfile* file_;
  LONGLONG place_;
  int type_;
  bool primary_;
};

// A key that lays out the HDUs of some kind: one name, or a stem and a number up to the value of `bound`.
struct StructuralKey {
  std::string_view name;
  char const* bound;  // null for a name without a number
  bool (*describes)(Layout const&);

  // The number that follows the stem, such as 3 in NAXIS3, or 0 where the name is not the stem and a number.
  long number(std::string_view key) const {
    if (!key.starts_with(name)) return 0;
    std::string_view const digits = key.substr(name.size());
    if (digits.empty() || digits.size() > 3 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return 0;
    }
    return std::stol(std::string(digits));
  }

  bool is(std::string_view key) const { return bound ? number(key) > 0 : key == name; }
};

constexpr StructuralKey kStructuralKeys[] = {
    {"BITPIX", nullptr, Layout::anywhere},
    {"NAXIS", nullptr, Layout::anywhere},
    {"NAXIS", "NAXIS", Layout::anywhere},
    {"SIMPLE", nullptr, Layout::primary},
    {"XTENSION", nullptr, Layout::extension},
    {"PCOUNT", nullptr, Layout::extension},
    {"GCOUNT", nullptr, Layout::extension},
    {"TFIELDS", nullptr, Layout::table},
    {"TFORM", "TFIELDS", Layout::table},
    {"TBCOL", "TFIELDS", Layout::ascii_table},
    {"ZIMAGE", nullptr, Layout::compressed_image},
    {"ZBITPIX", nullptr, Layout::compressed_image},
    {"ZNAXIS", nullptr, Layout::compressed_image},
    {"ZCMPTYPE", nullptr, Layout::compressed_image},
    {"ZNAXIS", "ZNAXIS", Layout::compressed_image},
    {"ZTILE", "ZNAXIS", Layout::compressed_image},
};

// Whether the name is that of a key that lays out some kind of HDU, wherever it stands.
bool names_structure(std::string_view name) {
  return std::any_of(std::begin(kStructuralKeys), std::end(kStructuralKeys),
                     [&](StructuralKey const& key) { return key.is(name); });
}

// Whether the header must be looked at as an update of the key would leave it: the keys that lay it out, and
// every key whose value the look at headers reads.
bool matters_to_layout(std::string const& name) { return names_structure(name) || read_by_scan(name); }

// Whether the current HDU needs the key to describe itself: to find its data, or to lay out its table or its
// compressed image. Without one the library cannot read the header again, and the next call may crash. The
// same names elsewhere, say a TBCOL1 in a binary table, describe nothing and may go.
bool describes_structure(fitsfile* file, std::string_view name) {
  Layout const hdu(file);
  return std::any_of(std::begin(kStructuralKeys), std::end(kStructuralKeys), [&](StructuralKey const& key) {
    return key.is(name) && key.describes(hdu) && (!key.bound || key.number(name) <= hdu.count(key.bound));
  });
}

// Reads a record with one of ffgcrd and ffgrec, and answers its key, or nothing if there is no such record.
// The library's place in the header stays where it was, so the deletion that follows finds the same record.
template <class Routine, class Key>
std::string key_of_record(Routine routine, fitsfile* file, Key key) {
  make_current(file);
  LONGLONG const place = file->Fptr->nextkey;
  CardText record{};
  int status = status_of(routine, file, key, record.data());
  file->Fptr->nextkey = place;
  if (status != 0) return {};
  CardText name{};
  int length = 0;
  status_of(ffgknm, record.data(), name.data(), &length);
  std::string found = name.data();  // compared as the library's search compares it, in capitals
  std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return std::toupper(c); });
  return found;
}

void require_deletable(fitsfile* file, std::string const& key) {
  if (!key.empty() && describes_structure(file, key))
    qxErrMsgId(Messages::structuralKey(key, current_hdu(file)));
}

// A deletion may leave a value that the library computes with to a key of the same name further on.
void require_deletable(fitsfile* file, HeaderChange const& change, std::string const& key) {
  require_deletable(file, key);
  if (matters_to_layout(key)) require_readable_change(file, change);
}

struct KeyUpdate {
  fitsfile* file;
  char const* name;
  qxArray const* value;
  char const* comment;  // null keeps the comment that the key has
  int decimals;
};

int key_datatype(qxArray const* value) {
  require_plain(value);
  switch (qxGetClassID(value)) {
    case qxLOGICAL_CLASS: return TLOGICAL;
    case qxCHAR_CLASS: return TSTRING;
    case qxDOUBLE_CLASS: return TDOUBLE;
    case qxSINGLE_CLASS: return TFLOAT;
    case qxUINT8_CLASS: return TBYTE;
    case qxINT16_CLASS: return TSHORT;
    case qxINT32_CLASS: return TINT;
    case qxINT64_CLASS: return TLONGLONG;
    default: reject_class(value);
  }
}

void update_text_key(KeyUpdate const& key) {
  std::string const text = unpack_string(key.value);
  if (fits_one_record(key.name, text)) {
    checked(ffukys, key.file, key.name, text.c_str(), key.comment);
  } else {
    update_long_string(key.file, key.name, text, key.comment);
    checked(ffplsw, key.file);
  }
}

// The significant digits that the library gives a real key of the type.
template <class T>
constexpr int kDefaultDigits = std::is_same_v<T, float> ? 7 : 15;

template <class T>
bool reads_back(T value, int digits) {
  std::array<char, FLEN_VALUE> text{};
  std::snprintf(text.data(), text.size(), "%.*G", digits, static_cast<double>(value));
  return static_cast<T>(std::strtod(text.data(), nullptr)) == value;
}

// Decimals below 1 ask for the library's default, which has too few digits for some values. So as many more
// are taken as the values need to be read back as they are; what the default reads back stays as it writes
// it.
template <class T>
int full_precision(std::span<T const> values) {
  int digits = kDefaultDigits<T>;
  while (digits < std::numeric_limits<T>::max_digits10 &&
         !std::all_of(values.begin(), values.end(), [&](T value) { return reads_back(value, digits); })) {
    ++digits;
  }
  return -digits;  // The library's sign for significant digits.
}

template <class T>
int decimals_for(KeyUpdate const& key, std::span<T const> values) {
  return key.decimals > 0 ? key.decimals : full_precision(values);
}

template <class T, class Routine>
void update_pair(Routine routine, KeyUpdate const& key) {
  T pair[] = {matrix::real<T>(key.value)[0], matrix::imag<T>(key.value)[0]};
  checked(routine, key.file, key.name, pair, decimals_for<T>(key, pair), key.comment);
}

template <class T, class Routine>
void update_real(Routine routine, KeyUpdate const& key) {
  T const value = matrix::real<T>(key.value)[0];
  checked(routine, key.file, key.name, value, decimals_for<T>(key, {&value, 1}), key.comment);
}

void update_complex_key(KeyUpdate const& key, int datatype) {
  switch (datatype) {
    case TDOUBLE: return update_pair<double>(ffukym, key);
    case TFLOAT: return update_pair<float>(ffukyc, key);
    default: qxErrMsgId(Messages::invalidComplexKey());
  }
}

void update_real_key(KeyUpdate const& key, int datatype) {
  if (datatype == TFLOAT) {
    update_real<float>(ffukye, key);
  } else if (datatype == TDOUBLE) {
    update_real<double>(ffukyd, key);
  } else if (datatype == TLOGICAL) {
    int truth = matrix::real<qxLogical>(key.value)[0];
    checked(ffuky, key.file, datatype, key.name, &truth, key.comment);
  } else {
    checked(ffuky, key.file, datatype, key.name, data_to_write<void>(key.value), key.comment);
  }
}

void update_key(KeyUpdate const& key) {
  int const datatype = key_datatype(key.value);
  require_in_bounds(datatype == TSTRING || !qxIsEmpty(key.value));
  if (datatype == TSTRING) {
    update_text_key(key);
  } else if (qxIsComplex(key.value)) {
    update_complex_key(key, datatype);
  } else {
    update_real_key(key, datatype);
  }
}

// The record that the update would write, as the library writes it: the value is written to a scratch file
// under a name of no meaning, then made a record of the key's own name. One scratch file serves every update,
// and its key goes before each.
std::string record_of(KeyUpdate key, std::string const& name) {
  static ScratchFile const scratch;
  key.file = scratch.get();
  key.name = "VALUE";
  status_of(ffdkey, key.file, key.name);
  update_key(key);
  CardText value{};
  CardText comment{};
  checked(ffgkey, scratch.get(), key.name, value.data(), comment.data());
  CardText record{};
  checked(ffmkky, name.c_str(), value.data(), "", record.data());
  return record.data();
}

// The name as the library writes it: without its blanks and in capitals.
std::string written_name(std::string_view given) {
  given.remove_prefix(std::min(given.find_first_not_of(' '), given.size()));
  given.remove_suffix(given.size() - std::min(given.find_last_not_of(' ') + 1, given.size()));
  std::string name(given);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name;
}

// The name that the library's key search looks for: the written name without the HIERARCH that may lead it.
std::string searched_name(std::string_view given) {
  std::string name = written_name(given.substr(0, FLEN_KEYWORD - 1));
  constexpr std::string_view kHierarch = "HIERARCH";
  if (name.size() > kHierarch.size() && name.starts_with(kHierarch))
    name.erase(0, std::min(name.find_first_not_of(' ', kHierarch.size()), name.size()));
  return name;
}

// The library reads the header again as it leaves the HDU, and some values of the keys that lay it out
// would crash it then: those that the checks on reading a file refuse are refused here as well.
void require_usable_structure(KeyUpdate const& key) {
  std::string const name = searched_name(key.name);
  // A pattern, and HIERARCH alone, rewrite the record they find under the name given, which takes the found
  // key away.
  bool const pattern = name.size() < 9 && name.find_first_of("?*#") != std::string::npos;
  std::string const found = pattern || name == "HIERARCH" ? key_of_record(ffgcrd, key.file, key.name) : name;
  if (found != name) require_deletable(key.file, found);
  // Any HDU's: a value may make a key count where it did not before, as ZIMAGE does.
  if (!matters_to_layout(name) && !matters_to_layout(found)) return;
  require_readable_change(key.file, {key.name, 0, false, record_of(key, written_name(key.name))});
}

}  // namespace

Results handle_fits_read_key_dbl(Arguments args) {
  double value = 0;
  CardText const comment = read_real_key(ffgkyd, args, &value, 1);
  return {qxCreateDoubleScalar(value), qxCreateString(comment.data())};
}

Results handle_fits_read_key_dblcmp(Arguments args) {
  double pair[2] = {};
  CardText const comment = read_real_key(ffgkym, args, pair, 2);
  qxArray* const value = qxCreateDoubleMatrix(1, 1, qxCOMPLEX);
  matrix::real<double>(value)[0] = pair[0];
  matrix::imag<double>(value)[0] = pair[1];
  return {value, qxCreateString(comment.data())};
}

Results handle_fits_read_key_lnglng(Arguments args) {
  require_convertible_to_integer(args);
  long long value = 0;
  read_key(ffgkyjj, args, &value);

  // The library may have gone through a double, which rounds beyond 2^53. Text that is an integer is exact.
  CardText text{};
  CardText const comment = read_key(ffgkys, args, text.data());
  long long parsed = 0;
  int consumed = 0;
  if (std::sscanf(text.data(), "%lld%n", &parsed, &consumed) == 1 && text[consumed] == '\0') value = parsed;
  return {pack_up_int64(value), qxCreateString(comment.data())};
}

Results handle_fits_read_key_str(Arguments args) {
  CardText value{};
  CardText const comment = read_key(ffgkys, args, value.data());
  return {qxCreateString(value.data()), qxCreateString(comment.data())};
}

Results handle_fits_read_key_longstr(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  char* allocated = nullptr;
  CardText comment{};
  int const status = status_of(ffgkls, file, unpack_string(args[1]).c_str(), &allocated, comment.data());
  std::unique_ptr<char, void (*)(void*)> const value(allocated, std::free);
  check_cfitsio_status(status);
  return {qxCreateString(value.get()), qxCreateString(comment.data())};
}

Results handle_fits_read_key_unit(Arguments args) { return read_key_text(ffgunt, args); }

Results handle_fits_read_card(Arguments args) { return read_key_text(ffgcrd, args); }

Results handle_fits_read_record(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  int const keynum = unpack_int(args[1]);
  CardText record{};
  checked(ffgrec, file, keynum, record.data());
  return {qxCreateString(record.data())};
}

Results handle_fits_delete_key(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  std::string const name = unpack_string(args[1]);
  require_deletable(file, {name, 0, true, {}}, key_of_record(ffgcrd, file, name.c_str()));
  checked(ffdkey, file, name.c_str());
  return {};
}

Results handle_fits_delete_record(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  int const keynum = unpack_int(args[1]);
  require_deletable(file, {{}, keynum, true, {}}, key_of_record(ffgrec, file, keynum));
  checked(ffdrec, file, keynum);
  return {};
}

Results handle_fits_update_key(Arguments args) {
  fitsfile* const file = unpack_file_with_header(args[0]);
  std::string const name = unpack_string(args[1]);
  qxArray const* const value = args[2];
  std::string const comment = unpack_string(args[3]);
  int const decimals = unpack_int(args[4]);
  KeyUpdate const key{file, name.c_str(), value, comment.empty() ? nullptr : comment.c_str(), decimals};
  require_usable_structure(key);
  // A long text goes on records of at least 30 of its characters, with its apostrophes doubled.
  require_room_for_records(file, 2 + 2 * (qxGetNumberOfElements(value) + comment.size()) / 30);
  update_key(key);
  return {};
}

Results handle_fits_write_comment(Arguments args) { return write_commentary(ffpcom, args); }

Results handle_fits_write_history(Arguments args) { return write_commentary(ffphis, args); }

Results handle_fits_write_date(Arguments args) {
  fitsfile* const file = unpack_file_with_header(args[0]);
  require_room_for_records(file, 1);
  checked(ffpdat, file);
  return {};
}

Results handle_fits_write_key_unit(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  std::string const name = unpack_string(args[1]);
  std::string const unit = unpack_string(args[2]);
  checked(ffpunt, file, name.c_str(), unit.c_str());
  return {};
}

Results handle_fits_write_chksum(Arguments args) {
  fitsfile* const file = unpack_file_with_header(args[0]);
  require_room_for_records(file, 2);  // CHECKSUM and DATASUM
  checked(ffpcks, file);
  return {};
}

Results handle_fits_get_hdrspace(Arguments args) {
  int keys = 0;
  int room = 0;
  checked(ffghsp, unpack_fitsfile_pointer(args[0]), &keys, &room);
  return {pack_up_count(keys), pack_up_count(room)};
}

}  // namespace fitsext
