// The entries of the five tables.

#include "tests/cfront/fixture.hpp"

namespace cfront_test {
namespace {

using matrix::text;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// A source that declares `v`, and what is expected of it.
using Cases = std::vector<std::pair<char const*, char const*>>;

TEST_F(CFront, TypesAreNumberedDepthFirstAndHaveAllTheirFields) {
  Result const result = parseText(
      "struct N { struct N* next; unsigned on : 3, : 2; char c; };\n"
      "typedef union { const float f[3][4]; } U;\n"
      "enum E { A = -1, B };\n"
      "void f(_Bool, struct N*, ...);",
      1);
  // A type gets its number when it is first reached, before the types it is made of, so the
  // pointer inside N is 2 and can refer back to 1. The function is 11, its result 12 and _Bool 13,
  // while the second parameter reuses pointer 2. The unnamed bit field is not listed, and Width is
  // the product of Dims, 3 * 4 = 12.
  EXPECT_THAT(
      strings(field(result.symbols.get(), "DataTypes")),
      testing::ElementsAreArray({
          "(Ctor=struct Idx=1 Name=N MemberInfo=(Names={next on c} TypeIdx=[2 3 4] IsBitField=[0 1 0] "
          "BitSize=[0 3 0] Position={[1 22] [1 37] [1 55]}) FileIdx=1 Position=[1 8])",
          "(Ctor=pointer Idx=2 BaseIdx=1)",
          "(Ctor=integer Idx=3 Name=unsigned int Size=4 IsSigned=0)",
          "(Ctor=char Idx=4 Size=1 IsSigned=1)",
          "(Ctor=union Idx=5 Name=- MemberInfo=(Names={f} TypeIdx=6 IsBitField=0 BitSize=0 "
          "Position={[2 29]}) FileIdx=1 Position=[2 9])",
          "(Ctor=array Idx=6 BaseIdx=7 Width=12 Dims=[3 4])",
          "(Ctor=const Idx=7 BaseIdx=8)",
          "(Ctor=float Idx=8 Name=float Size=4)",
          "(Ctor=typedef Idx=9 BaseIdx=5 Name=U FileIdx=1 Position=[2 40])",
          "(Ctor=enum Idx=10 Name=E Size=4 IsSigned=1 EnumInfo=(Strings={A B} Values=[-1 0]) FileIdx=1 "
          "Position=[3 6])",
          "(Ctor=function Idx=11 Name=- RetIdx=12 InputIdx=[13 2] IsVariadic=1 FileIdx=- Position=-)",
          "(Ctor=void Idx=12)",
          "(Ctor=boolean Idx=13 Name=- Size=1 IsSigned=0)",
      }));
  auto const types = result.table("DataTypes");
  // Spelt text hides class and shape: a row and a column both read [3 4]. These checks pin Dims as
  // an int32 row, and InputIdx and Values as columns.
  EXPECT_TRUE(test::sameArray(field(types[5], "Dims"), test::array<std::int32_t>({1, 2}, {3, 4})));
  EXPECT_TRUE(test::sameArray(field(types[10], "InputIdx"), test::array<std::uint32_t>({2, 1}, {13, 2})));
  EXPECT_TRUE(test::sameArray(field(field(types[9], "EnumInfo"), "Values"),
                              test::array<std::int32_t>({2, 1}, {-1, 0})));
}

TEST_F(CFront, TypesKeepWhatWasWritten) {
  // Equal types keep their own spelling, so signed and int differ even within one source. An open
  // bound is 0 in Dims, and the dimensions of a typedef join those around it: Q is B[3], so Q v[2]
  // gives [2 3] and 6 elements. A later declaration with an open bound does not undo the 5. An
  // array parameter becomes a pointer.
  for (auto const& [source, expected] : Cases{
           {"const volatile int v;", "const volatile integer:int"},
           {"typedef const int C; volatile C v;", "volatile typedef:C const integer:int"},
           {"int a; signed v;", "integer:signed int"},
           {"signed a; int v;", "integer:int"},
           {"signed char v;", "integer:signed char"},
           {"signed long (*v)(short, signed short[]);",
            "pointer function integer:signed long integer:short pointer integer:signed short"},
           {"const void* restrict v;", "pointer const void"},
           {"extern long double v[][2];", "array:0:[0 2] float:long double"},
           {"typedef unsigned char B, R[3]; typedef B Q[3]; Q v[2];",
            "array:6:[2 3] typedef:B integer:unsigned char"},
           {"extern int v[]; int v[5]; extern int v[];", "array:5:5 integer:int"},
           {"__int128 v;", "integer"},
           {"_Complex double v;", "unknown"},
       }) {
    EXPECT_EQ(parseText(source, 1).typeOf("v"), expected) << source;
  }
}

TEST_F(CFront, InitialValuesInC) {
  // The value 2^64-1 is rounded to 2^64 when spelt. Gaps before the last written element are 0 and
  // the tail is left out, so [2] = 0.5 gives three elements of nine. Members missing from a
  // struct's own initialiser are 0, but p, which has no initialiser, has empty slots. Three-bit
  // fields wrap: 9 gives 1 unsigned, and 7 gives -1 signed. Unnamed members get no entry, so 2 and
  // 4 are absent from the last case.
  for (auto const& [source, expected] : Cases{
           {"int v;", "-"},
           {"unsigned long long v = -1;", "18446744073709551616"},
           {"long long v = 0xffffffffffffffff;", "-1"},
           {"_Bool v = 7;", "1"},
           {"enum { A = -3 } v = {A};", "-3"},
           {"float v = 0.1;", "0.10000000149011611938"},
           {"long double v = 0.1L;", "0.10000000000000000555"},
           {"__int128 v = (__int128)1 << 70;", "-"},
           {"void* v = (void*)16;", "16"},
           {"unsigned char v[] = \"a\\0\\xff\";", "{97 0 -1 0}"},
           {"char v[2] = \"ab\";", "{97 98}"},
           {"char v[9] = {\"ab\"};", "{97 98 0}"},
           {"const char* v[] = {\"a\", 0};", "{{97 0} 0}"},
           {"const int* v = L\"a\";", "-"},
           {"int x[2]; int* v = &x[1];", "(kind=VarAddr ObjectName=x)"},
           {"int f(void); int (*v)(void) = f;", "(kind=FunAddr ObjectName=-)"},
           {"int* v = (int[]){1, 2};", "{1 2}"},
           {"int v[2][2] = {1, 2, 3};", "{{1 2} {3}}"},
           {"double v[9] = {[2] = 0.5};", "{0 0 0.5}"},
           {"union { int i; double d; } v = {.d = 2.5};", "2.5"},
           {"struct S { int a, b; } v = (struct S){.b = 2};", "(a=0 b=2)"},
           {"struct P { int a, b; }; struct { struct P p, q; } v = {.q = {1}};", "(p=(a=- b=-) q=(a=1 b=0))"},
           {"struct { unsigned u : 3; int s : 3; } v = {9, 7};", "(u=1 s=-1)"},
           {"struct { int a; union { int u; }; int : 3; int b; struct { int s; }; int c; } v = {1, {2}, 3, "
            "{4}, 5};",
            "(a=1 b=3 c=5)"},
       }) {
    Result const result = parseText(source, 1);
    // A dash is a valid expected value, so the source must have no errors, or a dash caused by one
    // would pass.
    EXPECT_THAT(result.messagesOfKind("error"), IsEmpty()) << source;
    EXPECT_EQ(spell(result.entry("Variables", "v"), {"Value"}), expected) << source;
  }
}

TEST_F(CFront, InitialValuesInCxx) {
  // The call to twice is worked out as 2 * 4 = 8, while f() has no known value and empties only
  // its own slot. D shows its own members but not b from its base, and e takes its default of 7.
  // The constructor of P is evaluated with x = 1, giving {1 2} and 3.
  for (auto const& [source, expected] : Cases{
           {"constexpr int twice(int x) { return 2 * x; } int v = twice(4);", "8"},
           {"int f(); int v[] = {1, f()};", "{1 -}"},
           {"int x; int& v = x;", "(kind=VarAddr ObjectName=x)"},
           {"int* v = nullptr;", "0"},
           {"struct B { int b; }; struct D : B { int d, e = 7; } v{{1}, 2};", "(d=2 e=7)"},
           {"struct P { int a[2]; int : 2; int b; constexpr P(int x) : a{x, 2}, b(3) {} } v(1);",
            "(a={1 2} b=3)"},
           {"class C { public: int a; } v{1};", "-"},
       }) {
    Result const result = parseCxx(source, 1);
    EXPECT_THAT(result.messagesOfKind("error"), IsEmpty()) << source;
    EXPECT_EQ(spell(result.entry("Variables", "v"), {"Value"}), expected) << source;
  }
}

TEST_F(CFront, RedeclarationsAreMerged) {
  std::string const source =
      "extern int v;\nint v = 4;\nextern int v;\nextern int e;\n"
      "static int f(int, int);\nint f(int a,\n int b) { return a + b; }\nint g(int named);";
  Result const result = parseText(source, 3);
  EXPECT_THAT(strings(field(result.symbols.get(), "Variables")),
              ElementsAre("(Name=v DataTypeIdx=1 Storage=global FileIdx=1 Value=4 Position=[2 5] "
                          "DeclPosition=[1 12 1] LastDeclPosition=[3 12 1])",
                          testing::HasSubstr("Storage=extern")));
  // f is static by its first declaration, though the definition does not repeat the word; its
  // argument names and positions come from the definition, up to the closing brace. g is only
  // declared, so its parameter name is not reported and it has no end.
  EXPECT_THAT(strings(field(result.symbols.get(), "Functions")),
              ElementsAre("(Name=f DataTypeIdx=2 ArgNames={a b} Storage=static IsBuiltIn=0 FileIdx=1 "
                          "Position=[6 5] StartPosition=[6 1] EndPosition=[7 25])",
                          "(Name=g DataTypeIdx=3 ArgNames=- Storage=global IsBuiltIn=0 FileIdx=1 "
                          "Position=[8 5] StartPosition=[8 5] EndPosition=-)"));
  EXPECT_EQ(spell(parseText(source, 2).entry("Functions", "f"), {"StartPosition", "EndPosition"}), "- -");
}

TEST_F(CFront, LevelOneLeavesOutSystemAndBuiltInSymbols) {
  std::string const source =
      "#include <stdio.h>\n#include <string.h>\nint f(int x) { return __builtin_clz(x); }";
  Result const own = parseText(source, 1);
  EXPECT_THAT(own.names("Functions"), ElementsAre("f"));
  EXPECT_THAT(own.names("Variables"), IsEmpty());
  EXPECT_THAT(own.names("DataTypes"), Contains("FILE"));

  Result const all = parseText(source, 4);
  EXPECT_THAT(all.names("Variables"), Contains("stdin"));
  // This built-in function is declared by no header and has no position; strlen is declared by
  // string.h and so counts as an ordinary extern function.
  EXPECT_EQ(spell(all.entry("Functions", "__builtin_clz"), {"IsBuiltIn", "Position"}), "1 -");
  qxArray const* const length = all.entry("Functions", "strlen");
  EXPECT_EQ(spell(length, {"IsBuiltIn", "Storage"}), "0 extern");
  EXPECT_EQ(all.spellType(qxGetScalar(field(length, "DataTypeIdx"))),
            "function typedef:size_t integer:unsigned long pointer const char");
}

TEST_F(CFront, FileScopeInCxx) {
  Result const result = parseCxx(
      "namespace n { int hidden; } extern \"C\" { int a; int f(int, int b) { return b; } }"
      "class C { static int s; void m(); struct In; } c; int C::s; void C::m() {} struct C::In {};"
      "template <class T> struct X { T t; }; template <> struct X<int> {}; X<char> x; using I = int;",
      1);
  // The extern "C" block is looked through, but members of n and C stay out, even where C::s and
  // C::m are defined at file scope.
  EXPECT_THAT(result.names("Variables"), ElementsAre("a", "c", "x"));
  EXPECT_THAT(result.names("Functions"), ElementsAre("f"));
  EXPECT_EQ(spell(result.entry("Functions", "f"), {"ArgNames"}), "{- b}");
  EXPECT_THAT(result.names("DataTypes"), ElementsAre("-", "I", "int", "X", "-", "-"));
  EXPECT_EQ(result.typeOf("c"), "unknown");
}

TEST_F(CFront, MacrosHaveTheirFlags) {
  Result const result =
      parseText("#define A\n#define GONE\n#undef GONE\n#define BACK\n#undef BACK\n#define BACK\nint v = D;",
                2, {{"Defines", test::cell({text("D=7")})}});
  // An undefined macro keeps its entry with IsUnDef set, and a new definition clears it, as for
  // BACK. The compiler predefines many more macros, hence the superset.
  EXPECT_THAT(
      strings(field(result.symbols.get(), "Macros")),
      IsSupersetOf({"(Name=A IsUnDef=0 IsCmdDef=0 IsPreDef=0)", "(Name=GONE IsUnDef=1 IsCmdDef=0 IsPreDef=0)",
                    "(Name=BACK IsUnDef=0 IsCmdDef=0 IsPreDef=0)", "(Name=D IsUnDef=0 IsCmdDef=1 IsPreDef=0)",
                    "(Name=__STDC__ IsUnDef=0 IsCmdDef=0 IsPreDef=1)"}));
  EXPECT_EQ(spell(result.entry("Variables", "v"), {"Value"}), "7");
}

TEST_F(CFront, FilesAreNumberedDepthFirst) {
  std::string const a = folder.write("own/a.h", "#pragma once\n#include <s.h>\n#include <a.h>\n");
  std::string const b = folder.write("own/b.h", "#include <a.h>\n#line 90 \"other.h\"\nint v; // theirs");
  std::string const s = folder.write("system/s.h", "");
  Result const result =
      parseText("#include <a.h>\n#include <b.h>\n#include <b.h>", 3,
                {{"IncludePaths", text(folder / "own")}, {"SystemIncludePaths", text(folder / "system")}});
  EXPECT_THAT(
      strings(field(result.symbols.get(), "Files")),
      ElementsAre("(Name=- Idx=1 IncludedIdx=[2 4] IsIncludedFile=0 IsSystemFile=0 Comments=-)",
                  "(Name=" + a + " Idx=2 IncludedIdx=[3 2] IsIncludedFile=1 IsSystemFile=0 Comments=-)",
                  "(Name=" + s + " Idx=3 IncludedIdx=[] IsIncludedFile=1 IsSystemFile=1 Comments=-)",
                  "(Name=" + b + " Idx=4 IncludedIdx=2 IsIncludedFile=1 IsSystemFile=0 Comments=-)"));
  // The #line directive changes nothing: v stays in b.h, on its real third line.
  EXPECT_EQ(spell(result.entry("Variables", "v"), {"FileIdx", "Position"}), "4 [3 5]");
}

TEST_F(CFront, PositionsCountBytesAfterAnyLineEnding) {
  Result const result =
      parseText("#define D(x) int x\r\nint a;\r\tint b;\n\nD(c);" + std::string(70'000, ' ') + "int d;", 1);
  for (auto const& [name, expected] :
       Cases{{"a", "[2 5]"}, {"b", "[3 6]"}, {"c", "[5 3]"}, {"d", "[5 65535]"}}) {
    EXPECT_EQ(spell(result.entry("Variables", name), {"Position"}), expected) << name;
  }
}

TEST_F(CFront, CommentsComeWithTheirSwitch) {
  std::string const source = "int v; // one\n/* two\n */";
  auto const comments = [](Result const& result) { return spell(result.table("Files")[0], {"Comments"}); };
  std::string const expected =
      "(StartPosition=[1 8] EndPosition=[1 13] Text=// one)(StartPosition=[2 1] EndPosition=[3 3] Text=/* "
      "two\n */)";
  EXPECT_EQ(comments(parseText(source, 3)), expected);
  EXPECT_EQ(comments(parseText(source, 1, {{"KeepComments", matrix::scalar(true)}})), expected);
  // Level 4 does not imply the comments of level 3; without the switch they are left out.
  EXPECT_EQ(comments(parseText(source, 4)), "-");
}

}  // namespace
}  // namespace cfront_test
