/*
 * Checks reading, writing and compressing of images by comparing the library's results with arrays
 * that Python computes or reads from the same files. Files go both ways: Python writes them for
 * the operations to read, or the operations write them and `finish` precedes the look at `hdus`.
 * FITS counts pixels from 1 with the fastest axis first, while numpy lists that axis last, so
 * expected arrays are transposed. The tests of refusals also check the error's key and, where a
 * file must survive, its bytes.
 */
#include <filesystem>

#include "tests/fits/fixture.hpp"

namespace test::fits {
namespace {

using Images = FitsTest;

// CFITSIO's datatype code for doubles. It describes the array in memory and has to agree with its
// class; it is independent of the pixel type in the file.
constexpr int kDoubleData = 82;

TEST_F(Images, EveryPixelTypeTravelsBothWays) {
  // `bitpix` is given to `create_img` and `datatype` to `write_subset`. `stored` is the type in
  // the file without its offset: FITS keeps u2 as signed 16-bit integers with a BZERO, so it is
  // reported as SHORT_IMG.
  struct Case {
    std::string dtype;
    int bitpix;
    int datatype;
    char const* stored;
  };
  Case const cases[] = {
      {"u1", 8, 11, "BYTE_IMG"},      {"i1", 10, 12, "BYTE_IMG"},   {"i2", 16, 21, "SHORT_IMG"},
      {"u2", 20, 20, "SHORT_IMG"},    {"i4", 32, 31, "LONG_IMG"},   {"u4", 40, 30, "LONG_IMG"},
      {"i8", 64, 81, "LONGLONG_IMG"}, {"f4", -32, 42, "FLOAT_IMG"}, {"f8", -64, 82, "DOUBLE_IMG"},
  };
  for (auto const& [dtype, bitpix, datatype, stored] : cases) {
    SCOPED_TRACE(dtype);
    py.run("x = np.arange(24).reshape(2, 3, 4).astype('" + dtype + "')");
    // The first and last pixels take the type's extreme values, where a wrong offset or a detour
    // through a narrower type would show.
    py.run(R"(
      limits = (np.finfo if x.dtype.kind == 'f' else np.iinfo)(x.dtype)
      x.flat[0], x.flat[-1] = limits.min, limits.max
      fits.writeto(path, x, overwrite=True)
    )");
    Value const pixels = py.array("x.T");
    Value file = open();
    expectOutputs({"get_img_type", file}, {stored});
    expectOutputs({"read_subset", file, Numbers{1, 1, 1}, Numbers{4, 3, 2}, Numbers{1, 1, 1}}, {pixels});
    // Along the first axis 2 to 4 by 2 takes pixels 2 and 4, `1::2` in Python; along the second 1
    // to 3 by 2 takes 1 and 3, `::2`.
    expectOutputs({"read_subset", file, Numbers{2, 1, 1}, Numbers{4, 3, 2}, Numbers{2, 2, 1}},
                  {py.array("x.T[1::2, ::2]")});
    run({"close_file", file});

    // Now the other way: the same pixels are written by the operations and compared by Python.
    file = create();
    run({"create_img", file, bitpix, Numbers{4, 3, 2}});
    run({"write_subset", file, pixels, datatype, Numbers{1, 1, 1}, Numbers{4, 3, 2}});
    finish(file);
    EXPECT_TRUE(py.scalar<bool>("np.array_equal(hdus[0].data, x)"));
  }
}

TEST_F(Images, ScalingChoosesTheClassAndCanBeOverridden) {
  // The stored integers are (10 - 10) / 0.5 = 0, (10.5 - 10) / 0.5 = 1 and (12 - 10) / 0.5 = 4.
  // They are read as singles because of the scaling.
  py.run(R"(
    hdu = fits.PrimaryHDU(np.array([10.0, 10.5, 12.0]))
    hdu.scale('int16', bscale=0.5, bzero=10)
    hdu.writeto(path)
  )");
  Value const file = open();
  expectOutputs({"read_subset", file, 1, 3, 1}, {array<float>({3, 1}, {10, 10.5, 12})});
  // With a scale of 2 and a zero of 1 the stored 0, 1 and 4 become 1, 3 and 9: the override
  // replaces the header's scaling and is not applied on top of it.
  run({"set_bscale", file, 2, 1});
  expectOutputs({"read_subset", file, 1, 3, 1}, {array<float>({3, 1}, {1, 3, 9})});
}

// A last pixel outside the image is allowed if the step does not reach it: 1 to 4 by 2 on an axis
// of 3 takes pixels 1 and 3.
TEST_F(Images, SubsetsStayInsideTheImageAndTheData) {
  Value const file = create();
  run({"create_img", file, -64, Numbers{3, 2}});
  Value const data = array({3, 2}, {1, 2, 3, 4, 5, 6});
  Numbers const ones = {1, 1};
  Numbers const whole = {3, 2};
  run({"write_subset", file, data, kDoubleData, ones, whole});

  // In order: beyond the first axis, beyond the second, a pixel 0, a first behind the last, and
  // too few numbers in the first and in the last.
  std::pair<Numbers, Numbers> const badRanges[] = {{ones, {4, 1}}, {ones, {1, 3}}, {{0, 1}, ones},
                                                   {{2, 1}, ones}, {{1}, whole},   {ones, {3}}};
  for (auto const& [first, last] : badRanges) {
    expectError({"read_subset", file, first, last, ones}, "argumentOutOfBounds");
    expectError({"write_subset", file, data, kDoubleData, first, last}, "argumentOutOfBounds");
  }
  // A step must be positive and have one number for each axis.
  for (Numbers const& step : {Numbers{0, 1}, Numbers{1, -1}, Numbers{1}}) {
    expectError({"read_subset", file, ones, whole, step}, "argumentOutOfBounds");
  }
  // The range has 6 pixels and the data 5. The next ones have the right count but a class that
  // does not go with the datatype.
  expectError({"write_subset", file, array({5, 1}), kDoubleData, ones, whole}, "argumentOutOfBounds");
  expectError({"write_subset", file, array<float>({3, 2}), kDoubleData, ones, whole}, "argumentOutOfBounds");
  expectError({"write_subset", file, array<int>({3, 2}), 41, ones, whole},
              "argumentOutOfBounds");  // TLONG is a long
  expectError({"write_subset", file, sparse(array({3, 2})), kDoubleData, ones, whole},
              "unhandledClass sparse double");
  // This datatype is not caught beforehand; the refusal is CFITSIO's own status.
  expectError({"write_subset", file, data, 16, ones, whole}, "libraryError 410");

  // Only the pixels that the step reaches count.
  expectOutputs({"read_subset", file, ones, Numbers{4, 9e18}, Numbers{2, 9e18}}, {array({2, 1}, {1, 3})});
  run({"write_subset", file, Numbers{8, 9}, kDoubleData, Numbers{2, 1}, Numbers{2, 2}});
  finish(file);
  // The two values went to the second pixel of both rows, which are elements 2 and 5 of the six.
  EXPECT_EQ(py.get<double>("hdus[0].data.T"), (Numbers{1, 8, 3, 4, 9, 6}));
}

TEST_F(Images, ReportsWhatCannotBeRead) {
  py.run(
      "fits.HDUList([fits.PrimaryHDU(), fits.ImageHDU(np.full(2, 2**63, 'u8')), "
      "fits.ImageHDU(np.ones(9000))]).writeto(path)");
  // The 9000 doubles take 72000 bytes, 25 blocks. With 10 of them cut off 43200 bytes remain, 5400
  // pixels, so the header is intact and the read runs into the end of the file.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 10 * 2880);
  Value const file = open();
  expectOutputs({"get_img_size", file}, {array({0, 0})});
  expectError({"read_subset", file, 1, 1, 1}, "libraryError 320");
  run({"movabs_hdu", file, 2});
  // 2^63 is one more than the largest int64, hence the overflow.
  expectError({"read_subset", file, 1, 2, 1}, "libraryError 412");
  run({"movabs_hdu", file, 3});
  expectError({"read_subset", file, 1, 9000, 1}, "libraryError 108");
}

// The library would divide by the tile sizes as it reads the third header, or stop counting HDUs there. It
// reads it to count, find or add HDUs, and to move those that follow when a table grows by blocks.
TEST_F(Images, CompressedImagesWithoutTilesAreRefusedBeforeTheyAreRead) {
  // `rewrite` starts from `original` each time, so the cases do not add up. A key left out becomes
  // an empty COMMENT, which keeps the header's length and with it the place of everything behind.
  py.run(R"(
    x = np.arange(64 * 48, dtype='i4').reshape(48, 64)
    table = fits.BinTableHDU.from_columns([fits.Column('n', 'J', array=[1, 2]), fits.Column('v', 'PJ()', array=[[1], [2]])])
    fits.HDUList([fits.PrimaryHDU(), table, fits.CompImageHDU(x)]).writeto(path)
    original = open(path, 'rb').read()
    def rewrite(changes):  # None leaves a key out
      data = bytearray(original)
      for key, value in changes.items():
        at = data.find(key.ljust(8).encode() + b'=')
        data[at:at + 80] = ('COMMENT' if value is None else f'{key:8}= {value:>20}').ljust(80).encode()
      open(path, 'wb').write(data)
  )");
  // The source for `copy_hdu` and `img_compress` below; it is valid, so their errors can come only
  // from the target.
  Value const other = run({"create_file", "mem://"});
  run({"create_img", other, 8, Numbers{1}});

  // 0.5 counts as 0 when read as an integer. Without ZTILE1 the tile is as long as the first axis,
  // so a ZNAXIS1 of 0 gives the same error.
  std::pair<char const*, char const*> const cases[] = {
      {"{'ZTILE1': 0}", "invalidTileSize 3 1 0"},
      {"{'ZTILE2': -1}", "invalidTileSize 3 2 -1"},
      {"{'ZTILE1': 0.5}", "invalidTileSize 3 1 0"},
      {"{'ZTILE1': None, 'ZNAXIS1': 0}", "invalidTileSize 3 1 0"},  // A tile is then a row.
  };
  for (auto const& [changes, error] : cases) {
    SCOPED_TRACE(changes);
    py.run(std::string("rewrite(") + changes + ")");
    std::string const before = readFile(path);
    for (int const mode : {kReadOnly, kReadWrite}) {
      Value const file = open(mode);
      for (Values const& inputs : {Values{"get_num_hdus", file}, Values{"movabs_hdu", file, 3},
                                   Values{"movnam_hdu", file, 0, "NONE", 0}}) {
        expectError(inputs, error);
      }
      // The HDU before the bad one stays usable; a step of 1 from it would reach the third.
      expectOutputs({"movabs_hdu", file, 2}, {"BINARY_TBL"});
      expectError({"movrel_hdu", file, 1}, error);
      if (mode == kReadWrite) {
        // The table has 2 rows of 12 bytes in one block. 5000 more rows need 60000 bytes and 4000
        // integers in the heap 16000, so these changes would have to move the third HDU.
        for (Values const& inputs : {
                 Values{"delete_hdu", file},
                 Values{"create_img", file, 8, Numbers{}},
                 Values{"insert_img", file, 8, Numbers{}},
                 Values{"create_tbl", file, kBinaryTable, 0, Strings{}, Strings{}, Strings{}, ""},
                 Values{"insert_btbl", file, 0, Strings{}, Strings{}, Strings{}, "", 0},
                 Values{"insert_rows", file, 2, 5000},
                 Values{"insert_col", file, 3, "w", "1000D"},
                 Values{"write_col", file, 1, 3, matrix::row<int>(std::vector<int>(2000))},
                 Values{"write_col", file, 2, 1, cell({matrix::row<int>(std::vector<int>(4000))})},
                 Values{"copy_hdu", other, file},
                 Values{"img_compress", other, file},
             }) {
          expectError(inputs, error);
        }
      }
      // After all the refusals the current HDU is still the second, and its rows are as they were.
      expectOutputs({"get_hdu_num", file}, {2});
      expectOutputs({"read_col", file, 1, 1, 2}, {matrix::row<int>({1, 2})});
      run({"close_file", file});
    }
    // A name that selects an HDU or filters the file has the library read the headers as it opens it.
    for (char const* selection : {"[2]", "[1][col n]"})
      expectError({"open_file", path + selection, kReadOnly}, error);
    // The number in brackets counts from 0, so [1] is HDU 2, which can be reached without reading
    // the third header.
    Value const selected = run({"open_file", path + "[1]", kReadOnly});
    expectOutputs({"get_hdu_num", selected}, {2});
    run({"close_file", selected});
    EXPECT_EQ(readFile(path), before);
  }
}

TEST_F(Images, RefusesShapesThatWouldCrashTheLibrary) {
  Value const empty = run({"create_file", "mem://"});
  // An empty image is accepted here, uncompressed. The same axes are refused below once
  // compression is set.
  run({"create_img", empty, 16, Numbers{0, 4}});
  Value const file = create();
  expectError({"create_img", file, 16, Numbers(400, 1)}, "libraryError 212");
  // Each size is 2^40 and their product 2^80, beyond any 64-bit count.
  expectError({"set_tile_dim", file, Numbers{0x1p40, 0x1p40}}, "argumentOutOfBounds");
  expectError({"img_compress", empty, file}, "libraryError 213");
  run({"set_compression_type", file, 11});
  expectError({"create_img", file, 16, Numbers{0, 4}}, "libraryError 213");
}

TEST_F(Images, CompressedImagesUnpackToTheOriginal) {
  py.setText("plain", folder / "plain.fits");
  // The remainders lie between 0 and 250; PLIO_1 cannot store negative pixels, so one image serves
  // all methods.
  py.run("x = (np.arange(32 * 24) * 7 % 251).astype('i2').reshape(24, 32); fits.writeto(plain, x)");
  Value const source = run({"open_file", folder / "plain.fits", kReadOnly});

  for (std::string const method : {"RICE_1", "GZIP_1", "GZIP_2", "PLIO_1", "HCOMPRESS_1"}) {
    SCOPED_TRACE(method);
    Value const file = create();
    // The method and the tile size must be set before `img_compress`, which uses the target's
    // settings.
    run({"set_compression_type", file, run({"get_constant_value", method})});
    run({"set_tile_dim", file, Numbers{16, 8}});
    run({"img_compress", source, file});
    expectOutputs({"is_compressed_image", file}, {matrix::scalar(true)});
    // Tiles of 16 x 8 cut the 32 x 24 image into 2 x 3, and the steps of 3 and 2 cross their
    // borders.
    expectOutputs({"read_subset", file, Numbers{1, 1}, Numbers{32, 24}, Numbers{3, 2}},
                  {py.array("x.T[::3, ::2]")});
    finish(file);
    EXPECT_EQ(py.text("'{ZCMPTYPE} {ZTILE1} {ZTILE2}'.format_map(fits.getheader(path, 1, "
                      "disable_image_compression=True))"),
              method + " 16 8");

    // ASSERT, because without funpack's output there is nothing for the next line to read. The
    // method in the name gives each round a file of its own.
    ASSERT_EQ(runProgram({"funpack", "-O", path + method, path}).status, 0);
    EXPECT_TRUE(py.scalar<bool>("np.array_equal(fits.getdata(path + '" + method + "'), x)"));
  }
}

TEST_F(Images, CompressionSettingsReachTheFile) {
  Value const file = create();
  run({"set_compression_type", file, 41});
  run({"set_hcomp_scale", file, 2.5});
  run({"set_hcomp_smooth", file, 1});
  run({"create_img", file, 16, Numbers{16, 16}});
  run({"write_subset", file, array<short>({16, 16}), 21, Numbers{1, 1}, Numbers{16, 16}});
  // Settings hold for images created after them, so this must come before the second `create_img`
  // and leaves the first image compressed.
  run({"set_compression_type", file, run({"get_constant_value", "NOCOMPRESS"})});
  run({"create_img", file, 16, Numbers{2}});
  finish(file);
  EXPECT_EQ(py.text("'{ZVAL1} {ZVAL2}'.format_map(fits.getheader(path, 1, disable_image_compression=True))"),
            "2.5 1");
  // A compressed image is a binary table and cannot be the primary HDU, so it is `hdus[1]` and the
  // plain image `hdus[2]`.
  EXPECT_EQ(py.text("type(hdus[2]).__name__"), "ImageHDU");
}

}  // namespace
}  // namespace test::fits
