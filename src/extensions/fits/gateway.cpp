// The bundle's entry, its table of operations, and the operations that need no file.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/names.hpp"
#include "extensions/fits/operations.hpp"
#include "extensions/fits/registry.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/runtime/xfn.hpp"

namespace fitsext {
namespace {

// The constant comes back as a double whatever its type in the table. The test against end() has
// to come before the dereference, and a name that is not found raises unrecognizedString.
Results handle_get_constant_value(Arguments args) {
  std::string const name = unpack_string(args[0]);
  auto const found = cfitsioConstants.find(name);
  if (found == cfitsioConstants.end()) qxErrMsgId(Messages::unrecognizedString(name));
  return {qxCreateDoubleScalar(found->second)};
}

// Lists the registry that issue_handle fills as files are opened or created. Each element is the
// address of a fitsfile as a 64-bit integer, in the registry's own order.
Results handle_get_open_files(Arguments) {
  if (fits_file_registry.empty()) return {pack_up_empty(qxUINT64_CLASS)};
  // One row per file: three open files give a 3 by 1 matrix. The size must equal the registry's,
  // since the transform below writes that many elements without a check of its own.
  qxArray* const handles = qxCreateNumericMatrix(fits_file_registry.size(), 1, qxUINT64_CLASS, qxREAL);
  std::transform(fits_file_registry.begin(), fits_file_registry.end(),
                 matrix::real<std::uint64_t>(handles).begin(),
                 [](fitsfile* file) { return reinterpret_cast<std::uint64_t>(file); });
  return {handles};
}

// Needs no open file. The library reports a float, and widening it to double keeps its rounding: a
// float of 0.1 would arrive as about 0.1000000015, so compare with a tolerance.
Results handle_fits_get_version(Arguments) {
  float version = 0;
  ffvers(&version);
  return {qxCreateDoubleScalar(version)};
}

// One row of the table. The name views a string literal, which lives as long as the program, so a
// row owns nothing and the table can be constexpr.
struct s_op {
  int code;
  std::string_view name;
  Handler* handler;
};

// The names are what callers pass as their first argument, so renaming one breaks them. Rows may
// stand in any order, as the search is linear, but of two rows with the same name only the first
// would be reached.
constexpr s_op kOperations[] = {
    {2, "close_file", handle_fits_close_file},
    {5, "copy_hdu", handle_fits_copy_hdu},
    {7, "create_file", handle_fits_create_file},
    {9, "create_img", handle_fits_create_img},
    {10, "create_tbl", handle_fits_create_tbl},
    {11, "delete_col", handle_fits_delete_col},
    {13, "delete_hdu", handle_fits_delete_hdu},
    {12, "delete_file", handle_fits_delete_file},
    {14, "delete_key", handle_fits_delete_key},
    {15, "delete_record", handle_fits_delete_record},
    {16, "delete_rows", handle_fits_delete_rows},
    {17, "file_mode", handle_fits_file_mode},
    {18, "file_name", handle_fits_file_name},
    {19, "get_acolparms", handle_fits_get_acolparms},
    {20, "get_bcolparms", handle_fits_get_bcolparms},
    {21, "get_col_name", handle_fits_get_col_name},
    {23, "get_coltype", handle_fits_get_coltype},
    {24, "get_eqcoltype", handle_fits_get_eqcoltype},
    {26, "get_constant_value", handle_get_constant_value},
    {29, "get_hdrspace", handle_fits_get_hdrspace},
    {30, "get_hdu_num", handle_fits_get_hdu_num},
    {31, "get_hdu_type", handle_fits_get_hdu_type},
    {32, "get_img_size", handle_fits_get_img_size},
    {33, "get_img_type", handle_fits_get_img_type},
    {34, "get_num_cols", handle_fits_get_num_cols},
    {36, "get_num_hdus", handle_fits_get_num_hdus},
    {38, "get_num_rows", handle_fits_get_num_rows},
    {39, "get_open_files", handle_get_open_files},
    {41, "get_version", handle_fits_get_version},
    {42, "img_compress", handle_fits_img_compress},
    {43, "insert_atbl", handle_fits_insert_atbl},
    {44, "insert_btbl", handle_fits_insert_btbl},
    {45, "insert_col", handle_fits_insert_col},
    {48, "insert_rows", handle_fits_insert_rows},
    {47, "insert_img", handle_fits_insert_img},
    {49, "is_compressed_image", handle_fits_is_compressed_image},
    {51, "movabs_hdu", handle_fits_movabs_hdu},
    {52, "movnam_hdu", handle_fits_movnam_hdu},
    {53, "movrel_hdu", handle_fits_movrel_hdu},
    {54, "open_file", handle_fits_open_file},
    {57, "read_atblhdr", handle_fits_read_atblhdr},
    {58, "read_btblhdr", handle_fits_read_btblhdr},
    {59, "read_card", handle_fits_read_card},
    {60, "read_col", handle_fits_read_col},
    {61, "read_key_dbl", handle_fits_read_key_dbl},
    {62, "read_key_dblcmp", handle_fits_read_key_dblcmp},
    {63, "read_key_lnglng", handle_fits_read_key_lnglng},
    {64, "read_key_str", handle_fits_read_key_str},
    {65, "read_key_longstr", handle_fits_read_key_longstr},
    {66, "read_key_unit", handle_fits_read_key_unit},
    {67, "read_record", handle_fits_read_record},
    {68, "read_subset", handle_fits_read_subset},
    {71, "set_bscale", handle_fits_set_bscale},
    {72, "set_compression_type", handle_fits_set_compression_type},
    {73, "set_hcomp_scale", handle_fits_set_hcomp_scale},
    {75, "set_hcomp_smooth", handle_fits_set_hcomp_smooth},
    {76, "set_tile_dim", handle_fits_set_tile_dim},
    {77, "set_tscale", handle_fits_set_tscale},
    {79, "update_key", handle_fits_update_key},
    {82, "write_col", handle_fits_write_col},
    {81, "write_chksum", handle_fits_write_chksum},
    {84, "write_comment", handle_fits_write_comment},
    {85, "write_date", handle_fits_write_date},
    {86, "write_history", handle_fits_write_history},
    {87, "write_key_unit", handle_fits_write_key_unit},
    {88, "write_subset", handle_fits_write_subset},
};

// Matches the whole name, case included: "open_file" is found, "Open_File" raises unknownFunction.
// The reference stays valid after the call because the table has static storage.
s_op const& opname2opcode(std::string const& name) {
  for (s_op const& operation : kOperations) {
    if (operation.name == name) return operation;
  }
  qxErrMsgId(Messages::unknownFunction(name));
}

// Hands each result to the caller's slot of the same index and destroys those that have none. With
// three results and one slot, the first is delivered and the other two are freed, which would
// otherwise leak. Slots beyond the results are left as they were.
void deliver(Results const& results, std::span<qxArray*> slots) {
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (i < slots.size()) {
      slots[i] = results[i];
    } else {
      qxDestroyArray(results[i]);
    }
  }
}

}  // namespace
}  // namespace fitsext

// The first input names the operation, and the handler sees only what follows, so its args[0] is
// the caller's second input.
void xfnFunction(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
  using namespace fitsext;
  // Registered on each call and before anything that can raise, so that even a call with an
  // unknown name leaves the cleanup in place.
  xfnAtExit(cfitsio_cleanup);

  std::span<qxArray const* const> const all(inputs, inputCount);
  s_op const& operation = opname2opcode(unpack_string(Arguments(all)[0]));
  // The handler finishes before any output is written, so one that raises leaves the outputs
  // untouched. A caller that asks for no output still has one slot here: an outputCount of 0
  // becomes 1, and the first result is delivered instead of destroyed.
  deliver(operation.handler(Arguments(all.subspan(1))), std::span(outputs, std::max(outputCount, 1)));
}
