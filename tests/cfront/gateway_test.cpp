// Arguments, options, levels, paths and bad sources.

#include <cmath>
#include <filesystem>

#include "tests/cfront/fixture.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"

namespace cfront_test {
namespace {

using matrix::scalar;
using matrix::text;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Moves the whole process into a folder, and back again when the scope ends. A test's local is
// destroyed before its fixture, so the process has left the temporary folder before that member
// goes.
class WorkingIn {
 public:
  explicit WorkingIn(std::string const& folder) { std::filesystem::current_path(folder); }
  ~WorkingIn() { std::filesystem::current_path(before_); }

 private:
  // The initialiser runs before the constructor's body, so this holds the folder that was current
  // before the move.
  std::filesystem::path before_ = std::filesystem::current_path();
};

TEST_F(CFront, BadArgumentsPrintTheUsageAndRaise) {
  test::ConsoleCapture console;
  EXPECT_EQ(bundle.call(0, {}).front(), nullptr);
  std::string const usage = console.takeOutput();
  EXPECT_TRUE(
      usage.starts_with("[msgs, symbols] = tsfrontend_xfn(filenameOrText, options, verbosityLevel)\n"));
  EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 11);

  auto const expectError = [&](int outputs, runtime::Inputs const& inputs, std::string const& key,
                               std::string const& start) {
    test::Message const error = test::errorOf([&] { bundle.call(outputs, inputs); });
    EXPECT_EQ(error.id, "tsfrontend_xfn:" + key);
    EXPECT_THAT(error.text, testing::StartsWith(start));
    EXPECT_EQ(console.takeOutput(), usage);
  };
  auto const name = text("a.c");
  auto const none = test::structure({});
  expectError(1, {}, "minrhs", "Not enough");
  // The first argument must be text or a cell with exactly one text; a number, two names, a number
  // in a cell and an empty slot fail under the same key as a missing argument.
  expectError(1, {scalar(1.0)}, "minrhs", "First argument");
  expectError(1, {test::cell({name, name})}, "minrhs", "First argument");
  expectError(1, {test::cell({scalar(1.0)})}, "minrhs", "First argument");
  expectError(1, {matrix::adopt(qxCreateCellMatrix(1, 1))}, "minrhs", "First argument");
  // Three outputs are too many as well, but the bad argument is reported first; the count is the
  // complaint only once the arguments are good, as in the last case.
  expectError(3, {name, name}, "optionArg", "Second argument");
  expectError(3, {name, none, matrix::row({1.0, 2.0})}, "optionVerbosity", "Third argument");
  expectError(1, {name, none, test::cell({scalar(1.0)})}, "optionVerbosity", "Third argument");
  expectError(3, {name, none, scalar(1.0)}, "maxlhs", "Too many");
}

TEST_F(CFront, BadOptionsAreRefused) {
  EXPECT_ERROR_ID(parseText("", 0, {{"Includes", text("a")}}), "cxxfe:invalidOption");
  EXPECT_ERROR_ID(parseText("", 0, {{"Language", text("ada")}}), "cxxfe:invalidOption");
  EXPECT_ERROR_ID(parseText("", 0, {{"Defines", test::cell({scalar(1.0)})}}), "cxxfe:invalidOption");
  EXPECT_ERROR_ID(parseText("", 0, {{"KeepComments", text("yes")}}), "cxxfe:invalidOption");
  // The explicit length keeps the null character inside the text; a plain literal would end at the
  // a.
  EXPECT_ERROR_ID(parseText("", 0, {{"IncludePaths", text({"a\0b", 3})}}), "cxxfe:invalidOption");
}

TEST_F(CFront, LevelsAreTruncatedAndSaturated) {
  // Tells the levels apart by the form of the symbols: four lists of names, a list of files, or a
  // struct. Predefined macros fill the Macros table at level 2 even though the source defines
  // none.
  auto const shape = [&](double level) -> std::string {
    Result const result = parseText("int x;", level);
    if (qxIsCell(result.symbols.get())) return qxGetM(result.symbols.get()) == 4 ? "names" : "files";
    return result.table("Macros").empty() ? "struct" : "macros";
  };
  // Fractions are cut towards zero, so -1.5 acts as -1 and -0.5 as 0. Only -1 lists files; lower
  // levels and NaN act as 0. Huge levels must not wrap: 2^32+2 cut to 32 bits would be 2 and give
  // macros.
  std::pair<double, char const*> const cases[] = {{-1.5, "files"},   {-2, "names"},         {-0.5, "names"},
                                                  {0.9, "names"},    {NAN, "names"},        {-1e300, "names"},
                                                  {1, "struct"},     {2.9, "macros"},       {3, "struct"},
                                                  {1e300, "struct"}, {0x1p32 + 2, "struct"}};
  for (auto const& [level, expected] : cases) EXPECT_EQ(shape(level), expected) << level;
}

TEST_F(CFront, TheLevelChangesTheOptionsOnlyIfSymbolsAreAskedFor) {
  // The error is one of syntax, which reading only the dependencies does not notice, so empty
  // messages show that the source was not parsed.
  auto const broken = test::cell({text("int x = ;")});
  auto const onlyFiles = test::structure({{"DependenciesOnly", scalar(true)}});
  // With the messages alone asked for, level -1 still parses, and only the option stops that. With
  // two outputs the level decides, and 1 overrides the option.
  EXPECT_FALSE(qxIsEmpty(bundle({broken, test::structure({}), scalar(-1.0)}).get()));
  EXPECT_TRUE(qxIsEmpty(bundle({broken, onlyFiles}).get()));
  EXPECT_TRUE(qxIsEmpty(parseText("int x = ;", -1).messages.get()));
  EXPECT_THAT(parseText("int x;", 1, {{"DependenciesOnly", scalar(true)}}).names("Variables"),
              ElementsAre("x"));
  EXPECT_EQ(bundle.call(0, {broken}).front(), nullptr);

  auto const warnings = [&](double level, char const* ignored) {
    return parseText("static int unused; int f(void) {}", level, {{"IgnoredWarnings", text(ignored)}})
        .messagesOfKind("warning");
  };
  EXPECT_THAT(warnings(1, ""), SizeIs(1));
  EXPECT_THAT(warnings(1, "return-type"), IsEmpty());
  // Level 3 gives two warnings, although return-type is on the ignored list.
  EXPECT_THAT(warnings(3, "return-type"), SizeIs(2));
}

TEST_F(CFront, ListsNames) {
  Result const result = parseText(
      "#define M 1\n extern int b; int a, b; void f(void); void f(void) { int local; }"
      "enum E { A, B }; typedef struct { struct In { int i; } in; enum { C } c; } T;",
      0);
  auto const lists = elements(result.symbols.get());
  EXPECT_EQ(test::dimensions(lists[2]), (test::Dims{6, 1}));
  // b comes first through its extern declaration and is not repeated, the variable local is left
  // out, and f appears once. Enumerators and nested tags share the third list with the typedef;
  // the unnamed struct and enum add nothing.
  EXPECT_EQ(spell(lists[0]) + spell(lists[1]) + spell(lists[2]), "{b a}{f}{E A B In C T}");
  EXPECT_EQ(strings(lists[3]).back(), "M");
}

TEST_F(CFront, OnlyPathsThatBeginWithDotsAreCanonicalised) {
  WorkingIn const working(folder.path());
  // Read back after the move, because the system answers with links resolved, which the folder's
  // own path may not be.
  std::string const root = std::filesystem::current_path();
  folder.write("inc/a.h", "");
  folder.write("main.c", "#include <a.h>\n");
  auto const files = [&](char const* name, char const* option, char const* path) {
    return strings(parseFile(name, -1, {{option, text(path)}}).symbols.get());
  };
  EXPECT_THAT(files("./main.c", "IncludePaths", "./inc"), ElementsAre(root + "/main.c", root + "/inc/a.h"));
  EXPECT_THAT(files("main.c", "SystemIncludePaths", "./inc/."), ElementsAre("main.c", root + "/inc/a.h"));
  EXPECT_THAT(files("main.c", "IncludePaths", "inc"), ElementsAre("main.c", "inc/a.h"));
  EXPECT_THAT(parseFile("./no.c", 0).messagesOfKind("error"), ElementsAre(HasSubstr("'./no.c'")));
  EXPECT_THAT(parseText("#include \"inc/a.h\"", -1).messagesOfKind("error"), IsEmpty());
}

TEST_F(CFront, AFileNameIsNeverAnArgument) {
  WorkingIn const working(folder.path());
  // To a command line these names would look like standard input, a macro definition, a response
  // file and a switch.
  for (char const* const name : {"-", "-DX.c", "@list", "--help"}) {
    folder.write(name, "int here;");
    EXPECT_THAT(parseFile(name, 1).names("Variables"), ElementsAre("here")) << name;
  }
}

TEST_F(CFront, AFileThatCannotBeReadIsAMessage) {
  // The part before the null character names a readable file, so a name cut there would give no
  // error.
  std::string const cutShort = folder.write("a.c", "int x;") + std::string("\0b", 2);
  for (std::string const& name : {folder / "missing.c", folder.path(), std::string(), cutShort}) {
    EXPECT_THAT(parseFile(name, -1).messagesOfKind("error"), SizeIs(1)) << name;
    EXPECT_EQ(spell(parseFile(name, -1).symbols.get()), "{}");
    EXPECT_EQ(spell(parseFile(name, 0).symbols.get()), "{{} {} {} {}}");
    EXPECT_EQ(spell(parseFile(name, 2).symbols.get()),
              "(DataTypes={} Variables={} Functions={} Macros={} Files={})");
  }
}

TEST_F(CFront, ErrorsInTheSourceAreMessagesAndTheRestIsDescribed) {
  Result const result = parseText("int a = 1;\nnothing b = 2;\nint c = 3;", 1);
  EXPECT_EQ(spell(result.messages.get()),
            "(Kind=error File=<text> Line=2 Column=1 Text=unknown type name 'nothing')");
  EXPECT_EQ(result.typeOf("b"), "error");
  EXPECT_EQ(spell(result.entry("Variables", "c"), {"Value"}), "3");
  EXPECT_THAT(parseText("int a = 1; int a = 2;", 1).messagesOfKind("remark"), SizeIs(1));

  for (char const* const source :
       {"#include <missing.h>", "struct S { struct S s; int b : x, c : -1; } v = {1, 2, 3};",
        "int a[2] = {1, y};", "enum E { A = z } e = A; enum F f; enum G : nothing { B };",
        "typedef T T; T t; int f(T, ...", "/* \xff",
        "struct U u = {1}; union { no n; } w = {.m = 1}; char s[-1] = \"a\";",
        "auto f(); auto v = f(); int& r;",
        "template <class T> struct X { T t; }; X<void> x = {1}; X y; template <> struct X<int>::Z {}; }"}) {
    EXPECT_THAT(parseText(source, 3).messagesOfKind("error"), testing::Not(IsEmpty())) << source;
    EXPECT_THAT(parseCxx(source, 3).messagesOfKind("error"), testing::Not(IsEmpty())) << source;
  }
}

TEST_F(CFront, MessagesEndAfterAFatalErrorButReadingGoesOn) {
  std::string manyErrors;
  for (int i = 0; i < 30; ++i) manyErrors += "#error\n";
  // The twentieth error says that there are too many.
  for (auto const& [start, errors] : {std::pair{manyErrors, 20}, {"#include <missing.h>\n#error\n", 1}}) {
    Result const result = parseText(start + "int last;", 1);
    // A missing header is fatal, so the #error after it is not reported: one message, not two.
    EXPECT_THAT(result.messagesOfKind("error"), SizeIs(errors));
    EXPECT_THAT(result.names("Variables"), ElementsAre("last"));
  }
}

TEST_F(CFront, HostileSourcesDoNotEndTheProcess) {
  EXPECT_THAT(parseText("#pragma clang __debug llvm_fatal_error\nint x;", 1).names("Variables"),
              Contains("x"));

  std::string sum = "int sum = 0";
  std::string chain;
  for (int i = 0; i < 50'000; ++i) {
    sum += "+1";
    // The sum nests 50,000 deep as an expression, the chain 20,000 deep through pointers.
    if (i < 20'000)
      chain += "struct s" + std::to_string(i) + "{struct s" + std::to_string(i + 1) + "* next;};";
  }
  EXPECT_EQ(spell(parseText(sum + ";", 1).entry("Variables", "sum"), {"Value"}), "50000");
  // The 20,000 structs, the undefined s20000 and 20,000 pointers make 40,001 types.
  EXPECT_EQ(parseText(chain, 1).table("DataTypes").size(), 40'001u);
}

TEST_F(CFront, ValuesEndAtADepthThatTheStackCanTake) {
  auto const valueAtDepth = [&](int depth) {
    std::string source = "int v";
    while (depth-- > 0) source += "[1]";
    return spell(parseText(source + " = {7};", 1).entry("Variables", "v"), {"Value"});
  };
  EXPECT_EQ(valueAtDepth(256), std::string(256, '{') + "7" + std::string(256, '}'));
  // The cut comes after 257 cells, the innermost of which holds an empty slot in place of the
  // rest.
  EXPECT_EQ(valueAtDepth(1000), std::string(257, '{') + "-" + std::string(257, '}'));
}

}  // namespace
}  // namespace cfront_test
