// Real headers, and agreement with gcc and ctags.

#include <map>
#include <set>
#include <sstream>

#include "tests/cfront/fixture.hpp"
#include "tests/support/process.hpp"

namespace cfront_test {
namespace {

using testing::IsEmpty;

// A failing command is recorded but does not stop the test, which goes on with whatever was
// printed.
std::istringstream outputOf(Strings const& command) {
  test::ProgramResult const result = test::runProgram(command);
  EXPECT_EQ(result.status, 0) << result.err;
  return std::istringstream(result.out);
}

// Expects every index at any depth to lie in its table, and answers how many there are.
std::size_t checkIndices(qxArray const* record, std::size_t ownTable, std::size_t types, std::size_t files) {
  std::size_t count = 0;
  for (int k = 0; k < qxGetNumberOfFields(record); ++k) {
    std::string const name = qxGetFieldNameByNumber(record, k);
    qxArray const* const value = qxGetFieldByNumber(record, 0, k);
    // MemberInfo is a record inside the record; its TypeIdx values are checked against the same
    // tables.
    if (name == "MemberInfo") count += checkIndices(value, ownTable, types, files);
    if (!value || !name.ends_with("Idx")) continue;
    // Idx is the entry's own number, FileIdx and IncludedIdx point to files, and the other names
    // that end in Idx point to types.
    std::size_t const limit = name == "Idx"                                ? ownTable
                              : name == "FileIdx" || name == "IncludedIdx" ? files
                                                                           : types;
    for (std::uint32_t const idx : matrix::real<std::uint32_t>(value)) {
      EXPECT_TRUE(idx >= 1 && idx <= limit) << name << " of " << spell(record);
      ++count;
    }
  }
  return count;
}

TEST_F(CFront, EveryIndexOfRealHeadersResolves) {
  std::pair<std::string, char const*> const cases[] = {
      {"/usr/include/stdio.h", "fopen"},
      {"/usr/include/fitsio.h", "ffopen"},
      {folder.write("a.hpp", "#include <map>\n#include <string>\nstd::map<int, std::string> names();"),
       "names"}};
  for (auto const& [header, function] : cases) {
    // No language is given, so the .hpp name alone must select C++ for the last case.
    Result const result = parseFile(header, 2);
    EXPECT_THAT(result.messagesOfKind("error"), IsEmpty()) << header;
    EXPECT_THAT(result.names("Functions"), testing::Contains(function));

    std::size_t const types = result.table("DataTypes").size();
    std::size_t const files = result.table("Files").size();
    std::size_t count = 0;
    for (char const* const name : {"DataTypes", "Variables", "Functions", "Files"}) {
      auto const table = result.table(name);
      for (std::size_t i = 0; i < table.size(); ++i) {
        count += checkIndices(table[i], table.size(), types, files);
        qxArray const* const idx = field(table[i], "Idx");
        // Entries without an Idx pass; the others must carry their one-based place in the table.
        EXPECT_TRUE(!idx || qxGetScalar(idx) == static_cast<double>(i + 1));
      }
    }
    // Guards against an empty check: with renamed fields no index would be looked at, and the
    // loops would still pass.
    EXPECT_GT(count, 500u);
  }
}

TEST_F(CFront, DependenciesAndMacrosAgreeWithGcc) {
  folder.write("a.h", "#ifndef A\n#define A\n#include \"b.h\"\n#endif\n");
  folder.write("b.h", "#define B(x) x\n#define GONE\n#include \"a.h\"\n");
  // GONE is removed here and defined again when main.c includes b.h a second time, whereas A is
  // removed last. So B and GONE are left at the end.
  folder.write("c.h", "#undef GONE\n");
  std::string const main = folder.write("main.c",
                                        "#include \"a.h\"\n#if 0\n#include \"no.h\"\n#define "
                                        "NO\n#endif\n#include \"c.h\"\n#include \"b.h\"\n#undef A");

  std::set<std::string> files;
  auto rule = outputOf({"gcc", "-MM", main});
  for (std::string word; rule >> word;) {
    // Drops the target main.o and the backslashes at line ends, as the files are listed with full
    // paths.
    if (word.starts_with('/')) files.insert(word);
  }
  EXPECT_THAT(strings(parseFile(main, -1).symbols.get()), testing::UnorderedElementsAreArray(files));

  Strings expected;
  auto definitions = outputOf({"gcc", "-dM", "-E", "-undef", main});
  for (std::string directive, name, body; definitions >> directive >> name && getline(definitions, body);) {
    // Cuts the parameters, so B(x) counts as B. Names with a leading underscore are skipped,
    // because -undef still leaves some predefined ones.
    if (!name.starts_with('_')) expected.push_back(name.substr(0, name.find('(')));
  }
  Strings ours;
  Result const result = parseFile(main, 2);
  for (qxArray const* const macro : result.table("Macros")) {
    if (spell(macro, {"IsUnDef", "IsPreDef"}) == "0 0") ours.push_back(spell(macro, {"Name"}));
  }
  EXPECT_THAT(ours, testing::UnorderedElementsAreArray(expected));
}

TEST_F(CFront, SizesAndValuesAgreeWithACompiledProgram) {
  // The program prints in the notation of spell. A is 97 % 7 = 6 and B is 6 << 5 = 192, which fits
  // one byte. In v, 300 becomes 44 as a char, 13 becomes -3 in four signed bits, and d is 3 * 1.5
  // = 4.5. The unnamed members are left out.
  std::string const source = folder.write("main.c", R"c(
    #include <stdio.h>
    enum __attribute__((packed)) E { A = 'a' % 7, B = A << 5 };
    struct S { char c; union { long l; }; int : 4; signed b : 4; long double d; };
    struct S v = {300, {1}, 13, 7 / 2 * 1.5};
    int main(void) {
      printf("%zu %zu (Strings={A B} Values=[%d %d]) ", sizeof(enum E), sizeof v.d, A, B);
      printf("(c=%d b=%d d=%Lg)", v.c, v.b, v.d);
    })c");
  outputOf({"gcc", "-w", source, "-o", folder / "main"});
  Result const result = parseFile(source, 1);
  qxArray const* const enumeration = result.entry("DataTypes", "E");
  EXPECT_EQ(spell(enumeration, {"Size"}) + ' ' + spell(result.entry("DataTypes", "long double"), {"Size"}) +
                ' ' + spell(enumeration, {"EnumInfo"}) + ' ' +
                spell(result.entry("Variables", "v"), {"Value"}),
            outputOf({folder / "main"}).str());
}

TEST_F(CFront, NamesAndLinesAgreeWithCtags) {
  std::string const header = "/usr/include/fitsio.h";
  std::map<double, std::string> tags;
  auto listing =
      outputOf({"ctags-universal", "-x", "--_xformat=%N %n", "--language-force=C", "--kinds-C=p", header});
  for (std::string name, line; listing >> name >> line;) tags[std::stod(line)] = name;

  // ctags does not preprocess: it misses that a macro renames a function, and reads what #if leaves out.
  Strings const macros = parseFile(header, 2).names("Macros");
  // Level 1 leaves out functions of the system headers that this one includes, whose lines would
  // be looked up among the wrong tags.
  Result const result = parseFile(header, 1);
  EXPECT_GT(result.table("Functions").size(), tags.size() * 9 / 10);
  for (qxArray const* const function : result.table("Functions")) {
    // A line without a tag yields an empty string, which is no macro name, so the check below
    // fails for it.
    std::string const& tag = tags[qxGetScalar(field(function, "Position"))];
    if (tag != spell(function, {"Name"})) {
      EXPECT_THAT(macros, testing::Contains(tag)) << spell(function);
    }
  }
}

}  // namespace
}  // namespace cfront_test
