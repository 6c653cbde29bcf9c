/*
 * Checks how JSON values are read, copied, built and written, mostly by comparing the written text
 * with a literal. The writer is therefore part of the checks on values and builders too, and a
 * fault in it can show up there first. The builders overload the comma and the assignment, so the
 * parentheses in those tests decide what is joined and what is nested. The later tests look at
 * what the writer takes from the stream it is given and what it must leave as it was.
 */
#include <gmock/gmock.h>

#include <iomanip>
#include <limits>
#include <sstream>

#include "json/builders.hpp"
#include "json/writer.hpp"

namespace json {
namespace {

using namespace std::string_literals;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Value, CastNamesBothKinds) {
  std::pair<Value, std::string> const kinds[] = {{{}, "Undefined"}, {Null(), "Null"},   {true, "Boolean"},
                                                 {1, "Number"},     {"text", "String"}, {Array{}, "Array"}};
  for (auto const& kind : kinds) {
    // On a value that is not an object, asking whether a member exists is harmless and gives
    // false, while reading one throws.
    EXPECT_FALSE(kind.first.hasOwnProperty("0"));
    EXPECT_THAT([&] { kind.first["0"]; },
                ThrowsMessage<std::runtime_error>(
                    StrEq("invalid conversion: json::" + kind.second + " to json::Object")));
  }
  // Numbers are not narrowed: even a whole one cannot be cast to int.
  EXPECT_THAT([] { cast<int>(1); },
              ThrowsMessage<std::runtime_error>(StrEq("invalid conversion: json::Number to int")));
}

TEST(Value, MembersAreReadInPlaceAndCopiesAreDeep) {
  Value value = Object{{"a", Object{{"b", Array{1, "long enough to be on the heap"}}}}};
  Value const copy = value;
  EXPECT_TRUE(value.hasOwnProperty("a"));
  // Equal addresses show that lookup returns a reference into the stored object. A missing name
  // gives the shared UNDEFINED and adds no member.
  EXPECT_EQ(&value["a"], &cast<Object>(value).at("a"));
  EXPECT_EQ(&value["z"], &Value::UNDEFINED);
  EXPECT_FALSE(value.hasOwnProperty("z"));

  // The source of each assignment lives inside the target, so the new content has to be secured
  // before the old is destroyed. The long string makes a mistake here a read of freed memory. The
  // copy taken earlier must still hold the whole tree.
  value = value["a"];
  value = value["b"];
  value = cast<Array>(value)[1];
  EXPECT_EQ(cast<std::string>(value), "long enough to be on the heap");
  EXPECT_EQ(serialize(copy), R"({"a":{"b":[1,"long enough to be on the heap"]}})");
}

TEST(Builders, ElementsJoinAndCopiesNest) {
  // The extra parentheses make the commas operators and not separators between arguments.
  EXPECT_EQ(serialize((Element(1), Element("x"), Element(Null()))), R"([1,"x",null])");
  EXPECT_EQ(serialize((Element((Element(1), Element(2))), Element(3))), "[[1,2],3]");
  EXPECT_EQ(serialize(Element(Value(Element(1)))), "[[1]]");

  Element const element(1);
  Value const before = element;
  // The comma grows its left operand in place and appends all items of the right one. As both are
  // the same object, the one item becomes two and then four. The Value taken before keeps its
  // single item.
  EXPECT_EQ(serialize((element, element, element)), "[1,1,1,1]");
  EXPECT_EQ(serialize(before), "[1]");
}

TEST(Builders, PropertiesJoinAndNest) {
  EXPECT_EQ(serialize(Property("outer") = (Property("b") = "x", Property("a") = 1)),
            R"({"outer":{"a":1,"b":"x"}})");
  EXPECT_EQ(serialize((Property("a") = 1) = 2), R"({"a":2})");
  // The first of two equal names wins, as in the parser, whereas a second assignment to the same
  // property, just above, replaces the value.
  EXPECT_EQ(serialize((Property("a") = 1, Property("a") = 2)), R"({"a":1})");
}

TEST(Writer, CompactText) {
  std::string const long_text(10000, 'x');
  // An undefined value writes nothing, which leaves "[1,]". Members come out in byte order of
  // their names, so "B/" precedes "a". Numbers get six significant digits, so 999999.5 rounds to
  // 1e+06. Control bytes without a short escape are written raw.
  std::pair<Value, std::string> const cases[] = {
      {Value(), ""},
      {Array{1, Value()}, "[1,]"},
      {Object{{"a", Value()}}, R"({"a":})"},
      {Object{{"aa", true}, {"a", false}, {"B/", Null()}}, R"({"B\/":null,"a":false,"aa":true})"},
      {Array{3.14159265, 12345.678, 1.5e7, 100000, 999999.5, 0.00001, -0.0},
       "[3.14159,12345.7,1.5e+07,100000,1e+06,1e-05,-0]"},
      {Array{std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()},
       "[nan,-inf]"},
      {"\b\t\n\f\r\"/\\", R"("\b\t\n\f\r\"\/\\")"},
      {"\xC3\xA9", R"("\u00c3\u00a9")"},
      {"\0\v\x7F"s, "\"\0\v\x7F\""s},
      {Array{1, long_text, 2}, "[1,\"" + long_text + "\",2]"},
  };
  for (auto const& [value, text] : cases) EXPECT_EQ(serialize(value), text);
}

TEST(Writer, IndentedTextIsFlushedLineByLine) {
  struct : std::stringbuf {
    // A flush of the stream ends up here. The comma expression counts it and returns 0, which
    // means success.
    int sync() override { return ++flushes, 0; }
    int flushes = 0;
  } buffer;
  std::ostream stream(&buffer);
  Value const value = Object{{"a", Array{1, 2}}, {"b", Object()}};
  Serializer serializer;
  EXPECT_FALSE(serializer.pretty_print());
  serializer.pretty_print(true);
  serializer.write(stream, value);

  EXPECT_EQ(buffer.str(), "{\n    \"a\":[\n        1,\n        2\n    ],\n    \"b\":{    }\n}");
  // One flush for each of the six line breaks, and none after the final brace.
  EXPECT_EQ(buffer.flushes, 6);
  EXPECT_EQ(pretty_print(value), buffer.str());
  EXPECT_EQ(pretty_print(1), "1");
}

TEST(Writer, FollowsTheStreamAndLeavesItsFormatAlone) {
  auto const written = [](auto manipulator) {
    std::ostringstream stream;
    stream << std::hex << std::setfill('*') << manipulator;
    Serializer().write(stream, Array{"\xE9", 0.1, 1e21});
    // Hex and the fill character were set before the write and must still hold after it: 31 prints
    // as *1f, or as *31 where the manipulator chose decimal. The width comes last because the next
    // output uses it up.
    stream << std::setw(3) << 31;
    return stream.str();
  };
  EXPECT_EQ(written(std::setprecision(17)), R"(["\u00e9",0.10000000000000001,1e+21]*1f)");
  EXPECT_EQ(written(std::scientific), R"(["\u00e9",1.000000e-01,1.000000e+21]*1f)");
  EXPECT_EQ(written(std::showpos), R"(["\u00e9",+0.1,+1e+21]*1f)");
  EXPECT_EQ(written(std::dec), R"(["\u00e9",0.1,1e+21]*31)");
}

TEST(Writer, OnlyTheCallersOwnStreamHasALocale) {
  struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // A stream takes the global locale when it is constructed, so this must come before the stream
  // below. The locale owns the facet and deletes it.
  std::locale const previous = std::locale::global({std::locale::classic(), new DecimalComma});
  std::ostringstream stream;
  Serializer().write(stream, 1.5);
  EXPECT_EQ(stream.str(), "1,5");
  EXPECT_EQ(serialize(1.5), "1.5");
  std::locale::global(previous);
}

TEST(Writer, FailureStaysInTheStream) {
  // The base class accepts no characters, so the first write already fails. The failure is left as
  // a state of the stream, and no exception is expected.
  struct : std::streambuf {
  } full;
  std::ostream stream(&full);
  Serializer().write(stream, Array{1, 2});
  EXPECT_TRUE(stream.bad());
}

}  // namespace
}  // namespace json
