/*
 * Writes FITS headers through library calls made by name, then checks them by reading the keys
 * back through the same calls and by opening the file with Astropy. A test usually builds a file
 * with a fixture helper, changes keys in the current HDU, calls finish, and only then inspects
 * hdus in Python. Calls act on the HDU that the handle was last moved to, so the order of
 * creating, moving and writing matters. The tests cover exact round trips of numbers and texts,
 * refusal of values that cannot be written or would break the structure, and deletion of keys and
 * records.
 */
#include "tests/fits/fixture.hpp"

namespace test::fits {
namespace {

class Headers : public FitsTest {
 protected:
  // Returns an open handle whose current HDU is the new image, so a test can write keys at once.
  // The test still has to close the file, in most cases through finish.
  Value createImage() {
    Value file = create();
    run({"create_img", file, 16, Numbers{4}});
    return file;
  }

  // An image, an ASCII table of one column and a compressed 4 x 4 image: an HDU of each kind that a header
  // lays out.
  Value createEveryKindOfHdu() {
    // The order fixes the HDU numbers that the tests rely on: 1 is the image, 2 the table and 3
    // the compressed image. The compression type is set only after the first two exist, since it
    // applies to images created later. HDU 3 is current on return.
    Value file = createImage();
    run({"create_tbl", file, kAsciiTable, 2, Strings{"a"}, Strings{"I4"}, Strings{""}, ""});
    run({"set_compression_type", file, run({"get_constant_value", "RICE_1"})});
    run({"create_img", file, 16, Numbers{4, 4}});
    run({"write_subset", file, array<short>({4, 4}), 21, Numbers{1, 1}, Numbers{4, 4}});
    return file;
  }
};

TEST_F(Headers, KeysOfEveryClassReachAstropy) {
  struct Case {
    Value value;
    int decimals;
    char const* seen;
  };
  // The expected text is Python's repr. Zero or negative decimals keep every digit the value
  // needs, so 1.0 / 3 with -1 stays 0.3333333333333333, while 3.14159 with 2 becomes 3.14.
  // Integers ignore decimals, and an array gives its first element, -7 of {-7, 8}. (1L << 53) + 1
  // has no exact double, so a detour through double would show ...992 instead of ...993.
  Case const cases[] = {
      {matrix::scalar(true), 0, "True"},
      {"it's", 0, "\"it's\""},
      {"", 0, "''"},
      {3.14159, 0, "3.14159"},
      {3.14159, 2, "3.14"},
      {matrix::scalar(0.125f), 0, "0.125"},
      {matrix::scalar(3.14159f), 1, "3.1"},
      {matrix::scalar<std::uint8_t>(200), 0, "200"},
      {matrix::row<short>({-7, 8}), 0, "-7"},
      {matrix::scalar(-70000), 3, "-70000"},
      {matrix::scalar((1L << 53) + 1), 0, "9007199254740993"},
      {complexArray({1, 1}, {1.26}, {2}), 1, "(1.3+2j)"},
      {complexArray<float>({1, 1}, {1.5}, {-2}), 3, "(1.5-2j)"},
      {complexArray({1, 1}, {1.234}, {5.678}), 0, "(1.234+5.678j)"},
      {complexArray({1, 1}, {1.0 / 3}, {0.1 + 0.2}), -2, "(0.3333333333333333+0.30000000000000004j)"},
      {complexArray<float>({1, 1}, {1.234f}, {1.0000001f}), 0, "(1.234+1.0000001j)"},
      {0.1 + 0.2, 0, "0.30000000000000004"},
      {1.0 / 3, -1, "0.3333333333333333"},
      {matrix::scalar(1.0000001f), 0, "1.0000001"},
  };
  Value const file = createImage();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The key exists first with a text value and the comment "kept". The second write changes the
    // class of the value and passes an empty comment, which must leave the old comment in place.
    run({"update_key", file, "K" + std::to_string(i), "replaced", "kept", 0});
    run({"update_key", file, "K" + std::to_string(i), cases[i].value, "", cases[i].decimals});
  }
  finish(file);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    py.run("card = hdus[0].header.cards['K" + std::to_string(i) + "']");
    // The conversion !r tells a text from a number or a logical: a text shows its quotes, and one
    // that holds an apostrophe is shown in double quotes.
    EXPECT_EQ(py.text("f'{card.value!r} {card.comment}'"), std::string(cases[i].seen) + " kept");
  }
}

TEST_F(Headers, ComplexKeysReadBackAsTheyWereWritten) {
  Value const file = createImage();
  // The imaginary part, -2.5e-300, is far below the range of single precision, so it would become
  // zero if either direction passed through float.
  Value const doubles = complexArray({1, 1}, {1.0 / 3}, {-2.5e-300});
  run({"update_key", file, "D", doubles, "", 0});
  expectOutputs({"read_key_dblcmp", file, "D"}, {doubles});

  run({"update_key", file, "S", complexArray<float>({1, 1}, {1.0000001f}, {-3e38f}), "", -1});
  Value const singles = run({"read_key_dblcmp", file, "S"});
  // The key is read as double, but its text has only the digits that identify the single.
  // 1.0000001f is really 1.00000011920929, so the doubles differ and only the values rounded to
  // float can be compared for equality.
  EXPECT_EQ(static_cast<float>(matrix::real<double>(singles.get())[0]), 1.0000001f);
  EXPECT_EQ(static_cast<float>(matrix::imag<double>(singles.get())[0]), -3e38f);
}

TEST_F(Headers, RealKeysReadBackAsTheyWereWritten) {
  Value const file = createImage();
  // Values that 15 digits do not restore, such as 0.1 + 0.2, which would come back as 0.3, along
  // with the most negative finite double and one near the lower end of the range.
  double const doubles[] = {0.1 + 0.2, 1.0 / 3, 1e-300 / 3, -1.7976931348623157e308, 123456789.12345678};
  for (double const value : doubles) {
    run({"update_key", file, "D", value, "", 0});
    expectOutputs({"read_key_dbl", file, "D"}, {matrix::scalar(value)});
  }
  // 16777215 is 2^24 - 1, 3.4028235e38f is the largest finite single, and 1e-45f rounds to the
  // smallest subnormal one. The negative decimals below must not shorten any of them.
  float const singles[] = {1.0000001f, 16777215.f, 3.4028235e38f, 1e-45f};
  for (float const value : singles) {
    run({"update_key", file, "S", matrix::scalar(value), "", -3});
    Value const read = run({"read_key_dbl", file, "S"});
    EXPECT_EQ(static_cast<float>(matrix::real<double>(read.get())[0]), value);
  }
  // What the default number of digits reads back is written as it was.
  run({"update_key", file, "D", 0.1, "", 0});
  run({"update_key", file, "S", matrix::scalar(1.5f), "", 0});
  // The whole card is compared, so the layout counts too: the value is right-aligned and ends in
  // column 30. Here 0.1 must not turn into a longer text such as 0.10000000000000001.
  expectOutputs({"read_card", file, "D"}, {"D       =                  0.1"});
  expectOutputs({"read_card", file, "S"}, {"S       =                  1.5"});
}

// The library refuses the subnormal numbers that it writes itself, and any that underflows.
TEST_F(Headers, SubnormalNumbersReadBackExactly) {
  Value const file = createImage();
  // The smallest subnormal double, the largest one in magnitude with a minus sign, and one in
  // between.
  for (double const value : {5e-324, -2.2250738585072009e-308, 1e-310}) {
    run({"update_key", file, "D", value, "", 0});
    expectOutputs({"read_key_dbl", file, "D"}, {matrix::scalar(value)});
    // The small number is tried as the real and as the imaginary part, each time beside an
    // ordinary number, so that both parts are read exactly on their own.
    for (Value const& pair :
         Values{complexArray({1, 1}, {value}, {1.5}), complexArray({1, 1}, {-2.0}, {value})}) {
      run({"update_key", file, "Z", pair, "", 0});
      expectOutputs({"read_key_dblcmp", file, "Z"}, {pair});
    }
  }
  finish(file);
  // D and Z still hold what the last pass of the loops wrote, 1e-310 and (-2, 1e-310). The
  // hexadecimal form compares D bit for bit.
  EXPECT_EQ(py.text("hdus[0].header['D'].hex(), hdus[0].header['Z']"),
            py.text("(1e-310).hex(), -2 + 1e-310j"));

  // Written by others: a D exponent, a number below the subnormal ones, and some that are no numbers.
  py.run(R"(
    cards = [('A', '1.0D-310'), ('B', '-1E-400'), ('C', '(1E-310, -4.9E-324)'), ('E', '1E400'),
             ('F', '(1E-310, X)'), ('G', '(1E-310 2)'), ('H', 'NaN')]
    records = ['SIMPLE  =                    T', 'BITPIX  =                    8', 'NAXIS   =                    0']
    records += [f'{key:8}= {text:>20}' for key, text in cards] + ['END']
    open(path, 'wb').write(''.join(f'{r:80}' for r in records).ljust(2880).encode())
  )");
  Value const written = open();
  Values outputs = call(bundle, {"read_key_dbl", written, "A"});
  outputs.push_back(call(bundle, {"read_key_dbl", written, "B"})[0]);
  outputs.push_back(call(bundle, {"read_key_dblcmp", written, "C"})[0]);
  for (std::size_t i = 0; i < outputs.size(); ++i) py.setArray("x" + std::to_string(i), outputs[i].get());
  // -1E-400 underflows to minus zero. The hexadecimal form shows its sign, -0x0.0p+0, which a
  // comparison with == would miss.
  EXPECT_EQ(py.text("[float(x).hex() for x in (x0, x1, x2.real, x2.imag)]"),
            py.text("[float(t).hex() for t in ('1.0E-310', '-1E-400', '1E-310', '-4.9E-324')]"));
  // E overflows a double and H spells no finite number. Below, F has a second part that is no
  // number and G lacks the comma between its parts.
  for (char const* key : {"E", "H"}) expectError({"read_key_dbl", written, key}, "libraryError 412");
  for (char const* key : {"F", "G"}) expectError({"read_key_dblcmp", written, key}, "libraryError 412");
}

// The library reads the header again as it leaves the HDU, and would crash on these.
TEST_F(Headers, StructuralValuesThatCannotBeReadAreRefused) {
  Value const file = createEveryKindOfHdu();

  struct Case {
    int hdu;
    char const* key;
    Value value;
    char const* error;
  };
  // The tile error names the HDU, the axis and the size as an integer, so 0.5 and 2^-60 both count
  // as 0. The row error names the new length, the 4 characters that column I4 needs, and the HDU.
  // Lower case and surrounding blanks still find the key. NAXIS? matches NAXIS1 first and is
  // refused even with 4, the length it already has.
  Case const cases[] = {
      {3, "ZTILE1", 0, "invalidTileSize 3 1 0"},
      {3, "ztile2", matrix::scalar(-1), "invalidTileSize 3 2 -1"},
      {3, "ZTILE1", 0.5, "invalidTileSize 3 1 0"},
      {3, "ZTILE2", "0", "invalidTileSize 3 2 0"},
      {3, "ZTILE1", 0x1p-60, "invalidTileSize 3 1 0"},  // long, as it has all the digits it needs
      {3, "ZTILE1", std::string(40, 'x'), "libraryError 407"},
      {2, "TBCOL1", std::string(40, 'x'), "libraryError 407"},
      {2, "NAXIS1", 0, "invalidRowLength 0 4 2"},
      {2, "NAXIS1", 3, "invalidRowLength 3 4 2"},
      {2, " NAXIS1 ", 0, "invalidRowLength 0 4 2"},
      {3, "ZTILE1 ", 0, "invalidTileSize 3 1 0"},
      {2, "NAXIS?", 4, "structuralKey NAXIS1 2"},
  };
  for (auto const& [hdu, key, value, error] : cases) {
    run({"movabs_hdu", file, hdu});
    SCOPED_TRACE(key);
    // The card is taken before the refused write and compared afterwards, since a refusal must
    // leave the header as it was and not only report an error.
    Value const before = run({"read_card", file, key});
    expectError({"update_key", file, key, value, "", 0}, error);
    expectOutputs({"read_card", file, key}, {before});
  }
  run({"update_key", file, "ZTILE2", matrix::scalar(1), "", 0});
  finish(file);
  // Python counts HDUs from 0, so hdus[1] is the table, HDU 2, and hdus[2] is the compressed
  // image. Reading its data shows that the tiles can still be decoded.
  EXPECT_EQ(py.text("hdus[1].header['NAXIS1'], hdus[2].data.shape"), "(4, (4, 4))");
}

TEST_F(Headers, RefusesValuesThatMakeNoKey) {
  Value const file = createImage();
  // A value must be a full array of a supported class with at least one element, and a complex one
  // must be floating point. The 100 apostrophes fail for another reason: each is written doubled,
  // and the pair cannot be split between records.
  std::pair<Value, char const*> const cases[] = {
      {matrix::scalar<std::int8_t>(1), "unhandledClass int8"},
      {Strings{"a"}, "unhandledClass cell"},
      {sparse(array({1, 1})), "unhandledClass sparse double"},
      {complexArray<int>({1, 1}, {1}, {2}), "invalidComplexKey"},
      {std::string(100, '\''),
       "invalidHeader 1 K '''''''''''''''''''''...' a long text cannot hold so many apostrophes in a row"},
      {Numbers{}, "argumentOutOfBounds"},
      {array<bool>({0, 0}), "argumentOutOfBounds"},
  };
  for (auto const& [value, error] : cases) expectError({"update_key", file, "K", value, "", 0}, error);
  // All the cases use the same key, so its absence shows that no refused value left a card behind.
  expectError({"read_card", file, "K"}, "libraryError 202");
}

TEST_F(Headers, TextsThatOutgrowARecordAreContinued) {
  // A record of 80 characters has 68 for the text, after 10 for the name and "= " and 2 for the
  // enclosing quotes. Apostrophes count twice: 'x' and 63 letters make 66 characters but take 68
  // and fit, while 65 letters take 70 and are continued.
  std::pair<std::string, bool> const cases[] = {
      {std::string(68, 'a'), false},         {std::string(69, 'a'), true},
      {"'x'" + std::string(63, 'a'), false}, {"'x'" + std::string(65, 'a'), true},
      {std::string(300, 'a'), true},
  };
  for (auto const& [text, continued] : cases) {
    // Each case needs a file of its own, because LONGSTRN, once written for a continued text,
    // would still be in the header for the next case.
    Value const file = createImage();
    run({"update_key", file, "TEXT", text, "", 0});
    finish(file);
    EXPECT_EQ(py.text("hdus[0].header['TEXT']"), text);
    EXPECT_EQ(py.scalar<bool>("'LONGSTRN' in hdus[0].header"), continued) << text;
  }
}

// Texts of up to 100 apostrophes, texts around the 68 characters of a record and with a quote or '&' where it
// ends, each under every length of comment, as a new key, over a key that has a comment, and keeping that
// comment. Each reads back as it was written, or is refused if 68 of its characters hold more apostrophes
// than a record has room for.
TEST_F(Headers, AnyTextReadsBackAsItWasWritten) {
  Strings texts;
  for (int quotes = 0; quotes <= 100; ++quotes) texts.push_back(std::string(quotes, '\''));
  for (int length = 64; length <= 72; ++length) {
    for (std::string const tail : {"", "'", "''", "&", " b"})
      texts.push_back(std::string(length, 'a') + tail);
  }
  texts.push_back("abcd" + std::string(62, '\''));  // a short first record
  std::string spread;
  while (spread.size() < 210) spread += "ab'";  // 70 apostrophes in all, 23 in any 68 characters
  texts.push_back(spread);
  // This text has 80 apostrophes but no more than 40 in any 68 characters, so it must be accepted.
  // It also ends in an '&' of its own, which must not be taken for the mark of a continuation.
  texts.push_back(std::string(40, '\'') + std::string(30, 'x') + std::string(40, '\'') + "&");

  Value const file = createImage();
  Strings written;
  for (std::string const& text : texts) {
    for (int commentLength : {0, 1, 20, 47, 48, 60, 72}) {
      // 0 writes a new key, 1 replaces a key and its comment, and 2 replaces the value but passes
      // an empty comment, so that the old comment competes with the text for room.
      for (int replacing : {0, 1, 2}) {
        // The name comes from the number of entries in written, so every pass must add exactly one
        // entry, refused or not. The check at the end looks up entry i under the key K and i.
        std::string const name = "K" + std::to_string(written.size());
        std::string const comment(commentLength, 'c');
        if (replacing) run({"update_key", file, name, "old", "an old comment", 0});
        Message const error = errorOf([&] {
          run({"update_key", file, name, text, replacing == 2 ? "" : comment, 0});
        });
        int mostQuotes = 0;
        // Counts the apostrophes in the 68 characters from each position, cut short at the end of
        // the text, and keeps the largest count. A text of 65 apostrophes must therefore be
        // accepted and one of 66 refused.
        for (std::size_t i = 0; i < text.size(); ++i)
          mostQuotes = std::max<int>(
              mostQuotes, std::count(text.begin() + i, text.begin() + std::min(i + 68, text.size()), '\''));
        SCOPED_TRACE(name + " of " + std::to_string(text.size()) + " characters, comment " +
                     std::to_string(commentLength) + ", replacing " + std::to_string(replacing));
        if (mostQuotes > 65) {
          EXPECT_EQ(error.id, "Vexor:imagesci:fits:invalidHeader");
          // A refused write must leave the old value, or no key at all if there was none. The
          // empty entry stands for the missing key, which the lookup at the end also turns into an
          // empty text.
          written.push_back(replacing ? "old" : "");
          continue;
        }
        ASSERT_EQ(error.id, "no error") << error.text;
        expectOutputs({"read_key_longstr", file, name}, {text});
        // read_key_str is tried only where the text fits on one record with its apostrophes
        // doubled: 34 apostrophes take 68 characters and qualify, 35 take 70 and do not.
        if (text.size() + std::count(text.begin(), text.end(), '\'') <= 68) {
          expectOutputs({"read_key_str", file, name}, {text});
        }
        written.push_back(text);
      }
    }
  }
  finish(file);
  // Astropy misreads records of nothing but apostrophes, so the records are read here by the rules of the
  // format: doubled quotes, trailing blanks of no meaning, and '&' at the end of a text continued by the
  // next.
  std::string all;
  // A line break can separate the texts because none contains one. The break after the last text
  // yields an extra empty piece, which the comparison drops with [:-1].
  for (std::string const& text : written) all += text + '\n';
  py.setText("written", all);
  // Walks the header in records of 80 characters up to END. A CONTINUE record is joined only if
  // the text so far ends in '&', so 'ab&' and then 'c' give 'abc', while an '&' with no CONTINUE
  // after it stays. A record without a quoted text resets name, so that nothing is joined across
  // it.
  py.run(R"(
    import re
    header = open(path, 'rb').read().decode('ascii')
    texts, name = {}, None
    for start in range(0, header.index('END     '), 80):
      record = header[start:start + 80]
      match = re.match(r" *'((?:[^']|'')*)'", record[10:])
      if not match:
        name = None
        continue
      text = match.group(1).replace("''", "'").rstrip()
      if record.startswith('CONTINUE') and name and texts[name].endswith('&'):
        texts[name] = texts[name][:-1] + text
      elif record[8] == '=':
        name = record[:8].strip()
        texts[name] = text
  )");
  EXPECT_EQ(
      py.text("[i for i, text in enumerate(written.split('\\n')[:-1]) if texts.get(f'K{i}', '') != text]"),
      "[]");
}

// A name of more than 8 characters, or with characters that FITS does not allow in one, is written after
// "HIERARCH ", and leaves less room for the text on the first record.
TEST_F(Headers, TextsOfLongNamesReadBackAsTheyWereWritten) {
  Value const file = createImage();
  int count = 0;
  for (std::string const name : {"HIERARCH ESO DET K", "LONGERNAME", "a.b"}) {
    for (int quotes = 0; quotes <= 80; quotes += 1) {
      for (int commentLength : {0, 60}) {
        for (bool replacing : {false, true}) {
          // The running count makes each key new, so a pass that does not replace really adds a
          // key. It also lengthens the name, which takes further room from the first record.
          std::string const key = name + std::to_string(count++);
          std::string const text = std::string(quotes, '\'') + std::string(30, 'x');
          if (replacing) run({"update_key", file, key, "old", "an old comment", 0});
          Message const error = errorOf([&] {
            run({"update_key", file, key, text, std::string(commentLength, 'c'), 0});
          });
          SCOPED_TRACE(key + ", comment " + std::to_string(commentLength));
          // A refusal is accepted only above 40 apostrophes. Up to 40 the write must succeed, and
          // above that a text that is written must still read back unchanged.
          if (quotes > 40 && error.id == "Vexor:imagesci:fits:invalidHeader") continue;
          ASSERT_EQ(error.id, "no error") << error.text;
          expectOutputs({"read_key_longstr", file, key}, {text});
        }
      }
    }
  }
  finish(file);
}

TEST_F(Headers, ReadsAstropysIntegersAndLongStrings) {
  py.run(R"(
    header = fits.Header([('BIG', 2**53 + 1), fits.Card.fromstring('REAL    = 1.5E3'), ('LONG', 'abc' * 50)])
    header['HUGE'] = 10**40
    fits.PrimaryHDU(header=header).writeto(path)
  )");
  Value const file = open();
  // 2^53 + 1 is the first integer that a double cannot hold, so this passes only if the key is
  // read as an integer throughout.
  expectOutputs({"read_key_lnglng", file, "BIG"}, {matrix::scalar((1L << 53) + 1)});
  // A real number is accepted where it can be converted, 1.5E3 to 1500. The text LONG and 10^40,
  // which exceeds 64 bits, must give errors instead of a wrong number.
  expectOutputs({"read_key_lnglng", file, "REAL"}, {matrix::scalar(1500L)});
  expectError({"read_key_lnglng", file, "LONG"}, "libraryError 409");
  expectError({"read_key_lnglng", file, "HUGE"}, "libraryError 412");
  expectOutputs({"read_key_longstr", file, "LONG"}, {py.text("'abc' * 50")});
  expectError({"read_key_longstr", file, "ABSENT"}, "libraryError 202");
}

// Without them the library cannot read the header again, and its next call may crash.
TEST_F(Headers, KeysThatDescribeTheHduAreNotDeleted) {
  Value const file = createEveryKindOfHdu();
  // Goes into HDU 3, which is current after the helper. The loop over the cases ends in HDU 3 as
  // well, so the wildcard KEP? finds this key there later.
  run({"update_key", file, "KEPT", 1, "", 0});

  std::pair<int, Strings> const cases[] = {
      {1, {"SIMPLE", "BITPIX", "NAXIS", "NAXIS1"}},
      {2, {"XTENSION", "NAXIS2", "PCOUNT", "GCOUNT", "TFIELDS", "TFORM1", "TBCOL1"}},
      {3, {"ZIMAGE", "ZBITPIX", "ZNAXIS", "ZNAXIS2", "ZTILE1", "ZCMPTYPE"}},
  };
  for (auto const& [hdu, keys] : cases) {
    run({"movabs_hdu", file, hdu});
    std::string const inHdu = " " + std::to_string(hdu);
    for (std::string const& key : keys)
      expectError({"delete_key", file, key}, "structuralKey " + key + inHdu);
    // Deleting by number must be refused like deleting by name. The expected name is cut from the
    // card at the first blank or '=', so "NAXIS   = ..." gives NAXIS. As nothing is deleted, the
    // numbers do not shift during the loop.
    for (int record = 1; record <= 4; ++record) {
      std::string const card = string(run({"read_record", file, record}).get());
      expectError({"delete_record", file, record},
                  "structuralKey " + card.substr(0, card.find_first_of(" =")) + inHdu);
    }
  }
  // The record that the library would find is the one that counts.
  expectError({"delete_key", file, "naxis"}, "structuralKey NAXIS 3");
  expectError({"delete_key", file, "ZTIL*"}, "structuralKey ZTILE1 3");
  // A wildcard is not refused as such: KEP? finds only KEPT, which describes nothing.
  run({"delete_key", file, "KEP?"});
  expectError({"read_card", file, "KEPT"}, "libraryError 202");
  finish(file);
  EXPECT_EQ(py.text("len(hdus), hdus[2].data.shape, hdus[1].columns.formats"), "(3, (4, 4), ['I4'])");
}

// The same names where they describe nothing are stray keys, which a user deletes to mend a file.
TEST_F(Headers, KeysThatDescribeNothingInTheirHduAreDeleted) {
  py.run(R"(
    stray = [('TFORM1', 'J'), ('ZTILE1', 4), ('TBCOL1', 1), ('ZCMPTYPE', 'RICE_1'), ('NAXIS3', 7)]
    primary = fits.PrimaryHDU(np.zeros((2, 3), np.int16), header=fits.Header(stray))
    table = fits.BinTableHDU.from_columns([fits.Column('a', 'J', array=[1, 2])])
    table.header.update([('TBCOL1', 1), ('ZIMAGE', False), ('ZTILE1', 4), ('TFORM2', 'E')])
    fits.HDUList([primary, table]).writeto(path, output_verify="ignore")
  )");
  Value const file = open(kReadWrite);
  // Whether a key counts depends on its HDU. The image has two axes, so NAXIS3 is stray. The
  // binary table has one column, so TFORM2 is stray, TBCOL1 belongs to ASCII tables, and ZIMAGE is
  // false, so ZTILE1 describes no tiles.
  std::pair<int, Strings> const cases[] = {
      {1, {"TFORM1", "ZTILE1", "TBCOL1", "ZCMPTYPE", "NAXIS3"}},
      {2, {"TBCOL1", "ZIMAGE", "ZTILE1", "TFORM2"}},
  };
  for (auto const& [hdu, keys] : cases) {
    run({"movabs_hdu", file, hdu});
    for (std::string const& key : keys) run({"delete_key", file, key});
    expectError({"delete_key", file, "NAXIS2"}, "structuralKey NAXIS2 " + std::to_string(hdu));
  }
  // HDU 2 is still current, and there TFORM1 describes the only column, although the same name was
  // deleted from the image.
  expectError({"delete_key", file, "TFORM1"}, "structuralKey TFORM1 2");
  finish(file);
  EXPECT_EQ(
      py.text("[k for h in hdus for k in ('TFORM1', 'ZTILE1', 'TBCOL1', 'ZCMPTYPE', 'NAXIS3', 'ZIMAGE', "
              "'TFORM2') if k in h.header]"),
      "['TFORM1']");
}

TEST_F(Headers, HandlesOfOneFileDeleteTheirOwnKeys) {
  py.run(
      "fits.HDUList([fits.PrimaryHDU(header=fits.Header([('KEY', 1)])), "
      "fits.ImageHDU(header=fits.Header([('KEY', 2)]))]).writeto(path)");
  Value const first = open(kReadWrite);
  Value const second = open(kReadWrite);
  run({"movabs_hdu", first, 2});
  // Both handles are open on one file, but each keeps its own current HDU: second still reads 1
  // from HDU 1 after first has moved to HDU 2. This read comes between the move and the deletion
  // on purpose, as the deletion must still reach HDU 2 and not the HDU used last.
  expectOutputs({"read_key_dbl", second, "KEY"}, {1});
  run({"delete_key", first, "KEY"});
  run({"close_file", second});
  finish(first);
  EXPECT_EQ(py.text("hdus[0].header['KEY'], 'KEY' in hdus[1].header"), "(1, False)");
}

TEST_F(Headers, RecordsAreAddedDeletedAndSummed) {
  Value const file = createImage();
  run({"write_subset", file, Numbers{1, 2, 3, 4}, 82, 1, 4});
  for (char const* name : {"A", "B", "C"}) run({"update_key", file, name, 1, "speed", 0});
  // New keys go to the end of the header, so the record numbered by the count of records is C, the
  // last one written.
  run({"delete_record", file, run({"get_hdrspace", file})});
  run({"delete_key", file, "A"});
  run({"write_key_unit", file, "B", "m/s"});
  run({"write_comment", file, "remark"});
  run({"write_history", file, "made"});
  run({"write_date", file});
  // The checksum comes last because it covers the whole HDU, and any later change to the header
  // would make it wrong.
  run({"write_chksum", file});
  finish(file);
  py.run("header = hdus[0].header");
  EXPECT_EQ(py.text("[key in header for key in ('A', 'B', 'C', 'DATE')]"), "[False, True, False, True]");
  // write_key_unit puts the unit in brackets before the existing comment and keeps that comment.
  // The last COMMENT is taken, since the header may hold others before it.
  EXPECT_EQ(py.text("header.comments['B'], header['COMMENT'][-1], header['HISTORY'][0]"),
            "('[m/s] speed', 'remark', 'made')");
  EXPECT_EQ(py.text("hdus[0].verify_checksum(), hdus[0].verify_datasum()"), "(1, 1)");
}

}  // namespace
}  // namespace test::fits
