/*
 * Looks up CFITSIO's codes in both directions. Names that callers pass become codes through one
 * global map, and codes that the library reports become names through a map inside each function,
 * built on its first call and kept. The maps are separate because a bare number does not tell its
 * group: 1 is ASCII_TBL among the HDU types and TBIT among the column types.
 */
#include "extensions/fits/names.hpp"

#include <fitsio.h>

#include "extensions/fits/errors.hpp"

namespace fitsext {
namespace {

using Names = std::map<int, std::string>;

// qxErrMsgId must not return, since `found` is dereferenced right after it.
std::string cfitsio_val_to_string(Names const& names, int code) {
  auto const found = names.find(code);
  if (found == names.end()) qxErrMsgId(Messages::unrecognizedValue(code));
  return found->second;
}

// Adds the negative of each code under the same name: TLONG, 41, is also found under -41. The copy
// is what grows, so the loop never walks a map that it is changing.
Names with_negated_codes(Names const& names) {
  Names both = names;
  for (auto const& [code, name] : names) both.emplace(-code, name);
  return both;
}

// The library's own NOCOMPRESS still writes a tiled image; 0 gives a plain one.
constexpr int kNoCompression = 0;

}  // namespace

// Names may share a number, as TLONG and TINT32BIT do, so this map cannot simply be turned round
// to name a code.
std::map<std::string, int> const cfitsioConstants = {
    {"ANY_HDU", ANY_HDU},
    {"IMAGE_HDU", IMAGE_HDU},
    {"ASCII_TBL", ASCII_TBL},
    {"BINARY_TBL", BINARY_TBL},
    {"BYTE_IMG", BYTE_IMG},
    {"SHORT_IMG", SHORT_IMG},
    {"LONG_IMG", LONG_IMG},
    {"LONGLONG_IMG", LONGLONG_IMG},
    {"FLOAT_IMG", FLOAT_IMG},
    {"DOUBLE_IMG", DOUBLE_IMG},
    {"TBIT", TBIT},
    {"TBYTE", TBYTE},
    {"TSBYTE", TSBYTE},
    {"TLOGICAL", TLOGICAL},
    {"TSTRING", TSTRING},
    {"TUSHORT", TUSHORT},
    {"TSHORT", TSHORT},
    {"TUINT", TUINT},
    {"TINT", TINT},
    {"TULONG", TULONG},
    {"TLONG", TLONG},
    {"TINT32BIT", TINT32BIT},
    {"TFLOAT", TFLOAT},
    {"TLONGLONG", TLONGLONG},
    {"TDOUBLE", TDOUBLE},
    {"TCOMPLEX", TCOMPLEX},
    {"TDBLCOMPLEX", TDBLCOMPLEX},
    {"READONLY", READONLY},
    {"READWRITE", READWRITE},
    {"CASESEN", CASESEN},
    {"CASEINSEN", CASEINSEN},
    {"RICE_1", RICE_1},
    {"GZIP_1", GZIP_1},
    {"GZIP_2", GZIP_2},
    {"PLIO_1", PLIO_1},
    {"HCOMPRESS_1", HCOMPRESS_1},
    {"NOCOMPRESS", kNoCompression},
};

qxArray* pack_up_hdu_type(int type) {
  static Names const names = {{IMAGE_HDU, "IMAGE_HDU"}, {ASCII_TBL, "ASCII_TBL"}, {BINARY_TBL, "BINARY_TBL"}};
  return qxCreateString(cfitsio_val_to_string(names, type).c_str());
}

qxArray* pack_up_image_type(int bitpix) {
  static Names const names = {
      {BYTE_IMG, "BYTE_IMG"},         {SHORT_IMG, "SHORT_IMG"}, {LONG_IMG, "LONG_IMG"},
      {LONGLONG_IMG, "LONGLONG_IMG"}, {FLOAT_IMG, "FLOAT_IMG"}, {DOUBLE_IMG, "DOUBLE_IMG"},
  };
  return qxCreateString(cfitsio_val_to_string(names, bitpix).c_str());
}

std::string typecodeToString(int code) {
  static Names const names = with_negated_codes({
      {TBIT, "TBIT"},
      {TBYTE, "TBYTE"},
      {TLOGICAL, "TLOGICAL"},
      {TSTRING, "TSTRING"},
      {TSHORT, "TSHORT"},
      {TLONG, "TLONG"},
      {TFLOAT, "TFLOAT"},
      {TLONGLONG, "TLONGLONG"},
      {TDOUBLE, "TDOUBLE"},
      {TCOMPLEX, "TCOMPLEX"},
      {TDBLCOMPLEX, "TDBLCOMPLEX"},
  });
  return cfitsio_val_to_string(names, code);
}

}  // namespace fitsext
