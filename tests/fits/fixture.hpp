// A loaded fitsext, a temporary folder, and Astropy and fitsverify as the other side.

#pragma once

#include <gtest/gtest.h>

#include "tests/fits/calls.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/files.hpp"
#include "tests/support/process.hpp"
#include "tests/support/python.hpp"

namespace test::fits {

constexpr int kReadOnly = 0;
constexpr int kReadWrite = 1;
constexpr int kAsciiTable = 1;
constexpr int kBinaryTable = 2;

class FitsTest : public testing::Test {
 protected:
  FitsTest() {
    py.setText("path", path);
    py.run("from astropy.io import fits");
  }

  Value run(Values const& inputs) { return call(bundle, inputs)[0]; }
  Value open(int mode = kReadOnly) { return run({"open_file", path, mode}); }
  Value create() { return run({"create_file", "!" + path}); }

  // A new file whose current HDU is an empty binary table with the columns c1, c2 and so on.
  Value createTable(Strings const& formats) {
    Strings names;
    while (names.size() < formats.size()) names.push_back("c" + std::to_string(names.size() + 1));
    Value const file = create();
    run({"create_tbl", file, kBinaryTable, 0, names, formats, Strings(formats.size()), "T"});
    return file;
  }

  static void expectValid(std::string const& file) {
    ProgramResult const report = runProgram({"fitsverify", "-e", file});
    EXPECT_EQ(report.status, 0) << report.out << report.err;
  }

  // Closes the file, has fitsverify accept it, and opens it in Python as `hdus`.
  void finish(Value const& file) {
    run({"close_file", file});
    expectValid(path);
    py.run("hdus = fits.open(path, memmap=False, lazy_load_hdus=False)");
  }

  void expectOutputs(Values const& inputs, Values const& expected) {
    Values const outputs = call(bundle, inputs, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(sameArray(outputs[i].get(), expected[i].get()))
          << "output " << i + 1 << " of " << show(inputs);
    }
  }

  // The expected error is its key and its arguments: "badTableColumn 4 3". A library's text is left out.
  void expectError(Values const& inputs, std::string const& expected) {
    Message error = errorOf([&] { run(inputs); });
    std::string found = error.id.substr(error.id.rfind(':') + 1);
    if (found.starts_with("library")) error.arguments.resize(1);
    for (std::string const& argument : error.arguments) found += ' ' + argument;
    EXPECT_EQ(found, expected) << show(inputs);
  }

  TempFolder folder;
  std::string const path = folder / "sample.fits";
  Python py;
  WarningCapture warnings;
  runtime::Bundle bundle{"fitsext"};

 private:
  static std::string show(Values const& inputs) {
    std::string text;
    for (Value const& input : inputs) text += describe(input.get()) + "; ";
    return text;
  }
};

}  // namespace test::fits
