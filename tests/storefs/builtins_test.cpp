/*
 * Checks the lookup of files by texts with wildcards, and the conversions between local paths and
 * IRIs, by calling each builtin by name. The fixture fills a temporary folder and makes it the
 * working directory, so relative texts resolve inside it. Expected results are written out, except
 * where Python's path functions supply them. The working directory and the search path outlive a
 * test's objects, so whatever changes them has to reset them.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/storage/path_resolver.hpp"
#include "tests/storefs/support.hpp"
#include "tests/support/console.hpp"
#include "tests/support/python.hpp"

namespace {

namespace fs = std::filesystem;
using matrix::text;
using test::builtin;
using test::cell;
using test::describe;
using test::lookUp;
using test::texts;
using testing::ElementsAre;

std::string const kError = "Vexor:datastoreio:pathlookup:";

class Builtins : public testing::Test {
 protected:
  Builtins() {
    for (char const* name :
         {"b.csv", "A.CSV", "c.txt", "a?c", "more.csv/inner.txt", "more.csv/deep/x", "bare/sub/y", "a*b/z"}) {
      // Each file holds its own name, so its size is the name's length: 5 bytes for c.txt, 3 for
      // a?c.
      folder.write(name, name);
    }
    fs::current_path(folder.path());
  }
  // Leaves the folder before the members, and with them the folder, are destroyed.
  ~Builtins() override { fs::current_path(start); }

  fs::path const start = fs::current_path();
  test::TempFolder const folder;
};

TEST_F(Builtins, LookUpFilesFoldersAndWildcards) {
  // An empty text means the working directory, and a folder gives the files directly in it, so
  // more.csv yields inner.txt but not deep/x. Wildcards ignore case, as A.CSV shows, and ? stands
  // for itself. In the last case %78 decodes to x, which makes the pattern *.txt.
  std::pair<std::string, std::vector<std::string>> const cases[] = {
      {"b.csv", {"b.csv"}},
      {"", {"A.CSV", "a?c", "b.csv", "c.txt"}},
      {"bare/../more.csv//", {"more.csv/inner.txt"}},
      {"*.csv", {"A.CSV", "b.csv", "more.csv/inner.txt"}},
      {"*?*", {"a?c"}},
      {"a*b/z", {"a*b/z"}},
      {"FILE://" + folder / "*.t%78t", {"c.txt"}},
  };
  for (auto [input, names] : cases) {
    for (std::string& name : names) name = folder / name;
    EXPECT_EQ(lookUp(input), names) << input;
  }
}

TEST_F(Builtins, LookupKeepsTheOrderOfTextsAndGivesSizes) {
  folder.write("odd/\xFF", "a name that is not UTF-8 cannot be reached again");
  // c.txt comes twice, for its own text and for c.*. The sizes form a row though the texts are a
  // column, with -1 for the file whose name had to be altered.
  auto const found =
      builtin("pathLookupNative", 2, {cell({text("c.txt"), text("a?c"), text("c.*"), text("odd")}, {4, 1})});
  EXPECT_THAT(texts(found[0]),
              ElementsAre(folder / "c.txt", folder / "a?c", folder / "c.txt", folder / "odd/\uFFFD"));
  EXPECT_EQ(describe(found[1]), "double 1x4 [5 3 5 -1]");
  // An empty column is accepted, whereas RefuseBadArguments has a 0x0 cell refused.
  EXPECT_EQ(describe(builtin("pathLookupNative", 1, {cell({}, {0, 1})})[0]), "cell 1x0 {}");
}

TEST_F(Builtins, OnlyABareNameIsSearchedFor) {
  // The first folder does not exist and is passed over. ./inner.txt has a folder part, so the
  // search path does not apply to it.
  svSetSearchPath({folder / "missing", folder / "more.csv"});
  EXPECT_THAT(lookUp("inner.txt"), ElementsAre(folder / "more.csv/inner.txt"));
  EXPECT_ERROR_ID(lookUp("./inner.txt"), kError + "fileNotFound");
  EXPECT_ERROR_ID(lookUp("outer.txt"), kError + "fileNotFound");
  svSetSearchPath({});
}

TEST_F(Builtins, LookupFailuresNameTheText) {
  fs::create_symlink("loop", "loop");
  // bare holds only a folder, so naming it gives emptyFolder, while the pattern ba*, which matches
  // it, gives fileNotFound.
  std::pair<std::string, std::string> const cases[] = {
      {"nöthing", "fileNotFound"},
      {"missing/*", "fileNotFound"},
      {"ba*", "fileNotFound"},
      {"bare", "emptyFolder"},
      {"file://elsewhere/a", "invalidIRI"},
      {"file:///a?query", "invalidIRI"},
      {"ftp://host/a", "unsupportedIRIScheme"},
      {"loop", "filesystemError"},
  };
  for (auto const& [input, key] : cases) {
    auto const error = test::errorOf([input = input] { lookUp(input); });
    EXPECT_EQ(error.id, kError + key);
    EXPECT_THAT(error.arguments, ElementsAre(input));
  }

  EXPECT_ERROR_ID(lookUp("Hdfs://cluster/a"), "Vexor:datastoreio:filesystem:javaNotAvailable");
  EXPECT_THAT(lookUp("b.csv"), testing::SizeIs(1));
}

TEST_F(Builtins, LookupPrintsWithoutOutputs) {
  test::ConsoleCapture console;
  // Without outputs a failing text is printed as an error line, and the next one is still looked
  // up.
  EXPECT_EQ(builtin("pathLookupNative", 0, {cell({text("nothing"), text("*.txt")})})[0], nullptr);
  EXPECT_EQ(console.takeOutput(),
            "Error processing path: nothing\n'*.txt' matches:\n    " + folder / "c.txt\n");
}

TEST_F(Builtins, PathsAndIRIsConvertAsInPython) {
  test::Python py;
  py.run("import os, pathlib");
  for (std::string const name :
       {"a b%41#c?.txt", "é€\U0001F600", "a:b.csv", "x/./y/../z/", "~/notes", "/..", "tab\t"}) {
    py.setText("name", name);
    py.setText("folder", folder.path());
    // os.path.join drops the folder before an absolute name, so ~/notes and /.. do not end up
    // inside it.
    py.run("path = os.path.normpath(os.path.join(folder, os.path.expanduser(name)))");
    auto const iri = builtin("localPathToIRI", 0, {text(name)});
    EXPECT_THAT(texts(iri[0]), ElementsAre(py.text("pathlib.Path(path).as_uri()")));
    EXPECT_THAT(texts(builtin("localPathFromIRI", 0, {iri[0]})[0]), ElementsAre(py.text("path")));
    EXPECT_EQ(texts(builtin("localPathToIRI", 1, {iri[0]})[0]), texts(iri[0]));
  }
  EXPECT_THROW(builtin("localPathToIRI", 1, {matrix::create(u"\xD800")}), std::out_of_range);
}

TEST_F(Builtins, ConversionsLeaveOtherTextsAndKeepTheShape) {
  auto const column = cell({text("hdfs://h/a%20b"), text("File:/x/*"), text("/y")}, {3, 1});
  auto const paths = builtin("localPathFromIRI", 2, {column});
  EXPECT_THAT(texts(paths[0]), ElementsAre("hdfs://h/a%20b", "/x/*", "/y"));
  // Marks what was converted: /y was a path already.
  EXPECT_EQ(describe(paths[1]), "logical 3x1 [0 1 0]");
  auto const iris = builtin("localPathToIRI", 2, {column});
  EXPECT_THAT(texts(iris[0]), ElementsAre("hdfs://h/a%20b", "file:///x/*", "file:///y"));
  EXPECT_EQ(describe(iris[1]), "logical 3x1 [0 1 1]");

  // A scheme must begin with a letter, which 1a does not; %0 is a cut escape, and %FF does not
  // decode to UTF-8.
  auto const row = cell({text("s3://b/k?v=1#f"), text("a:b"), text(""), text("1a:/b"), text("f:/%0"),
                         text("f:/%2F"), text("f:/%FF")});
  EXPECT_EQ(describe(builtin("isIRI", 0, {row})[0]), "logical 1x7 [1 0 0 0 0 0 0]");
}

TEST_F(Builtins, RefuseBadArguments) {
  auto const a = text("a");
  for (char const* name : {"isIRI", "pathLookupNative", "localPathToIRI", "localPathFromIRI"}) {
    EXPECT_ERROR_ID(builtin(name, 1, {}), "Vexor:minrhs");
    EXPECT_ERROR_ID(builtin(name, 1, {a, a}), "Vexor:maxrhs");
    for (auto const& bad :
         {cell({a, a, a, a}, {2, 2}), cell({}, {0, 0}), cell({matrix::scalar(1.0)}), cell({nullptr}),
          test::array<char16_t>({2, 1}), test::array<char16_t>({2, 2}), matrix::scalar(1.0)}) {
      EXPECT_ERROR_ID(builtin(name, 1, {bad}), kError + "invalidFilesInput") << describe(bad);
    }
  }
  EXPECT_ERROR_ID(builtin("pathLookupNative", 3, {a}), "Vexor:maxlhs");
}

}  // namespace
