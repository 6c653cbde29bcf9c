/*
 * Asks the charrowext bundle which values count as a character row, with and without its second
 * input, which says whether empty text is allowed.
 */
#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"

namespace {

using matrix::scalar;
using matrix::text;

// Six letters are supplied whatever the dimensions: {2, 3} uses them all, {1, 0} none.
test::Array letters(test::Dims const& dims) {
  return test::array<qxChar>(dims, std::vector<qxChar>(6, u'a'));
}

TEST(CharRow, Answers) {
  // Leaving out the option means that empty is allowed. Text made only of ASCII blanks counts as
  // empty, but Unicode spaces count as content. Any two-dimensional array without elements passes
  // as empty, even {3, 0}, while {1, 0, 2} fails for its third dimension.
  struct Case {
    test::Array value;
    bool withEmptyAllowed;
    bool withEmptyForbidden;
  } const cases[] = {
      {text("name"), true, true},         {text("\ta"), true, true},
      {text(" \t\n\v\f\r"), true, false}, {text("\x1c"), true, true},
      {text("\u0085"), true, true},       {text("\u00A0"), true, true},
      {text("\u2003"), true, true},       {text("\u3000"), true, true},
      {text("\u0120"), true, true},  // its low byte is a blank
      {letters({1, 0}), true, false},     {letters({0, 0}), true, false},
      {letters({3, 0}), true, false},     {letters({0, 5}), true, false},
      {letters({2, 3}), false, false},    {letters({3, 1}), false, false},
      {letters({1, 3, 2}), false, false}, {letters({1, 0, 2}), false, false},
      {scalar(65.0), false, false},       {test::cell({text("a")}), false, false},
  };
  runtime::Bundle isCharRow("charrowext");
  for (auto const& [value, withEmptyAllowed, withEmptyForbidden] : cases) {
    SCOPED_TRACE(test::describe(value));
    EXPECT_TRUE(test::sameArray(isCharRow({value}), scalar(withEmptyAllowed)));
    EXPECT_TRUE(test::sameArray(isCharRow({value, scalar(true)}), scalar(withEmptyAllowed)));
    EXPECT_TRUE(test::sameArray(isCharRow({value, scalar(false)}), scalar(withEmptyForbidden)));
  }
}

TEST(CharRow, Errors) {
  runtime::Bundle isCharRow("charrowext");
  auto const name = text("name");
  // Two outputs are too many in all three calls, yet a wrong input count is reported first.
  EXPECT_ERROR_ID(isCharRow.call(2, {}), "Vexor:legacy_two_part:minrhs");
  EXPECT_ERROR_ID(isCharRow.call(2, {name, name, name}), "Vexor:legacy_two_part:maxrhs");
  EXPECT_ERROR_ID(isCharRow.call(2, {name, name}), "Vexor:legacy_two_part:maxlhs");
  // The option must be logical and a single value. It is checked even though the first input, a
  // number, could never be a character row.
  for (auto const& option : {scalar(1.0), matrix::row({true, true})}) {
    auto const error = test::errorOf([&] { isCharRow({scalar(1.0), option}); });
    EXPECT_EQ(error.id, "Vexor:table:InvalidLogicalVal");
    EXPECT_EQ(error.arguments, std::vector<std::string>{"AllowEmpty"});
  }
}

}  // namespace
