/*
 * Feeds the parser hand-written and generated JSON and checks the result code, the position where
 * it stopped and the value it left behind. Many tests go through one helper, which parses into a
 * value that holds "old" and writes that value out again, so expectations are plain text and the
 * writer takes part in the check. The rest call the typed parse functions directly, or parse_text,
 * which throws where the others return a code. The last two tests hold the results against
 * Python's json module, first for agreement and then for a table of known differences.
 */
#include "json/parser.hpp"

#include <gmock/gmock.h>

#include <clocale>
#include <cmath>
#include <deque>
#include <numeric>

#include "json/writer.hpp"
#include "tests/support/files.hpp"
#include "tests/support/process.hpp"
#include "tests/support/python.hpp"

namespace json {
namespace {

// The code, the position and the value, which starts out as "old".
using Outcome = std::tuple<int, std::ptrdiff_t, std::string>;
// The inner quotes belong to the text, because values are compared in the form the writer gives
// them.
constexpr char kUnchanged[] = R"("old")";

// Expecting the old value in each failing case checks that a failed parse leaves its target alone,
// even when some items had already been read.
Outcome failure(int code, std::ptrdiff_t position) { return {code, position, kUnchanged}; }

// A vector has no terminator, so the sanitizer sees any read past the end.
template <class Kind = Value, class Text = std::vector<char>>
Outcome outcome(std::string const& characters, bool comments = true) {
  Text const text(characters.begin(), characters.end());
  Value value = "old";
  auto position = text.begin();
  int code = 0;
  // With Value the text may hold a value of whatever kind, while a concrete Kind goes to
  // try_parse, which accepts that kind alone and has its own error codes.
  if constexpr (std::is_same_v<Kind, Value>) {
    code = parse(value, position, text.end(), comments);
  } else {
    code = try_parse<Kind>(value, position, text.end(), comments);
  }
  return {code, position - text.begin(), serialize(value)};
}

TEST(Parser, CodesAndPositions) {
  // On success the position is one past the value, and what follows it is no error: "truex" stops
  // at 4. After a leading zero the fraction is not read but an exponent is, so "01.5" stops at the
  // dot with 1 and "01E2" gives 100. A bad or cut-off escape is reported at its backslash, and a
  // broken surrogate pair at the backslash of its first half.
  std::pair<char const*, Outcome> const cases[] = {
      {"", failure(19, 0)},
      {"/**/1", failure(8, 0)},
      {"tru", failure(8, 0)},
      {"nulx", failure(8, 0)},
      {"+1", failure(8, 0)},
      {"truex", {0, 4, "true"}},
      {"-", failure(19, 1)},
      {"-x", failure(11, 1)},
      {"-\xB2", failure(11, 1)},
      {"1.", failure(19, 2)},
      {"1.x", failure(12, 2)},
      {"1e", failure(19, 2)},
      {"1e+", failure(19, 3)},
      {"1e+-1", failure(13, 3)},
      {"1ex", failure(13, 2)},
      {"01.5", {0, 2, "1"}},
      {"01E2", {0, 4, "100"}},
      {"[-0,1e999,-1e-999]", {0, 18, "[-0,inf,-0]"}},
      {R"("ab)", failure(19, 3)},
      {R"("a\)", failure(19, 2)},
      {R"("a\q")", failure(5, 2)},
      {R"("a\u00G0")", failure(6, 2)},
      {R"("a\u-001")", failure(6, 2)},
      {R"("a\u00")", failure(19, 2)},
      {R"("a\ud83d")", failure(6, 2)},
      {R"("a\ud83d\u0041")", failure(6, 2)},
      {R"("a\ude00")", failure(6, 2)},
      {R"("a\ud83d\ude)", failure(19, 2)},
      {"[", failure(19, 1)},
      {"[1", failure(19, 2)},
      {"[1,", failure(19, 3)},
      {"[1 2]", failure(15, 3)},
      {"[1,]", failure(8, 3)},
      {"[[tru", failure(8, 2)},
      {"[\xA0]", failure(8, 1)},
      {"[ \t\n\v\f\r]", {0, 8, "[]"}},
      {"{", failure(19, 1)},
      {"{a:1}", failure(8, 1)},
      {R"({"a")", failure(19, 4)},
      {R"({"a" 1})", failure(18, 5)},
      {R"({"a":1,})", failure(8, 7)},
      {R"({"a":1 "b")", failure(17, 7)},
      {R"({"a":1,"a":[)", failure(19, 12)},
      {"[1,/*/*/2/**/]", {0, 14, "[1,2]"}},
      {"{//\n\"a\"/**/:/**/1// }\n}", {0, 23, R"({"a":1})"}},
      {"[1,/2]", failure(8, 3)},
      {"[1/,2]", failure(15, 2)},
      {"[1/", failure(15, 2)},
      {"[1/* ]", failure(19, 6)},
  };
  for (auto const& [text, expected] : cases) {
    EXPECT_EQ(outcome(text), expected) << text;
    // A deque does not keep its characters in one block, so this run fails if the parser takes an
    // iterator range for a plain pointer range.
    EXPECT_EQ((outcome<Value, std::deque<char>>(text)), expected) << text;
  }
  // With comments off the slash is an ordinary character, and after an item it is neither a comma
  // nor a closing bracket.
  EXPECT_EQ(outcome("[1/**/]", false), failure(15, 2));
}

TEST(Parser, EachKindHasItsOwnCodes) {
  // A general Value answers 8 to this same text, since no kind fits. A text that breaks off too
  // early is told apart when the kind is known: "nu" gives 19 here, while "tru" gives 8 above.
  EXPECT_EQ(outcome<Null>("nulx"), failure(1, 0));
  EXPECT_EQ(outcome<Null>("nu"), failure(19, 0));
  EXPECT_EQ(outcome<bool>("trux"), failure(2, 0));
  EXPECT_EQ(outcome<bool>("fals"), failure(19, 0));
  EXPECT_EQ(outcome<double>("x"), failure(11, 0));
  EXPECT_EQ(outcome<std::string>("1"), failure(8, 0));
  EXPECT_EQ(outcome<Array>("{}"), failure(14, 0));
  EXPECT_EQ(outcome<Object>("[]"), failure(16, 0));
  EXPECT_EQ(outcome<bool>("false"), Outcome(0, 5, "false"));
}

TEST(Parser, TypedTargetsAreReplacedOnlyOnSuccess) {
  // The type of the target selects the overload of parse. The forwarding reference lets Null() be
  // passed as a temporary.
  auto const read = [](auto&& target, std::string const& text) {
    auto position = text.begin();
    return parse(target, position, text.end(), false);
  };
  Array items{7, 8};
  Object members{{"old", 1}};
  double number = 7;
  // The 1 has been read by the time the input ends, yet the target must still hold 7 and 8. A
  // later success replaces the content and does not append to it, so "[1]" leaves one item.
  EXPECT_EQ(read(items, "[1,"), kUnexpectedEnd);
  EXPECT_EQ(serialize(items), "[7,8]");
  EXPECT_EQ(read(items, "[1]"), kParseOk);
  EXPECT_EQ(read(members, "{}"), kParseOk);
  EXPECT_EQ(read(number, "2.5"), kParseOk);
  EXPECT_EQ(read(Null(), "null"), kParseOk);
  EXPECT_EQ(serialize(Array{items, members, number}), "[[1],{},2.5]");
}

TEST(Parser, NestingIsBounded) {
  // 512 levels are accepted, and the 513th opening character fails with the position just past it.
  // Arrays and objects share the count: 512 brackets and one brace fail too, with the code of the
  // object. The million brackets show that the parser gives up at the limit and does not go on
  // through the input.
  std::string const deepest = std::string(512, '[') + std::string(512, ']');
  EXPECT_EQ(outcome(deepest), Outcome(0, 1024, deepest));
  EXPECT_EQ(outcome(std::string(1000000, '[')), failure(15, 513));
  EXPECT_EQ(outcome(std::string(512, '[') + "{}"), failure(17, 513));
}

// Items wait outside their arrays until these close, in blocks that an inner array may share or cross.
TEST(Parser, LongArraysKeepTheirItemsInOrder) {
  // Consecutive numbers make a lost, repeated or swapped item show up in the comparison.
  auto const numbers = [](int first, int count) {
    std::string items;
    for (int i = first; i < first + count; ++i) items += (i > first ? "," : "") + std::to_string(i);
    return items;
  };
  // The count of outer items shifts the point at which the inner array of 300 begins to collect
  // its own. The text is already in the writer's compact form, so it serves as both input and
  // expected output.
  for (int const outer : {0, 200, 255, 256, 600}) {
    std::string const text = "[" + numbers(0, outer) + (outer ? "," : "") + "[" + numbers(1000, 300) +
                             ",[]],{\"a\":[" + numbers(2000, 257) + "]}," + numbers(3000, 3) + "]";
    EXPECT_EQ(outcome(text), Outcome(0, std::ssize(text), text)) << outer;
  }
}

TEST(Parser, EscapesAreBytesUpTo255AndUtf8Above) {
  std::string bytes(256, 0);
  std::iota(bytes.begin(), bytes.end(), 0);
  EXPECT_EQ(cast<std::string>(parse_text(serialize(bytes))), bytes);
  EXPECT_EQ(cast<std::string>(
                parse_text(R"("\u00FF\u0100\u012f\u07ff\u0800\u20AC\uffff\ud83d\ude00\udbff\udfff")")),
            "\xFF\u0100\u012f\u07ff\u0800\u20ac\uffff\U0001F600\U0010FFFF");
}

TEST(Parser, IgnoresADecimalCommaLocale) {
  // The locale is compiled into a temporary folder, so the test does not depend on which locales
  // the machine has installed. LOCPATH is needed just while setlocale loads it.
  test::TempFolder const folder;
  ASSERT_EQ(test::runProgram({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", folder / "comma"}).status, 0);
  setenv("LOCPATH", folder.path().c_str(), 1);
  ASSERT_TRUE(std::setlocale(LC_NUMERIC, "comma"));
  unsetenv("LOCPATH");
  // Proves that the comma locale is in force, since atof now stops at the point. Without this the
  // checks below could pass and show nothing.
  EXPECT_EQ(std::atof("1.5"), 1);
  EXPECT_EQ(cast<double>(parse_text("1.5")), 1.5);
  EXPECT_EQ(cast<double>(parse_text("1.5e999")), HUGE_VAL);
  // The locale belongs to the whole process, so it has to be put back for the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
}

TEST(Parser, MessagesPointAtTheFault) {
  auto const fails_with = [](ParseResult result, std::string const& message) {
    return testing::Throws<ParserException>(
        testing::AllOf(testing::Property(&ParserException::result, result),
                       testing::Property(&ParserException::what, testing::StrEq(message))));
  };
  // Lines count from 1 and columns from 0: the 2 is the fifth character of the third line, hence
  // column 4. The caret is indented by a tab and as many spaces as the column.
  EXPECT_THAT([] { parse_text("{\n\"a\":\n  1 2\n}"); },
              fails_with(kExpectedClosingBrace,
                         "JSON ParserException (E0017): No trailing '}' while parsing value of type object "
                         "(possible missing comma?) (Line 3, Column 4)\n\t  1 2\n\t    ^"));
  EXPECT_THAT(
      [] { parse_text(""); },
      fails_with(kUnexpectedEnd,
                 "JSON ParserException (E0019): Unexpected end of input (Line 1, Column 0)\n\t\n\t^"));
  EXPECT_STREQ(get_parse_result_description(kParseOk), "No error");
  for (int const code : {-1, 20})
    EXPECT_STREQ(get_parse_result_description(ParseResult(code)), "Unrecognized error code");
}

TEST(AgainstPython, GeneratedDocumentsAgree) {
  test::Python py;
  // The ranges leave out U+0080 to U+00FF, because there an escape gives one byte and raw UTF-8
  // gives two, so the two sources below would disagree. Surrogates are left out too. NaN is
  // replaced by 0.5, and the bound on the bits excludes negative infinity. Above depth 3 just
  // arrays and objects are chosen, and at depth 0 just plain values, which ends the recursion.
  py.run(R"(
    import json, random, struct
    random.seed(1)
    # Python refuses the control bytes that we leave unescaped, unless it is told not to be strict.
    def load(text, **options): return json.loads(text, strict=False, **options)
    def text():
        ranges = [(0, 0x80), (0x100, 0xD800), (0x10000, 0x110000)]
        return ''.join(chr(random.randrange(*random.choice(ranges))) for _ in range(random.randrange(8)))
    def number():
        bits = struct.unpack('d', struct.pack('Q', random.randrange(0xFFF0 << 48)))[0]
        return random.choice([bits if bits == bits else 0.5, random.uniform(-1, 1), float(random.randrange(2000000))])
    def generate(depth):
        kind = random.randrange(3, 5) if depth > 3 else random.randrange(5 if depth else 3)
        count = range(random.randrange(6))
        if kind == 3: return [generate(depth - 1) for _ in count]
        if kind == 4: return {text(): generate(depth - 1) for _ in count}
        return [text, number, lambda: random.choice([True, False, None])][kind]()
    # What we write: UTF-8 escaped byte by byte, and numbers cut to the stream's precision.
    def as_written(value, digits):
        if isinstance(value, str): return value.encode().decode('latin-1')
        if isinstance(value, float): return '%.*g' % (digits, value)
        if isinstance(value, list): return [as_written(item, digits) for item in value]
        if isinstance(value, dict): return {as_written(k, digits): as_written(v, digits) for k, v in value.items()}
        return value
    document = [generate(6) for _ in range(100)]
  )");
  // Python keeps the numbers as strings here, so the comparison is about the digits we wrote and
  // not about values that happen to round alike.
  auto const agrees = [&](std::string const& text, int digits) {
    py.setText("ours", text);
    return py.scalar<bool>("load(ours, parse_int=str, parse_float=str) == as_written(document, " +
                           std::to_string(digits) + ")");
  };
  // The same document arrives once with escapes and surrogate pairs and once as indented raw
  // UTF-8. Seventeen digits identify a double, so the first check covers the parsed numbers in
  // full, and the two with six digits cover the default output.
  for (char const* const source :
       {"json.dumps(document)", "json.dumps(document, indent=1, ensure_ascii=False)"}) {
    Value const value = parse_text(py.text(source));
    std::ostringstream exact;
    exact.precision(17);
    Serializer().write(exact, value);
    EXPECT_TRUE(agrees(exact.str(), 17)) << source;
    EXPECT_TRUE(agrees(serialize(value), 6)) << source;
    EXPECT_TRUE(agrees(pretty_print(value), 6)) << source;
  }
}

TEST(AgainstPython, KnownDeviations) {
  // Among the differences, we refuse leading blanks, ignore what follows the value, and keep the
  // first of two equal keys where Python keeps the last.
  struct {
    char const *text, *ours, *pythons;
  } const deviations[] = {
      {" 1", "error", "1"},
      {"\xEF\xBB\xBF[]", "error", "[]"},
      {"{} x", "{}", "error"},
      {"007", "7", "error"},
      {"01.5", "1", "error"},
      {"NaN", "error", "NaN"},
      {"1e999", "inf", "Infinity"},
      {"3.14159265", "3.14159", "3.14159265"},
      {"[\v]", "[]", "error"},
      {"\"\n\"", R"("\n")", "error"},
      {R"("\u0001")", "\"\x01\"", R"("\u0001")"},
      {R"("/")", R"("\/")", R"("/")"},
      {"\"\xC3\xA9\"", R"("\u00c3\u00a9")", R"("\u00e9")"},
      {R"("\ud800")", "error", R"("\ud800")"},
      {R"({"a":1,"a":2})", R"({"a":1})", R"({"a": 2})"},
  };
  test::Python py;
  // The text is passed as bytes so that Python detects the encoding and skips a byte order mark,
  // which it refuses in a str. JSON errors derive from ValueError.
  py.run(R"(
    import json
    def rewritten(text):
        try: return json.dumps(json.loads(text.encode()))
        except ValueError: return 'error'
  )");
  for (auto const& [text, ours, pythons] : deviations) {
    auto const [code, position, written] = outcome(text, false);
    // After a failure the helper returns the old value, so the code decides whether the written
    // text means anything.
    EXPECT_EQ(code == kParseOk ? written : "error", ours) << text;
    py.setText("text", text);
    EXPECT_EQ(py.text("rewritten(text)"), pythons) << text;
  }
}

}  // namespace
}  // namespace json
