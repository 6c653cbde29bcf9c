/*
 * Tests typed message identifiers from generated catalogs and what is made of them: texts,
 * exceptions, warnings and the generated libraries. A message object carries its catalog, key and
 * arguments. Raising it turns it into an error of the host or into a C++ exception, and warning
 * with it goes to a sink or to the console. parcel() supplies the sample with arguments of three
 * kinds. One test changes how the host's error entry behaves for the whole process and has to set
 * it back.
 */
#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "catalogs/parallelmsgs/array.hpp"
#include "foundation/errors/raise.hpp"
#include "platform/foundation/shared_library.hpp"
#include "tests/errors/samplemsgs/orders.hpp"
#include "tests/errors/samplemsgs/shop.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/process.hpp"

namespace {

using fl::except::Exception;
using resource_core::BaseMsgID;
using sample::shop::orders;
using testing::HasSubstr;
using testing::MatchesRegex;

// The arguments are an integer, a narrow string and a UTF-16 string with a character outside the
// basic plane. The "{0}" inside the last one looks like a placeholder.
orders::tooHeavy parcel() { return orders::tooHeavy(40, "Köln", u"{0} \U0001F4E6"); }

// The "{0}" that came in with an argument stays as it is. If the filled text were searched again,
// it would turn into 40.
constexpr char kParcelText[] = "{0} \U0001F4E6 from Köln weighs 40 kg.\nSend less than 40 kg.";

TEST(MessageId, SlotsKeepTheirKindsInACopy) {
  std::optional<BaseMsgID> original = parcel();
  BaseMsgID const copy = *original;
  // The original is destroyed before the copy is examined, so slots that merely pointed into it
  // would show up here.
  original.reset();
  EXPECT_EQ(copy.catalog, "sample:shop:orders");
  EXPECT_EQ(copy.key, "tooHeavy");
  EXPECT_TRUE((copy.args ==
               std::vector<BaseMsgID::Slot>{40LL, std::string("Köln"), std::u16string(u"{0} \U0001F4E6")}));
  // The kind of a slot follows the argument that was passed, not the message: here the third slot
  // is a narrow string, in parcel() a UTF-16 one.
  EXPECT_TRUE(orders::tooHeavy(1, "a", "b").args[2] == BaseMsgID::Slot(std::string("b")));
  EXPECT_TRUE(orders::none().args.empty());
}

TEST(MessageId, IdentifiersAndTexts) {
  auto const expectMessage = [](auto const& id, char const* identifier, char const* text) {
    auto const error = test::errorOf([&] { qxErrMsgId(id); });
    EXPECT_EQ(error.id, identifier);
    EXPECT_EQ(error.text, text);
  };
  expectMessage(parcel(), "sample:shop:orders:tooHeavy", kParcelText);
  // Quotes and braces that belong to the text itself must come through the generator unchanged.
  expectMessage(orders::none(), "sample:shop:orders:none", "There are no \"orders\" {here}.");
  expectMessage(component_sample::catalog_shop::key_closed("Sunday"), "sample:shop:closed",
                "Closed on Sunday.");
  // Without a catalog entry the identifier serves as the text, followed by the arguments. The
  // count of 2 gives two slots that are shown as zeros.
  expectMessage(BaseMsgID("no:such", "key", 2), "no:such:key", "no:such:key: 0, 0");
}

TEST(Exception, ACloneOutlivesItsSourceAndRethrowsAsEveryBase) {
  auto source = std::make_unique<Exception<orders::tooHeavy>>(parcel());
  std::unique_ptr<Exception<orders::tooHeavy> const> const copy(source->clone());
  // The clone must have its own text and arguments, as nothing of the source is left from here on.
  source.reset();

  char const* const text = static_cast<std::exception const&>(*copy).what();
  // This compares addresses, not characters: both bases must give out the same stored text.
  EXPECT_EQ(static_cast<fl::except::IException const&>(*copy).what(), text);
  EXPECT_STREQ(text, kParcelText);
  EXPECT_THROW(copy->rethrow(), Exception<orders::tooHeavy>);
  EXPECT_THROW(copy->rethrow(), fl::except::IUserException);
  EXPECT_THROW(copy->rethrow(), boost::exception);
  // If std::exception were reachable as a base in two ways, this handler would not match, since an
  // ambiguous base cannot be caught.
  EXPECT_THROW(copy->rethrow(), std::exception);
}

TEST(Raise, ThrowsForItselfIfTheHostReturns) {
  // Makes the host's error call return, where it would otherwise leave by throwing.
  matrix::detail::set_error_entry_returns(true);
  EXPECT_NO_THROW(matrix::detail::do_legacy_qx_error(Exception<orders::none>(orders::none())));
  // The legacy call above may return, but code after qxErrMsgId relies on not being reached. It
  // therefore throws the typed exception itself.
  EXPECT_THROW(qxErrMsgId(parallel::gpu::array::InvalidValue()),
               Exception<parallel::gpu::array::InvalidValue>);
  EXPECT_THAT(test::errorOf([] { qxErrMsgId(parcel()); }).arguments,
              testing::ElementsAre("40", "Köln", "{0} \U0001F4E6"));
  // The setting outlives this test and would change the ones that follow.
  matrix::detail::set_error_entry_returns(false);
}

TEST(Warning, GoesToTheSinkOrElseTheConsole) {
  test::ConsoleCapture console;
  {
    test::WarningCapture const capture;
    qxWarningMsgId(parcel());
    qxWarningMsgId(orders::none());
    // The capture sees identifiers in the order of the calls. Once it is gone, the next warning is
    // printed on the console.
    EXPECT_THAT(capture.ids(),
                testing::ElementsAre("sample:shop:orders:tooHeavy", "sample:shop:orders:none"));
  }
  qxWarningMsgId(parcel());
  EXPECT_EQ(console.takeErrors(), std::string("Warning: ") + kParcelText + "\n");
}

TEST(Catalog, LibrariesExportVersionData) {
  // The symbols are looked up by name as pointers, so each result is dereferenced to reach the
  // text.
  fl::SharedLibrary const library("libparallelmsgs.so");
  EXPECT_THAT(*library.find<char const*>("libparallelmsgs_version"), MatchesRegex("[0-9]+(\\.[0-9]+){3}"));
  // The form is that of __DATE__, which pads a day below ten with a space.
  EXPECT_THAT(*library.find<char const*>("libparallelmsgs_build_date"),
              MatchesRegex("[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}"));
}

TEST(Catalog, TheGeneratorRefusesFaultyDescriptions) {
  // Arguments and placeholders have to agree both ways: a declared argument that is not shown is
  // refused, and so is a placeholder without an argument.
  std::pair<char const*, char const*> const cases[] = {
      {"key = text", "first line"},
      {"catalog a:b\nkey(float) = {0}", "unknown argument type"},
      {"catalog a:b\nkey(int) = no number", "must show each"},
      {"catalog a:b\nkey = {0}", "must show each"},
      {"catalog a:b\nkey = one\nkey = two", "twice"},
  };
  test::TempFolder const folder;
  for (auto const& [description, complaint] : cases) {
    auto const result = test::runProgram({test::pythonPath(), test::sourcePath("cmake/generate_catalog.py"),
                                          folder.write("b.msg", description), folder.path(), "b"});
    EXPECT_EQ(result.status, 1) << description;
    EXPECT_THAT(result.err, HasSubstr(complaint));
  }
}

}  // namespace
