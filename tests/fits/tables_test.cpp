/*
 * Checks the table calls of a FITS binding against Astropy, which acts as the independent second
 * side: it writes files that read_col must read, and it reads what write_col has written. For the
 * first way a test calls openTable; for the second it creates a table, writes to it, calls finish
 * and then looks at the data through column or hdus. Python variables last from one py.run to the
 * next, so a column expression can name arrays that were set up before. In numeric results the
 * elements of a table row run down and the rows run across, hence transposes such as x.T.
 */
#include <filesystem>

#include "tests/fits/fixture.hpp"

namespace test::fits {
namespace {

class Tables : public FitsTest {
 protected:
  // Has Astropy write a table of these columns, and opens it.
  Value openTable(std::string const& columns, std::string const& kind = "BinTableHDU") {
    // C is an alias that keeps the column lists short, and it stays defined for later Python code.
    py.run("C = fits.Column\nfits." + kind + ".from_columns([" + columns +
           "]).writeto(path, overwrite=True)");
    Value file = open();
    // Astropy puts an empty primary HDU in front of a table, so the table is HDU 2 here and
    // hdus[1] in Python.
    run({"movabs_hdu", file, 2});
    return file;
  }

  // Takes the library's column number, which starts at 1, while Astropy's field counts from 0. The
  // rows go through tolist so that the text shows plain Python numbers and does not depend on how
  // NumPy prints its own types. The variable hdus must be open already.
  std::string column(int number) {
    return py.text("[np.asarray(row).tolist() for row in hdus[1].data.field(" + std::to_string(number - 1) +
                   ")]");
  }

  // The second output of read_col: one int8 per element, 1 where the stored value is null. A
  // column holding 99 and 5 with null value 99 gives {1, 0}.
  static Array flags(Dims const& dims, std::vector<std::int8_t> const& set = {}) {
    return array<std::int8_t>(dims, set);
  }
  // The code units fill the matrix column by column: {2, 3} with "adb c " has the rows "abc" and
  // "d  ".
  static Array chars(Dims const& dims, std::u16string const& units) {
    return array<qxChar>(dims, {units.begin(), units.end()});
  }
};

TEST_F(Tables, EveryFixedWidthTypeTravelsBothWays) {
  // The factors keep the numbers in range: 29 * -1000 fits in i2 and 29 * 8 = 232 in u1. Adding
  // 2**60 catches a detour through double, whose spacing there is 256, so that all 30 values would
  // become the same.
  std::pair<std::string, char const*> const cases[] = {
      {"10X", "(n % 3 == 0).astype('i1')"},     {"10L", "n % 3 == 0"},
      {"10B", "(n * 8).astype('u1')"},          {"10I", "(n * -1000).astype('i2')"},
      {"10J", "(n * -10**7).astype('i4')"},     {"10K", "n + 2**60"},
      {"10E", "(n / 7).astype('f4')"},          {"10D", "n / 7"},
      {"10C", "(n / 7 - 2j * n).astype('c8')"}, {"10M", "n / 7 - 2j * n"},
  };
  for (auto const& [format, expression] : cases) {
    SCOPED_TRACE(format);
    py.run(std::string("n = np.arange(30).reshape(3, 10); x = ") + expression);
    Value file = openTable("C('a', '" + format + "', array=x)");
    expectOutputs({"read_col", file, 1, 1, 3}, {py.array("x.T"), flags({10, 3})});
    // Asking for one output must work as well as asking for two; the first row is skipped to check
    // the offset.
    expectOutputs({"read_col", file, 1, 2, 2}, {py.array("x[1:].T")});
    // Zero rows are a valid request and keep the column's height: 10 by 0, not 0 by 0.
    expectOutputs({"read_col", file, 1, 1, 0}, {py.array("x[:0].T"), flags({10, 0})});
    // Rows 2 to 4 are asked for, but the table ends at row 3.
    expectError({"read_col", file, 1, 2, 3}, "libraryError 307");
    run({"close_file", file});

    file = createTable({format});
    run({"write_col", file, 1, 1, py.array("x.T")});
    finish(file);
    EXPECT_TRUE(py.scalar<bool>("np.array_equal(hdus[1].data['c1'], x)"));
  }
}

TEST_F(Tables, EveryVariableLengthTypeTravelsBothWays) {
  std::pair<std::string, std::string> const cases[] = {{"PB", "u1"}, {"PI", "i2"}, {"PJ", "i4"},
                                                       {"PK", "i8"}, {"PE", "f4"}, {"QD", "f8"},
                                                       {"PC", "c8"}, {"PM", "c16"}};
  for (auto const& [format, dtype] : cases) {
    SCOPED_TRACE(format);
    // The lengths 3, 0 and 1 put an empty row between two filled ones, so a wrong offset after it
    // would show.
    py.run("x = [np.arange(1, 1 + n).astype('" + dtype + "') for n in (3, 0, 1)]");
    Value const rows = cell({py.array("x[0]"), py.array("x[1]"), py.array("x[2]")}, {3, 1});
    Value file = openTable("C('a', '" + format + "()', array=x)");
    expectOutputs({"read_col", file, 1, 1, 3},
                  {rows, cell({flags({1, 3}), flags({1, 0}), flags({1, 1})}, {3, 1})});
    expectError({"read_col", file, 1, 4, 1}, "libraryError 307");
    run({"close_file", file});

    file = createTable({format});
    run({"write_col", file, 1, 1, rows});
    // The file is still the one being written, and reading a variable-length column from it is
    // refused. The contents are therefore checked through Astropy after finish.
    expectError({"read_col", file, 1, 1, 1}, "vlenRead");
    finish(file);
    EXPECT_EQ(column(1), py.text("[row.tolist() for row in x]"));
  }
}

// NaN, the infinities, -0 and subnormal numbers, each bit of them, and a number that scaling makes infinite.
TEST_F(Tables, FloatingPointColumnsGiveWhatIsStored) {
  // pairs joins the values with their own reverse, so NaN meets -2.2e-310 and a part that is not
  // finite stands beside one that is. same compares bytes, because NaN differs from itself and -0
  // equals 0 in a numeric comparison; astype first brings the big-endian FITS data to our byte
  // order. scale computes 2 * x + 1 in double and only then narrows: the single 3e38 becomes 6e38,
  // which is infinite as f4.
  py.run(R"(
    np.seterr(all='ignore')
    d = np.array([1.5, np.nan, np.inf, -np.inf, -0.0, 5e-324, -2.2e-310, 1e308])
    f = np.array([1.5, np.nan, np.inf, -np.inf, -0.0, 1e-45, -1e-39, 3e38], 'f4')
    def pairs(dtype, part):
      z = np.empty(8, dtype); z.real, z.imag = part, part[::-1]
      return z
    def same(ours, theirs):
      return ours.shape == theirs.shape and ours.tobytes() == theirs.astype(ours.dtype).tobytes()
    def scale(z):  # as the library does it, a part at a time and in double
      if z.dtype.kind != 'c':
        return (z.astype('f8') * 2 + 1).astype(z.dtype)
      s = np.empty(z.shape, z.dtype); s.real, s.imag = scale(z.real), scale(z.imag)
      return s
  )");
  std::pair<std::string, char const*> const cases[] = {
      {"2E", "f"}, {"2D", "d"}, {"2C", "pairs('c8', f)"}, {"2M", "pairs('c16', d)"}};
  for (auto const& [format, values] : cases) {
    SCOPED_TRACE(format);
    py.run(std::string("x = ") + values + ".reshape(4, 2)");
    // substr(1) drops the repeat count, so "2E" gives the variable-length format "PE()". Column v
    // gets only two arrays, of 2 and 6 elements, which is why just rows 1 and 2 of it are read
    // below.
    Value const file = openTable("C('a', '" + format + "', array=x), C('v', 'P" + format.substr(1) +
                                 "()', array=[x[0], x.ravel()[2:]])");
    py.run("hdus = fits.open(path); stored = hdus[1].data['a'].T; rows = hdus[1].data['v']");
    // Infinities are flagged like NaN, and a complex number is flagged if either of its parts is
    // not finite. The array is computed before any scaling and serves for both reads of column a.
    Value const nonFinite = py.array("(~np.isfinite(x.T)).astype('i1')");

    Values outputs = call(bundle, {"read_col", file, 1, 1, 4}, 2);
    py.setArray("ours", outputs[0].get());
    EXPECT_TRUE(py.scalar<bool>("same(ours, stored)")) << py.text("ours");
    EXPECT_TRUE(sameArray(outputs[1].get(), nonFinite.get()));

    // The "[1]" after the path opens the file at its first extension, so no movabs_hdu is needed.
    outputs = call(bundle, {"read_col", run({"open_file", path + "[1]", kReadOnly}), 2, 1, 2}, 2);
    for (int row : {0, 1}) {
      // A cell holds a 1 by n matrix but Astropy gives a vector, hence atleast_2d before the
      // shapes are compared.
      py.setArray("ours", qxGetCell(outputs[0].get(), row));
      EXPECT_TRUE(py.scalar<bool>("same(ours, np.atleast_2d(rows[" + std::to_string(row) + "]))"));
    }

    // The library flags what is stored, so a value that scaling makes infinite is not null.
    run({"set_tscale", file, 1, 2, 1});
    // Factor 2 and offset 1 are those built into scale. 1e308 turns infinite here although its
    // flag must stay 0, so the flags are compared with the same nonFinite as before.
    py.run("scaled = scale(x.T)");
    outputs = call(bundle, {"read_col", file, 1, 1, 4}, 2);
    py.setArray("ours", outputs[0].get());
    EXPECT_TRUE(py.scalar<bool>("same(ours, scaled)")) << py.text("ours, scaled");
    EXPECT_TRUE(sameArray(outputs[1].get(), nonFinite.get()));
  }
}

TEST_F(Tables, ScaledFlagsAreFoundPieceByPiece) {
  // The 90000 elements are meant to need more than one piece. Reading from row 2 drops the NaN at
  // 0 and moves the others by 3, to 69997 and 89996, the last element read. A flag placed relative
  // to its piece, or to the start of the table, would land elsewhere.
  py.run("x = np.arange(3 * 30000.0).reshape(30000, 3); x.flat[[0, 70000, 89999]] = np.nan, np.inf, np.nan");
  Value const file = openTable("C('a', '3D', array=x)");
  run({"set_tscale", file, 1, 0.5, 0});
  Values const outputs = call(bundle, {"read_col", file, 1, 2, 29999}, 2);
  EXPECT_TRUE(sameArray(outputs[0].get(), py.array("x[1:].T / 2").get()));
  EXPECT_TRUE(sameArray(outputs[1].get(), py.array("(~np.isfinite(x[1:].T)).astype('i1')").get()));
}

TEST_F(Tables, VariableLengthStringsAndBitsMayBeEmpty) {
  Value file = openTable("C('a', 'PA()', array=['longer', '', 'x'])");
  // Each character has its own flag, so "longer" has six and the empty string a 1 by 0 array.
  expectOutputs({"read_col", file, 1, 1, 3},
                {cell({matrix::text("longer"), chars({1, 0}, u""), matrix::text("x")}, {3, 1}),
                 cell({flags({1, 6}), flags({1, 0}), flags({1, 1})}, {3, 1})});
  run({"close_file", file});

  file = createTable({"1PA"});
  run({"write_col", file, 1, 1, Strings{"first", "2nd"}});
  finish(file);
  // Astropy gives such a row as separate characters, which are joined before the comparison.
  EXPECT_EQ(py.text("[''.join(row) for row in hdus[1].data['c1']]"), "['first', '2nd']");

  file = createTable({"1PX"});
  // Ten bits do not fill whole bytes, and the last one is set, so a lost second byte would be
  // noticed.
  Value const bits = flags({1, 10}, {1, 0, 0, 1, 0, 0, 0, 0, 0, 1});
  run({"write_col", file, 1, 1, cell({bits.get(), bits.get()})});
  // Row 1 is written again, now empty. Row 2 must keep its bits, as the read below confirms.
  run({"write_col", file, 1, 1, cell({flags({1, 0})})});
  run({"close_file", file});
  expectValid(path);
  file = run({"open_file", path + "[1]", kReadOnly});
  expectOutputs({"read_col", file, 1, 1, 2}, {cell({flags({1, 0}), bits.get()}, {2, 1})});
}

TEST_F(Tables, StringsAreReadAsRowsAndWrittenAsColumns) {
  Value file = openTable("C('a', '8A', array=['abc', 'd'])");
  // The text is cut to the longest string, 3 characters, while the flags cover the full field
  // width of 8.
  expectOutputs({"read_col", file, 1, 1, 2}, {chars({2, 3}, u"adb c "), flags({8, 2})});
  run({"close_file", file});

  file = createTable({"4A", "0A"});
  using namespace std::string_literals;
  // Each matrix column is one string: "a" with two NULs, "def" and "ghi". The s suffix is needed
  // because a plain literal would end at the first NUL when converted to a string. Strings may be
  // shorter than the field, here 3 of 4 characters.
  run({"write_col", file, 1, 1, chars({3, 3}, u"a\0\0defghi"s)});
  // A field of width 0 still has rows, so the text is 3 by 0 and the flags are 0 by 3.
  expectOutputs({"read_col", file, 2, 1, 3}, {chars({3, 0}, u""), flags({0, 3})});
  run({"delete_col", file, 2});
  finish(file);
  EXPECT_EQ(column(1), "['a', 'def', 'ghi']");

  // FITS allows only ASCII, but a wider character must not shift the strings that follow it.
  file = createTable({"4A", "4A2"});
  run({"write_col", file, 1, 1, chars({2, 2}, u"\u00e9abc")});
  expectOutputs({"read_col", file, 1, 2, 1}, {"bc"});
  run({"write_col", file, 2, 1, chars({2, 2}, u"abcd")});
  // "ab" and "cd" went in as columns and come out as rows, so the letters abcd are stored in the
  // order acbd.
  expectOutputs({"read_col", file, 2, 1, 2}, {chars({2, 2}, u"acbd")});
}

TEST_F(Tables, StringBuffersFitAWidthWithLeadingZeros) {
  Value const file = create();
  // The width is 20, written with nine digits. A buffer sized from the leading digits alone would
  // be too small for the text read below.
  run({"create_tbl", file, kAsciiTable, 0, Strings{"a"}, Strings{"A000000020"}, Strings{""}, ""});
  run({"write_col", file, 1, 1, chars({20, 2}, std::u16string(40, u'a'))});
  expectOutputs({"read_col", file, 1, 1, 2}, {chars({2, 20}, std::u16string(40, u'a'))});
}

TEST_F(Tables, ScalingAndNullsShowInTypesAndFlags) {
  Value const file = openTable(R"(
      C('u2', 'I', bzero=2**15, array=np.array([1, 65535], 'u2')),
      C('u4', 'J', bzero=2**31, array=np.array([1, 2**32 - 1], 'u4')),
      C('i1', 'B', array=[0, 1]),
      C('null', 'J', null=99, array=[99, 5]),
      C('nan', 'D', array=[1, np.nan]),
      C('list', 'PD()', array=[[1.0], [1.0, 2.0]]))");
  // The column is stored as signed 16-bit integers with an offset of 2**15, so 65535 is kept as
  // 32767. read_col applies the offset and gives the unsigned class.
  expectOutputs({"read_col", file, 1, 1, 2}, {matrix::row<std::uint16_t>({1, 65535})});
  expectOutputs({"read_col", file, 2, 1, 2}, {matrix::row<std::uint32_t>({1, 4294967295})});
  // An offset of -128 on unsigned bytes is how FITS holds signed bytes, and read_col refuses a
  // column of that type.
  run({"set_tscale", file, 3, 1, -128});
  expectError({"read_col", file, 3, 1, 2}, "unrecognizedValue 12");
  // The null value itself still comes out as 99; only the flag tells that it is null.
  expectOutputs({"read_col", file, 4, 1, 2}, {matrix::row({99, 5}), flags({1, 2}, {1, 0})});
  EXPECT_TRUE(sameArray(call(bundle, {"read_col", file, 5, 1, 2}, 2)[1].get(), flags({1, 2}, {0, 1})));

  // get_coltype gives the stored type and ignores the offset. get_eqcoltype takes it into account,
  // and the resulting type has no name here, hence the error.
  expectOutputs({"get_coltype", file, 1}, {"TSHORT", 1, 2});
  expectError({"get_eqcoltype", file, 1}, "unrecognizedValue 20");
  expectOutputs({"get_coltype", file, 6}, {"TDOUBLE"});
  // A column without a null value gives an empty matrix in its place.
  expectOutputs({"get_bcolparms", file, 1}, {"u2", "", "I", 1, 1, 32768, array({0, 0}), ""});
  run({"set_tscale", file, 5, 2, 3});
  expectOutputs({"read_col", file, 5, 1, 1}, {5});

  // The number before the pattern switches case sensitivity: with 1, "U*" finds neither u2 nor u4,
  // and with 0, "NAN" finds nan.
  expectOutputs({"get_col_name", file, 1, "U*"}, {Numbers{}, Strings{}});
  expectOutputs({"get_col_name", file, 0, "NAN"}, {5, Strings{"nan"}});
}

TEST_F(Tables, AsciiTablesTravelBothWays) {
  Value file = openTable(
      "C('s', 'A4', array=['ab', 'cd']), C('n', 'I8', array=[-3, 4]), C('x', 'D12.3', array=[.5, 8])",
      "TableHDU");
  // In an ASCII table a string has a single flag, not one per character as in a binary table.
  expectOutputs({"read_col", file, 1, 1, 2}, {chars({2, 2}, u"acbd"), flags({1, 2})});
  expectOutputs({"read_col", file, 2, 1, 2}, {matrix::row({-3, 4})});
  expectOutputs({"read_col", file, 3, 1, 2}, {Numbers{0.5, 8}});
  run({"close_file", file});

  file = create();
  run({"create_img", file, 8, Numbers{}});
  // The start position 21.9 is cut to 21, as the Python check shows. Field x then takes characters
  // 21 to 28 of the 30 in a row.
  run({"insert_atbl", file, 30, 2, Strings{"s", "n", "x"}, Numbers{1, 11, 21.9}, Strings{"A4", "I8", "F8.2"},
       Strings{"", "", "m"}, "T"});
  run({"write_col", file, 1, 1, chars({2, 2}, u"abcd")});
  expectError({"write_col", file, 1, 1, matrix::row<float>({1, 2})}, "unhandledClass single");
  run({"write_col", file, 2, 1, Numbers{-3, 4}});
  run({"write_col", file, 3, 1, Numbers{0.25, 8}});
  finish(file);
  EXPECT_EQ(py.text("hdus['T'].data.tolist(), hdus['T'].columns.starts, hdus['T'].columns[2].unit"),
            "([['ab  ', -3, 0.25], ['cd  ', 4, 8.0]], [1, 11, 21], 'm')");
}

TEST_F(Tables, RowsAndColumnsAreInsertedAndDeleted) {
  Value const file = create();
  run({"create_img", file, 8, Numbers{}});
  run({"insert_btbl", file, 3, Strings{"a", "b"}, Strings{"J", "J"}, Strings{"", ""}, "T", 0});
  run({"write_col", file, 2, 1, Numbers{1, 2, 3}});
  // The new rows go in after row 1, so b becomes 1, 0, 0, 2, 3. Deleting row 4 then removes the 2
  // and leaves 1, 0, 0, 3.
  run({"insert_rows", file, 1, 2});
  run({"delete_rows", file, 4, 1});
  run({"insert_col", file, 3, "c", "D"});
  run({"delete_col", file, 1});
  run({"create_tbl", file, kBinaryTable, 0, Strings{}, Strings{}, Strings{}, "NONE"});
  expectOutputs({"read_btblhdr", file}, {0, Strings{}, Strings{}, Strings{}, "NONE", 0});
  finish(file);
  EXPECT_EQ(py.text("hdus['T'].columns.names"), "['b', 'c']");
  EXPECT_EQ(column(1), "[1, 0, 0, 3]");
}

TEST_F(Tables, AnyNumbersBecomeTheColumnsComplexType) {
  Value const file = createTable({"C", "M", "C", "M"});
  // Precisions are crossed on purpose: doubles go to the single column and singles to the double
  // one. Real input gets an imaginary part of zero.
  run({"write_col", file, 1, 1, complexArray({1, 2}, {1, 2}, {3, 4})});
  run({"write_col", file, 2, 1, complexArray<float>({1, 2}, {1, 2}, {3, 4})});
  run({"write_col", file, 3, 1, matrix::row<short>({5, 6})});
  run({"write_col", file, 4, 1, Numbers{5, 6}});
  finish(file);
  for (int const number : {1, 2}) EXPECT_EQ(column(number), "[(1+3j), (2+4j)]");
  for (int const number : {3, 4}) EXPECT_EQ(column(number), "[(5+0j), (6+0j)]");
}

TEST_F(Tables, RefusedCallsLeaveTheTableAlone) {
  Value const file = createTable({"4I", "2B", "16X", "6A", "1PD", "1B"});
  // With this offset column 6 holds signed bytes, so int8 data is refused for it as for the plain
  // byte column 2.
  run({"update_key", file, "TZERO6", -128, "", 0});
  Strings const two = {"a", "b"};
  Strings const formats = {"I4", "I4"};
  // A new cell matrix has no arrays in its cells, which must give an error and not a crash.
  Value const unfilled = matrix::adopt(qxCreateCellMatrix(1, 2));
  // The numbers in badTableColumn are the height the column needs and the height given, so "4 3"
  // is a 3-row array for 4I. Columns 0 and 7 do not exist. The huge row count 0x1p62 must fail as
  // a bad row, before memory for it is asked for.
  std::pair<Values, char const*> const cases[] = {
      {{"write_col", file, 1, 1, array<short>({3, 5})}, "badTableColumn 4 3"},
      {{"write_col", file, 1, 1, array<std::uint16_t>({4, 1})}, "unhandledClass uint16"},
      {{"write_col", file, 1, 1, sparse(array({4, 1}))}, "unhandledClass sparse double"},
      {{"write_col", file, 2, 1, array<std::int8_t>({2, 1})}, "unhandledClass int8"},
      {{"write_col", file, 6, 1, array<std::int8_t>({1, 1})}, "unhandledClass int8"},
      {{"write_col", file, 3, 1, array<std::uint8_t>({16, 1})}, "unhandledClass uint8"},
      {{"write_col", file, 4, 1, array<std::uint8_t>({2, 1})}, "badTableColumn 6 2"},
      {{"write_col", file, 4, 1, array({6, 1})}, "unhandledClass double"},
      {{"write_col", file, 4, 1, array<std::int64_t>({6, 1})}, "unhandledClass int64"},
      {{"write_col", file, 4, 1, array<std::uint8_t>({6, 1})}, "unhandledClass uint8"},
      {{"write_col", file, 5, 1, 1}, "variableLengthFieldButNotCellArray"},
      {{"write_col", file, 5, 1, unfilled}, "argumentOutOfBounds"},
      {{"write_col", file, 7, 1, 1}, "libraryError 302"},
      {{"set_tscale", file, 7, 2, 0}, "libraryError 302"},
      {{"set_tscale", file, 0, 2, 0}, "libraryError 302"},
      {{"read_col", file, 1, 1, -1}, "argumentOutOfBounds"},
      {{"read_col", file, 1, 1, 0x1p62}, "libraryError 307"},
      {{"create_tbl", file, 1, 0, two, Strings{"I4"}, two, ""}, "argumentOutOfBounds"},
      {{"create_tbl", file, 1, 0, two, unfilled, two, ""}, "badCellString"},
      {{"create_tbl", file, 1, 0, cell({array({1, 1})}), formats, two, ""}, "badCellString"},
      {{"create_tbl", file, 1, 0, "a", formats, two, ""}, "unhandledClass char"},
      {{"insert_btbl", file, 0, two, formats, Strings{""}, "", 0}, "argumentOutOfBounds"},
      {{"insert_atbl", file, 9, 0, two, Numbers{1}, formats, two, ""}, "argumentOutOfBounds"},
      {{"insert_atbl", file, 9, 0, two, matrix::row({1, 5}), formats, two, ""}, "unhandledClass int32"},
  };
  for (auto const& [inputs, error] : cases) expectError(inputs, error);
  finish(file);
  // No refused call may have added an HDU or a row.
  EXPECT_EQ(py.text("len(hdus), hdus[1].header['NAXIS2']"), "(2, 0)");
}

// The library reads and writes every row of such a table at the place of the first.
TEST_F(Tables, AnAsciiTableWithoutRowLengthIsRefused) {
  // A header card is 80 bytes, so replacing exactly that many leaves the rest of the file in
  // place.
  py.run(R"(
    fits.TableHDU.from_columns([fits.Column('s', 'A4', array=['ab', 'cd']),
                                fits.Column('n', 'I8', array=[-3, 4])]).writeto(path)
    data = bytearray(open(path, 'rb').read())
    at = data.find(b'NAXIS1  =')
    data[at:at + 80] = f'NAXIS1  = {0:>20}'.ljust(80).encode()
    open(path, 'wb').write(data)
  )");
  std::string const before = readFile(path);
  for (int const mode : {kReadOnly, kReadWrite}) {
    Value const file = open(mode);
    run({"movabs_hdu", file, 2});
    // The row length is 0, while A4 and I8 together take 4 + 8 = 12 characters.
    expectError({"read_col", file, 2, 1, 2}, "invalidRowLength 0 12 2");
    if (mode == kReadWrite) expectError({"write_col", file, 2, 2, Numbers{5}}, "invalidRowLength 0 12 2");
    expectOutputs({"get_num_rows", file}, {2});
    run({"close_file", file});
  }
  // Even the read-write pass, with its refused write, must not change a byte.
  EXPECT_EQ(readFile(path), before);
}

TEST_F(Tables, ATruncatedTableIsALibraryError) {
  py.run("fits.BinTableHDU.from_columns([fits.Column('a', 'D', array=np.ones(9000))]).writeto(path)");
  // The 9000 doubles fill 25 blocks of 2880 bytes. Four blocks leave the two headers and data for
  // only 720 rows, so the header promises more than the file holds.
  std::filesystem::resize_file(path, 4 * 2880);
  expectError({"read_col", run({"open_file", path + "[1]", kReadOnly}), 1, 1, 9000}, "libraryError 108");
}

}  // namespace
}  // namespace test::fits
