// Dispatch, arguments, guards, and the life of a file.

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <set>

#include "tests/fits/fixture.hpp"

namespace test::fits {
namespace {

using testing::ElementsAre;

class Gateway : public FitsTest {
 protected:
  // Writes three HDUs, an image, a binary table and a text table, over whatever is at the path.
  // The expected outputs in everyOperation are read off these values, so the two must change
  // together.
  void writeSample() {
    py.run(R"(
      image = fits.PrimaryHDU(np.arange(6, dtype='i2').reshape(2, 3))
      image.header['GAIN'] = (2.5, '[e] per count')
      image.header['Z'] = 1 + 2j
      binary = fits.BinTableHDU.from_columns(
          [fits.Column('flux', '2J', unit='Jy', null=99, disp='I6', array=[[1, 2], [3, 4]]),
           fits.Column('flag', 'L', array=[True, False])], name='BIN')
      text = fits.TableHDU.from_columns(
          [fits.Column('id', 'A3', array=['abc']),
           fits.Column('n', 'I4', unit='s', null='*', disp='I3', array=[7])], name='TXT')
      fits.HDUList([image, binary, text]).writeto(path, overwrite=True)
    )");
  }
};

// One call, on the sample at the given HDU. `guarded` operations change the file.
struct Step {
  int hdu;
  bool guarded;
  Values inputs;
  // If empty, the call is made without outputs and only has to succeed.
  Values outputs;
};

// The steps hold live handles, so the list is built again for each round with the files opened in
// it.
std::vector<Step> everyOperation(Value const& file, Value const& source, std::string const& path) {
  Strings const names = {"a"};
  Strings const units = {""};
  // The card as it is read back: the value ends in column 30, and the padding to 80 characters is
  // gone.
  std::string const gain = "GAIN    =                  2.5 / [e] per count";
  // Image axes are in FITS order, fastest first. The array of 2 rows by 3 columns has size {3, 2},
  // and the subset from {2, 1} to {3, 2} takes columns 2 and 3 of both rows: 1, 2, 4, 5. Fractions
  // are cut, so movabs_hdu with 1.9 goes to HDU 1. The image header has 8 cards in a block of 36,
  // which leaves 27 beside END. The text columns are 3 and 4 wide without a gap, so they start at
  // 1 and 4 in rows of 7.
  return {
      {1, false, {"file_mode", file}, {"READWRITE"}},
      {1, false, {"file_name", file}, {path}},
      {2, false, {"get_hdu_num", file}, {2}},
      {3, false, {"get_hdu_type", file}, {"ASCII_TBL"}},
      {1, false, {"get_num_hdus", file}, {3}},
      {3, false, {"movabs_hdu", file, 1.9}, {"IMAGE_HDU"}},
      {3, false, {"movrel_hdu", file, -1}, {"BINARY_TBL"}},
      {1, false, {"movnam_hdu", file, kAsciiTable, "TXT", 0}, {}},
      {1, false, {"get_img_size", file}, {Numbers{3, 2}}},
      {1, false, {"get_img_type", file}, {"SHORT_IMG"}},
      {1, false, {"is_compressed_image", file}, {matrix::scalar(false)}},
      {1,
       false,
       {"read_subset", file, Numbers{2, 1}, Numbers{3, 2}, Numbers{1, 1}},
       {array<short>({2, 2}, {1, 2, 4, 5})}},
      {1, false, {"set_bscale", file, 2, 1}, {}},
      {2,
       false,
       {"read_btblhdr", file},
       {2, Strings{"flux", "flag"}, Strings{"2J", "L"}, Strings{"Jy", ""}, "BIN", 0}},
      {3,
       false,
       {"read_atblhdr", file},
       {7, 1, Strings{"id", "n"}, Numbers{1, 4}, Strings{"A3", "I4"}, Strings{"", "s"}, "TXT"}},
      {3, false, {"get_acolparms", file, 2}, {"n", 4, "s", "I4", 1, 0, "*", "I3"}},
      {2, false, {"get_bcolparms", file, 1}, {"flux", "Jy", "J", 2, 1, 0, matrix::scalar(99L), "I6"}},
      {2, false, {"get_col_name", file, 0, "FL*"}, {Numbers{1, 2}, Strings{"flux", "flag"}}},
      {2, false, {"get_coltype", file, 1}, {"TLONG", 2, 4}},
      {2, false, {"get_eqcoltype", file, 2}, {"TLOGICAL", 1, 1}},
      {2, false, {"get_num_cols", file}, {2}},
      {3, false, {"get_num_rows", file}, {1}},
      {2, false, {"set_tscale", file, 1, 2, 1}, {}},
      {2, false, {"read_col", file, 1, 2, 1}, {array<int>({2, 1}, {3, 4}), array<std::int8_t>({2, 1})}},
      {1, false, {"read_key_dbl", file, "GAIN"}, {2.5, "[e] per count"}},
      {1, false, {"read_key_dblcmp", file, "Z"}, {complexArray({1, 1}, {1}, {2}), ""}},
      {1, false, {"read_key_lnglng", file, "GAIN"}, {matrix::scalar(2L), "[e] per count"}},
      {1, false, {"read_key_str", file, "GAIN"}, {"2.5", "[e] per count"}},
      {1, false, {"read_key_longstr", file, "GAIN"}, {"2.5", "[e] per count"}},
      {1, false, {"read_key_unit", file, "GAIN"}, {"e"}},
      {1, false, {"read_card", file, "GAIN"}, {gain}},
      {1, false, {"read_record", file, 7}, {gain}},
      {1, false, {"get_hdrspace", file}, {8, 27}},
      {1, false, {"get_constant_value", "RICE_1"}, {11}},
      {1, false, {"get_open_files"}, {}},
      {1, false, {"get_version"}, {}},
      {1, false, {"open_file", path, kReadWrite}, {}},
      {1, false, {"create_file", "mem://"}, {}},
      {1, false, {"close_file", file}, {}},
      {1, false, {"delete_file", file}, {}},

      {3, true, {"copy_hdu", source, file}, {}},
      {2, true, {"delete_hdu", file}, {"ASCII_TBL"}},
      {1, true, {"create_img", file, 8, Numbers{2}}, {}},
      {1, true, {"insert_img", file, 8, Numbers{2}}, {}},
      {1, true, {"write_subset", file, 9, 82, Numbers{1, 1}, Numbers{1, 1}}, {}},
      {3, true, {"img_compress", source, file}, {}},
      {1, true, {"set_compression_type", file, 11}, {}},
      {1, true, {"set_hcomp_scale", file, 2.5}, {}},
      {1, true, {"set_hcomp_smooth", file, 1}, {}},
      {1, true, {"set_tile_dim", file, Numbers{2, 2}}, {}},
      {1, true, {"create_tbl", file, kBinaryTable, 1, names, Strings{"J"}, units, "N"}, {}},
      {1, true, {"insert_atbl", file, 4, 0, names, Numbers{1}, Strings{"I4"}, units, "N"}, {}},
      {1, true, {"insert_btbl", file, 1, names, Strings{"J"}, units, "N", 0}, {}},
      {2, true, {"insert_col", file, 1, "new", "D"}, {}},
      {2, true, {"delete_col", file, 1}, {}},
      {2, true, {"insert_rows", file, 1, 2}, {}},
      {2, true, {"delete_rows", file, 1, 1}, {}},
      {2, true, {"write_col", file, 1, 1, array({2, 1})}, {}},
      {1, true, {"delete_key", file, "GAIN"}, {}},
      {1, true, {"delete_record", file, 7}, {}},
      {1, true, {"update_key", file, "GAIN", 3, "", 0}, {}},
      {1, true, {"write_comment", file, "text"}, {}},
      {1, true, {"write_history", file, "text"}, {}},
      {1, true, {"write_date", file}, {}},
      {1, true, {"write_key_unit", file, "GAIN", "m"}, {}},
      {1, true, {"write_chksum", file}, {}},
  };
}

TEST_F(Gateway, EveryOperationWorksAndOnlyThoseThatWriteAreGuarded) {
  writeSample();
  std::string const sample = readFile(path);
  // A copy under another name, so that operations with a source and a target work on two separate
  // files.
  std::string const sourcePath = folder.write("source.fits", sample);

  std::set<std::string> reached;
  int guarded = 0;
  // Only the length of the list matters here, so zeros stand in for the handles.
  for (std::size_t i = 0; i < everyOperation(0, 0, path).size(); ++i) {
    for (int const mode : {kReadOnly, kReadWrite}) {
      // Each round starts from the same bytes, because the round before may have changed or
      // deleted the file.
      folder.write("sample.fits", sample);
      Value const file = open(mode);
      Step const step = everyOperation(file, run({"open_file", sourcePath, kReadOnly}), path)[i];
      std::string const name = matrix::get_string(step.inputs[0].get());
      SCOPED_TRACE(name);
      reached.insert(name);
      run({"movabs_hdu", file, step.hdu});

      if (mode == kReadWrite) {
        // Leaving out the last argument must be noticed. This comes before the real call, which
        // may close or delete the file. Operations with a name alone are skipped, since nothing
        // but the name could be dropped.
        if (step.inputs.size() > 1) expectError({step.inputs.begin(), step.inputs.end() - 1}, "minrhs");
        expectOutputs(step.inputs, step.outputs);
      } else if (step.guarded) {
        // The same inputs succeed in the other mode, so the refusal is due to the mode alone.
        expectError(step.inputs, "illegalOperationReadOnlyFile");
        ++guarded;
      } else if (name != "open_file") {  // The library does not open a file in both modes at once.
        // "no error" stands for success: operations that do not write must also work on a file
        // opened for reading.
        expectError(step.inputs, "no error");
      }
      // Closes what the step left open. This has to happen before fitsverify reads the file and
      // before the next round writes the sample anew.
      bundle.unload();
      if (mode == kReadWrite && step.guarded) expectValid(path);
    }
  }
  // A new operation needs a row in everyOperation and a higher count here, and in the next line
  // too if it writes. Guarded steps are counted in the read-only round alone, hence once each.
  EXPECT_EQ(reached.size(), 66);
  EXPECT_EQ(guarded, 26);
}

TEST_F(Gateway, KnowsItsConstantsAndVersion) {
  std::pair<char const*, int> const constants[] = {
      {"ANY_HDU", -1},      {"IMAGE_HDU", 0},    {"ASCII_TBL", 1},  {"BINARY_TBL", 2},    {"BYTE_IMG", 8},
      {"DOUBLE_IMG", -64},  {"FLOAT_IMG", -32},  {"LONG_IMG", 32},  {"LONGLONG_IMG", 64}, {"SHORT_IMG", 16},
      {"TBIT", 1},          {"TSHORT", 21},      {"CASESEN", 1},    {"TBYTE", 11},        {"TCOMPLEX", 83},
      {"TDBLCOMPLEX", 163}, {"TDOUBLE", 82},     {"TFLOAT", 42},    {"TINT", 31},         {"TINT32BIT", 41},
      {"TLOGICAL", 14},     {"TLONG", 41},       {"TLONGLONG", 81}, {"TSBYTE", 12},       {"CASEINSEN", 0},
      {"TSTRING", 16},      {"TUINT", 30},       {"TULONG", 40},    {"TUSHORT", 20},      {"GZIP_1", 21},
      {"GZIP_2", 22},       {"HCOMPRESS_1", 41}, {"NOCOMPRESS", 0}, {"PLIO_1", 31},       {"RICE_1", 11},
      {"READONLY", 0},      {"READWRITE", 1}};
  // Ties the table to the number of constants at compile time, so an entry lost or added is
  // noticed.
  static_assert(std::size(constants) == 37);
  for (auto const& [name, value] : constants) expectOutputs({"get_constant_value", name}, {value});
  // Names are matched with their case: TLONG exists, tlong does not.
  expectError({"get_constant_value", "tlong"}, "unrecognizedString tlong");
  EXPECT_GE(qxGetScalar(run({"get_version"}).get()), 4);
}

TEST_F(Gateway, RejectsMalformedArguments) {
  writeSample();
  // Opened for writing, so that the read-only guard cannot answer before the arguments are looked
  // at.
  Value const file = open(kReadWrite);
  Value const sparseOne = sparse(matrix::scalar(1.0));
  // Numbers are cut towards zero before the range counts: -0.5 becomes 0 and 2147483647.5 still
  // fits an int, so both reach the library and fail there. 2147483648 and -2147483649 are refused
  // earlier, as are 2^63 and -2^63 for row numbers and 1e39, which is too large for a float. A
  // handle must be a full uint64 scalar that belongs to an open file; the same number as uint32, a
  // sparse array or a cell is refused.
  std::pair<Values, char const*> const cases[] = {
      {{}, "minrhs"},
      {{"Open_File"}, "unknownFunction Open_File"},
      {{""}, "unknownFunction "},
      {{1}, "unhandledClass double"},
      {{"file_mode", matrix::scalar<std::uint64_t>(4096)}, "invalidFilePointer"},
      {{"file_mode", matrix::scalar<std::uint32_t>(1)}, "invalidFilePointer"},
      {{"file_mode", sparse(array({4, 4}))}, "invalidFilePointer"},
      {{"file_mode", Strings{"x"}}, "invalidFilePointer"},
      {{"movabs_hdu", file, -0.5}, "libraryError 301"},
      {{"read_record", file, 2147483647.5}, "libraryError 203"},
      {{"movabs_hdu", file, 2147483648.0}, "argumentOutOfBounds"},
      {{"movabs_hdu", file, -2147483649.0}, "argumentOutOfBounds"},
      {{"movabs_hdu", file, NAN}, "argumentOutOfBounds"},
      {{"movabs_hdu", file, Numbers{}}, "argumentOutOfBounds"},
      {{"movabs_hdu", file, sparseOne}, "unhandledClass sparse double"},
      {{"movabs_hdu", file, Strings{"1"}}, "unhandledClass cell"},
      {{"insert_rows", file, -0x1p63, 1}, "argumentOutOfBounds"},
      {{"insert_rows", file, 1, 0x1p63}, "argumentOutOfBounds"},
      {{"set_hcomp_scale", file, 1e39}, "argumentOutOfBounds"},
      {{"set_tile_dim", file, matrix::scalar(1.0f)}, "unhandledClass single"},
      {{"set_tile_dim", file, sparseOne}, "unhandledClass sparse double"},
      {{"set_tile_dim", file, Numbers{1, NAN}}, "argumentOutOfBounds"},
      {{"read_card", file, 1}, "unhandledClass double"},
  };
  // The cases share one handle, so a rejected call must not close the file.
  for (auto const& [inputs, error] : cases) expectError(inputs, error);

  // expectError compares only the last part of an identifier and drops the library's text, so both
  // are checked in full here.
  EXPECT_ERROR_ID(run({"movabs_hdu", file, NAN}), "Vexor:imagesci:validate:argumentOutOfBounds");
  Message const error = errorOf([&] { run({"read_key_dbl", file, "ABSENT"}); });
  EXPECT_EQ(error.id, "Vexor:imagesci:fits:libraryError");
  EXPECT_THAT(error.arguments, ElementsAre("202", "keyword not found in header"));
}

TEST_F(Gateway, HandlesLastFromOpeningToClosing) {
  expectError({"open_file", path, kReadOnly}, "libraryError 104");
  // With nothing open the list is an empty uint64 array of 0 by 0, not a column of length zero.
  expectOutputs({"get_open_files"}, {array<std::uint64_t>({0, 0})});

  writeSample();
  Values const files = {open(), open(), open()};
  std::set<std::uint64_t> handles;
  for (Value const& file : files) handles.insert(values<std::uint64_t>(file.get())[0]);
  // Opening one file three times must give three different handles, since the set would merge
  // equal ones. The set is also sorted, so the list is expected in ascending order.
  expectOutputs({"get_open_files"}, {array<std::uint64_t>({3, 1}, {handles.begin(), handles.end()})});

  expectOutputs({"file_mode", files[0]}, {"READONLY"});
  run({"close_file", files[0]});
  // A closed handle is refused by the gateway itself and does not reach the library.
  expectError({"close_file", files[0]}, "invalidFilePointer");
  // Deleting works through a handle opened for reading, and while a third handle to the file is
  // still open.
  run({"delete_file", files[1]});
  expectError({"file_mode", files[1]}, "invalidFilePointer");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Gateway, DeletingAFileRetiresTheHandlesThatShareIt) {
  writeSample();
  Value const first = open(kReadWrite);
  Value const second = open(kReadWrite);
  // A file in memory, there to show that deleting retires just the handles of the deleted file.
  Value const unrelated = run({"create_file", "mem://"});
  run({"delete_file", first});
  expectError({"get_num_hdus", second}, "invalidFilePointer");
  // The second handle has left the list without a close of its own.
  expectOutputs({"get_open_files"}, {unrelated});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Gateway, AFileWithoutAPrimaryArrayTakesNoRecordsAndIsNotKept) {
  Value const file = create();
  // Some of these calls lack arguments, yet the missing primary array is what gets reported: that
  // check comes before the one on the number of arguments.
  for (char const* name : {"update_key", "write_chksum", "write_comment", "write_date", "write_history"}) {
    expectError({name, file}, "invalidPrimaryArray");
  }
  expectError({"set_bscale", file, 2, 0}, "invalidPrimaryArray");
  // delete_key has no such check, so it gets as far as the library, which cannot find the keyword.
  expectError({"delete_key", file, "A"}, "libraryError 202");
  // Closing succeeds, but a file that never got a primary array is removed with a warning that
  // names it.
  run({"close_file", file});
  // ASSERT rather than EXPECT, because the next line reads the first warning and needs it to
  // exist.
  ASSERT_THAT(warnings.ids(), ElementsAre("Vexor:imagesci:fits:deletingFile"));
  EXPECT_THAT(warnings.warnings()[0].arguments, ElementsAre(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  expectError({"file_mode", file}, "invalidFilePointer");
}

TEST_F(Gateway, UnloadingClosesWhatWasLeftOpen) {
  // The first unload has no open files, so it must pass without a warning.
  run({"get_version"});
  bundle.unload();
  EXPECT_TRUE(warnings.ids().empty());

  Value const file = create();
  run({"create_img", file, 8, Numbers{1}});
  // Writes the value 7, given as a double by type 82, to the single pixel of the image. It has to
  // survive the unload.
  run({"write_subset", file, 7, 82, 1, 1});
  // Gets no image at all, so unloading deletes it, while the first file is closed and kept.
  run({"create_file", folder / "blank.fits"});
  bundle.unload();
  // One warning for each file, in the order in which they were opened.
  EXPECT_THAT(warnings.ids(),
              ElementsAre("Vexor:imagesci:fits:closingFileHandle", "Vexor:imagesci:fits:deletingFile"));
  EXPECT_FALSE(std::filesystem::exists(folder / "blank.fits"));
  expectValid(path);
  EXPECT_EQ(py.text("fits.getdata(path)"), "[7]");
  // This call loads the bundle again, and a handle from before the unload means nothing to it.
  expectError({"file_mode", file}, "invalidFilePointer");
}

// While it lives, no file can grow beyond one FITS block.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &limit_);
    // Lowers only the soft limit. The hard limit stays, so the destructor may raise the soft one
    // again without special rights.
    rlimit const small{2880, limit_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    // The limit goes back before the signal handler. The other way round, a write in between could
    // still raise SIGXFSZ with its default action, which ends the process.
    setrlimit(RLIMIT_FSIZE, &limit_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit limit_{};
  // This initializer runs before the constructor's body, so the signal is already ignored when the
  // limit drops. A write past the limit then fails with an error instead of ending the process.
  void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(Gateway, AFailedCloseIsReportedAndRetiresTheHandle) {
  Values const files = {create(), run({"create_file", folder / "second.fits"})};
  // 100,000 one-byte pixels take 35 blocks of 2880 bytes, far more than the limit set below lets a
  // file hold.
  for (Value const& file : files) run({"create_img", file, 8, Numbers{100'000}});
  Message closing;
  Message unloading;
  {
    // The limit covers only this block. The images were created before it, so it is the closing
    // that runs into it.
    FullDisk const disk;
    closing = errorOf([&] { run({"close_file", files[0]}); });
    // Although the close failed, its handle is gone and only the other file is listed.
    expectOutputs({"get_open_files"}, {files[1]});
    unloading = errorOf([&] { bundle.unload(); });
  }
  EXPECT_EQ(closing.id, "Vexor:imagesci:fits:libraryError");
  // The same failure has another identifier when it comes from an unload instead of a call.
  EXPECT_EQ(unloading.id, "Vexor:imagesci:fits:libraryWarning");
}

TEST_F(Gateway, AFailedCreationLeavesTheFileAsItWas) {
  writeSample();
  std::string const sample = readFile(path);
  Strings const names(50, "a");
  Strings formats(50, "J");
  // Only the last of the 50 formats is bad, so the failure comes after many good columns, when a
  // table could already be half written.
  formats.back() = "?";
  Strings const one = {"?"};
  // From the first HDU an insertion would have to move the ones behind it; from the third, the
  // last, it would go at the end.
  for (int const hdu : {1, 3}) {
    Value const file = open(kReadWrite);
    // The expected error can depend on the current HDU: the last case gives 262 from the first HDU
    // and 234 from the third.
    std::pair<Values, char const*> const cases[] = {
        {{"create_img", file, 7, Numbers{2}}, "libraryError 211"},
        {{"img_compress", file, file}, "libraryError 101"},
        {{"insert_img", file, 8, Numbers{-2}}, "libraryError 213"},
        {{"create_tbl", file, 5, 0, one, one, one, ""}, "libraryError 235"},
        {{"create_tbl", file, kBinaryTable, 0, names, formats, names, ""}, "libraryError 262"},
        {{"insert_btbl", file, 0, one, one, one, "", 0}, "libraryError 262"},
        {{"insert_btbl", file, 900, one, Strings{std::string(30, '0') + "1J"}, one, "", 0},
         "libraryError 261"},
        {{"insert_atbl", file, 4, 900, one, Numbers{1}, one, one, ""},
         hdu == 1 ? "libraryError 262" : "libraryError 234"},
    };
    for (auto const& [inputs, error] : cases) {
      // Sets the position for each case, as the call before may have left another HDU current.
      run({"movabs_hdu", file, hdu});
      expectError(inputs, error);
    }
    // Compared only after closing, so that anything still held back for writing would be in the
    // file by then.
    run({"close_file", file});
    EXPECT_EQ(std::filesystem::file_size(path), sample.size());
    // EXPECT_TRUE keeps a mismatch from printing both binary files. The size check above gives the
    // readable hint.
    EXPECT_TRUE(readFile(path) == sample);
  }
}

TEST_F(Gateway, CopiesInsertsFindsAndDeletesHdus) {
  writeSample();
  std::string const sourcePath = folder.write("source.fits", readFile(path));
  Value const source = run({"open_file", sourcePath, kReadOnly});
  Value const file = create();
  for (int const hdu : {1, 2, 3}) {
    run({"movabs_hdu", source, hdu});
    // Appends the source's current HDU, so the loop rebuilds the sample in its order.
    run({"copy_hdu", source, file});
  }
  // Only three HDUs were copied, so a move to the fourth runs past the end of the file.
  expectError({"movabs_hdu", file, 4}, "libraryError 107");
  run({"movnam_hdu", file, -1, "BIN", 0});
  // The image goes in behind BIN and becomes current, so one step back is BIN again. Deleting BIN
  // makes the following HDU current, which is the new image, hence IMAGE_HDU.
  run({"insert_img", file, -32, Numbers{4, 5}});
  run({"movrel_hdu", file, -1});
  expectOutputs({"delete_hdu", file}, {"IMAGE_HDU"});
  finish(file);
  // Python lists the axes slowest first, so the image made as {4, 5} has the shape (5, 4). TXT has
  // moved from fourth place to third and still holds its 7.
  EXPECT_EQ(py.text("[hdu.data.shape for hdu in hdus], hdus['TXT'].data['n'][0]"),
            "([(2, 3), (5, 4), (1,)], 7)");
}

}  // namespace
}  // namespace test::fits
