// Calls operations with arbitrary arguments on a file. File names are fixed.
//
// The whole 2880-byte blocks at the start of an input are the file; the rest chooses the calls. An input
// shorter than a block works on a file made here, and on the same file with traps in its header that the
// library cannot see. The seeds are files of every kind of HDU, and the dictionary holds the keys that lay
// them out.
//
// Most arguments are of the kind that the operation wants, so that calls get as far as the library. Numbers
// are small, or too large to be accepted: a size in between is a fair request to fill the disk. Some calls
// are runs of updates and deletions of the keys that lay out an HDU.

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/arrays/errors.hpp"
#include "tests/fits/calls.hpp"
#include "tests/support/files.hpp"

namespace {

using namespace test::fits;

// Kinds: handle, number, text, vector, cell of strings, any array.
struct Operation {
  char const* name;
  std::string_view kinds;
};

constexpr Operation kOperations[] = {
    {"close_file", "h"},          {"copy_hdu", "hh"},
    {"create_img", "hnv"},        {"create_tbl", "hnnccct"},
    {"delete_col", "hn"},         {"delete_file", "h"},
    {"delete_hdu", "h"},          {"delete_key", "ht"},
    {"delete_record", "hn"},      {"delete_rows", "hnn"},
    {"file_mode", "h"},           {"file_name", "h"},
    {"get_acolparms", "hn"},      {"get_bcolparms", "hn"},
    {"get_col_name", "hnt"},      {"get_coltype", "hn"},
    {"get_constant_value", "t"},  {"get_eqcoltype", "hn"},
    {"get_hdrspace", "h"},        {"get_hdu_num", "h"},
    {"get_hdu_type", "h"},        {"get_img_size", "h"},
    {"get_img_type", "h"},        {"get_num_cols", "h"},
    {"get_num_hdus", "h"},        {"get_num_rows", "h"},
    {"get_open_files", ""},       {"get_version", ""},
    {"img_compress", "hh"},       {"insert_atbl", "hnncvcct"},
    {"insert_btbl", "hnccctn"},   {"insert_col", "hntt"},
    {"insert_img", "hnv"},        {"insert_rows", "hnn"},
    {"is_compressed_image", "h"}, {"movabs_hdu", "hn"},
    {"movnam_hdu", "hntn"},       {"movrel_hdu", "hn"},
    {"read_atblhdr", "h"},        {"read_btblhdr", "h"},
    {"read_card", "ht"},          {"read_col", "hnnn"},
    {"read_key_dbl", "ht"},       {"read_key_dblcmp", "ht"},
    {"read_key_lnglng", "ht"},    {"read_key_longstr", "ht"},
    {"read_key_str", "ht"},       {"read_key_unit", "ht"},
    {"read_record", "hn"},        {"read_subset", "hvvv"},
    {"set_bscale", "hnn"},        {"set_compression_type", "hn"},
    {"set_hcomp_scale", "hn"},    {"set_hcomp_smooth", "hn"},
    {"set_tile_dim", "hv"},       {"set_tscale", "hnnn"},
    {"update_key", "htatn"},      {"write_chksum", "h"},
    {"write_col", "hnna"},        {"write_comment", "ht"},
    {"write_date", "h"},          {"write_history", "ht"},
    {"write_key_unit", "htt"},    {"write_subset", "hanvv"},
};

Strings const kFormats = {"1J", "10X", "6A", "0A", "2L", "1C", "1PD", "1PA", "1PX", "1B", "10A5"};

// Keys that lay out an HDU, and some that change how its data reads.
Strings const kStructuralKeys = {
    "SIMPLE",   "BITPIX",   "NAXIS",    "NAXIS1",  "NAXIS2",   "NAXIS3",   "EXTEND",  "XTENSION", "PCOUNT",
    "GCOUNT",   "TFIELDS",  "TFORM1",   "TFORM2",  "TFORM3",   "TBCOL1",   "TBCOL2",  "TTYPE1",   "TSCAL1",
    "TZERO1",   "TNULL1",   "TDIM1",    "THEAP",   "BSCALE",   "BZERO",    "BLANK",   "ZIMAGE",   "ZBITPIX",
    "ZNAXIS",   "ZNAXIS1",  "ZNAXIS2",  "ZTILE1",  "ZTILE2",   "ZCMPTYPE", "ZNAME1",  "ZVAL1",    "ZNAME2",
    "ZVAL2",    "ZQUANTIZ", "ZDITHER0", "ZSCALE",  "ZZERO",    "ZBLANK",   "ZPCOUNT", "ZGCOUNT",  "ZSIMPLE",
    "ZTENSION", "ZHECKSUM", "CHECKSUM", "DATASUM", "LONGSTRN", "CONTINUE", "END"};

class Choices {
 public:
  explicit Choices(std::span<std::uint8_t const> bytes) : bytes_(bytes) {}

  bool exhausted() const { return bytes_.empty(); }

  unsigned below(std::size_t limit) {
    if (exhausted()) return 0;
    unsigned const byte = bytes_.front();
    bytes_ = bytes_.subspan(1);
    return byte % limit;
  }

  template <class List>
  auto oneOf(List const& list) {
    return list[below(std::size(list))];
  }

  double number() {
    static double const kSpecial[] = {-1, -32, -64, 0.5, 16,      20,     21,    31,
                                      41, 42,  81,  82,  -0x1p63, 0x1p63, 1e300, NAN};
    return below(4) ? below(13) : oneOf(kSpecial);
  }

  Numbers numbers() {
    Numbers values(below(4));
    for (double& value : values) value = number();
    return values;
  }

  std::string text() {
    static Strings const kWords = {"",   "*",  "KEY",  "EXTNAME", "TUNIT1", "TNULL1", "A LONG KEY NAME",
                                   "A5", "I4", "F8.2", "ZTILE1",  "ZTILE2", "NAXIS1"};
    switch (below(5)) {
      case 0: return oneOf(kWords);
      case 4: return oneOf(kStructuralKeys);
      case 1: return oneOf(kFormats);
      case 2: {
        unsigned const length = below(200);
        return std::string(length, oneOf("a'&* "));
      }
      default: {
        std::string bytes(below(4), ' ');
        for (char& byte : bytes) byte = static_cast<char>(below(256));
        return bytes;
      }
    }
  }

  Strings texts() {
    Strings values(below(4));
    for (std::string& value : values) value = text();
    return values;
  }

  matrix::unique_array array(bool mayNest = true) {
    qxSize const dims[] = {below(12), below(4), below(8) ? 1 : below(3)};
    switch (unsigned const choice = below(16)) {
      case qxUNKNOWN_CLASS: return matrix::adopt(qxCreateSparse(dims[0], dims[1], 0, qxDOUBLE_CLASS, qxREAL));
      case qxCELL_CLASS: return cell(dims[1], mayNest);
      case qxSTRUCT_CLASS: return matrix::adopt(qxCreateStructArray(3, dims, 0, nullptr));
      case qxCHAR_CLASS + 1: return matrix::text(text());
      default: return plain(dims, static_cast<qxClassID>(choice));
    }
  }

 private:
  matrix::unique_array cell(qxSize count, bool filled) {
    auto result = matrix::adopt(qxCreateCellMatrix(1, count));
    for (qxSize i = 0; filled && i < count; ++i) {
      if (below(8)) qxSetCell(result.get(), i, matrix::to_vexor(array(false)));
    }
    return result;
  }

  matrix::unique_array plain(qxSize const (&dims)[3], qxClassID id) {
    bool const complex = id >= qxDOUBLE_CLASS && below(4) == 1;
    auto result = matrix::adopt(qxCreateNumericArray(3, dims, id, complex ? qxCOMPLEX : qxREAL));
    matrix::visit_plain(id, [&]<class T>(std::type_identity<T>) {
      for (T& value : matrix::real<T>(result.get())) value = static_cast<T>(below(3));
    });
    return result;
  }

  std::span<std::uint8_t const> bytes_;
};

// Gives the first record of a key after `from` another value.
void setValue(std::string& file, std::string_view from, std::string const& key, std::string const& value) {
  std::string record = key + "= " + std::string(20 - value.size(), ' ') + value;
  record.resize(80, ' ');
  file.replace(file.find(key + "=", file.find(from)), record.size(), record);
}

// A file with an image, a binary table, an ASCII table and a compressed image, the same with traps in the
// last two that the library cannot see, and the bundle that works on copies of them.
class Workbench {
 public:
  Workbench() {
    matrix::setWarningSink([](auto const&) {});
    Value const file = call(bundle_, {"create_file", folder_ / "original"})[0];
    call(bundle_, {"create_img", file, 16, Numbers{6, 5}});
    call(bundle_, {"update_key", file, "KEY", std::string(100, 'k'), "[m] a long one", 0});
    call(bundle_, {"create_tbl", file, 2, 3, kFormats, kFormats, kFormats, "KEY"});
    call(bundle_, {"write_col", file, 8, 1, Strings{"one", "three"}});
    call(bundle_, {"create_tbl", file, 1, 3, Strings{"a", "b"}, Strings{"A5", "I4"}, Strings{"", ""}, ""});
    call(bundle_, {"set_compression_type", file, 11});
    call(bundle_, {"create_img", file, 16, Numbers{6, 5}});
    Value const pixels = matrix::adopt(qxCreateNumericMatrix(6, 5, qxINT16_CLASS, qxREAL));
    call(bundle_, {"write_subset", file, pixels, 21, Numbers{1, 1}, Numbers{6, 5}});
    call(bundle_, {"close_file", file});

    originals_[0] = test::readFile(folder_ / "original");
    originals_[1] = originals_[0];
    setValue(originals_[1], "XTENSION= 'TABLE", "NAXIS1  ", "0");
    setValue(originals_[1], "ZIMAGE", "ZTILE1  ", "0");
  }

  // Works on the file given, or on one of those made here if it is empty.
  void run(std::string_view given, Choices choices) {
    std::string_view const original = given.empty() ? originals_[choices.below(2)] : given;
    Values handles;
    for (int mode : {1, 0}) {
      std::string const path = folder_.write(mode ? "writable" : "readable", original);
      if (std::optional<Value> const handle = attempt({"open_file", path, mode}, 1))
        handles.push_back(*handle);
    }
    std::size_t const opened = handles.size();
    handles.push_back(call(bundle_, {"create_file", "!" + folder_ / "new"})[0]);
    int const hdu = 1 + choices.below(4);
    for (std::size_t i = 0; i < opened; ++i) attempt({"movabs_hdu", handles[i], hdu}, 0);

    constexpr int kMostCalls = 8;
    for (int i = 0; i < kMostCalls && !choices.exhausted(); ++i) {
      if (choices.below(4) == 0) {
        editKeys(choices, handles[0]);
      } else {
        attempt(chooseCall(choices, handles), choices.below(10));
      }
    }
    for (Value const& handle : handles) attempt({"close_file", handle}, 0);
  }

 private:
  static Values chooseCall(Choices& choices, Values const& handles) {
    Operation const operation = choices.oneOf(kOperations);
    Values inputs = {operation.name};
    for (char const kind : operation.kinds) {
      unsigned const twist = choices.below(64);
      if (twist == 1) break;
      switch (twist == 2 ? 'a' : kind) {
        case 'h': inputs.push_back(choices.oneOf(handles)); break;
        case 'n': inputs.push_back(choices.number()); break;
        case 't': inputs.push_back(choices.text()); break;
        case 'v': inputs.push_back(choices.numbers()); break;
        case 'c': inputs.push_back(choices.texts()); break;
        default: inputs.push_back(choices.array());
      }
    }
    return inputs;
  }

  // Updates and deletes keys that lay out the HDU, one after the other, and then makes the library read the
  // header again.
  void editKeys(Choices& choices, Value const& handle) {
    unsigned const edits = 1 + choices.below(4);
    for (unsigned i = 0; i < edits; ++i) {
      std::string const& key = choices.oneOf(kStructuralKeys);
      switch (choices.below(4)) {
        case 0: attempt({"delete_key", handle, key}, 0); break;
        case 1: attempt({"delete_record", handle, choices.number()}, 0); break;
        case 2: attempt({"update_key", handle, key, choices.text(), choices.text(), 0}, 0); break;
        default: attempt({"update_key", handle, key, choices.number(), "", choices.number()}, 0);
      }
    }
    attempt({"get_num_hdus", handle}, 0);
  }

  // Answers the first output, if the call has one and succeeds.
  std::optional<Value> attempt(Values const& inputs, int outputCount) {
    try {
      Values const outputs = call(bundle_, inputs, outputCount);
      if (!outputs.empty()) return outputs[0];
    } catch (fl::except::IUserException const&) {
      // A refusal is a sound answer.
    }
    return std::nullopt;
  }

  test::TempFolder folder_;
  runtime::Bundle bundle_{"fitsext"};
  std::string originals_[2];
};

}  // namespace

// A table whose NAXIS1 no longer fits its columns has the library ask for some 2^61 column descriptions as it
// reads the header again. calloc refuses, and the library reports that as a failure, as it would in any
// process.
extern "C" char const* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  constexpr std::size_t kBlock = 2880;
  static Workbench workbench;
  std::size_t const fileSize = size / kBlock * kBlock;
  workbench.run({reinterpret_cast<char const*>(data), fileSize}, Choices({data + fileSize, size - fileSize}));
  return 0;
}
