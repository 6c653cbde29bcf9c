/*
 * Checks the foundation layer: text conversion, console streams, path building and library
 * loading. Python's decoder serves as the reference for malformed UTF-8. The console tests push
 * and pop sinks on the shared VXOut stack, and a ConsoleCapture collects what reaches the console.
 */
#include <iomanip>
#include <random>
#include <thread>

#include "platform/foundation/filesystem.hpp"
#include "platform/foundation/i18n.hpp"
#include "platform/foundation/shared_library.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/python.hpp"

namespace {

using namespace std::string_literals;
using services::io::VXStream;

TEST(Unicode, DecodesAnyBytesAsPythonDoes) {
  // The tail holds an overlong null, an encoded surrogate and a code point above U+10FFFF. The s
  // suffix keeps the text from ending at the embedded null.
  std::string bytes = "a\0é€\U0001F600\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80"s;
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1);
  while (bytes.size() < 20'000) bytes += static_cast<char>(random());
  test::Python py;
  py.set("x", bytes);
  py.run("text = x.tobytes().decode(errors='replace')");

  std::u16string const wide = fl::i18n::to_ustring(bytes);
  auto const expected = py.get<char16_t>("np.frombuffer(text.encode('utf-16-le'), 'u2')");
  EXPECT_TRUE(wide == std::u16string(expected.begin(), expected.end()));
  EXPECT_EQ(fl::i18n::to_string(wide), py.text("text"));
}

TEST(Unicode, LoneSurrogatesAreReplacedOrRefused) {
  std::u16string const broken = {0xDC00, u'a', 0xD800};
  EXPECT_EQ(fl::i18n::to_string(broken), "\uFFFDa\uFFFD");
  EXPECT_EQ(fl::i18n::to_wstring(u"\U0001F600" + broken), L"\U0001F600\uFFFDa\uFFFD");
  EXPECT_THROW(fl::i18n::codecvt_ustring_to_string("", false).convert(broken), std::range_error);
}

TEST(Console, AStreamFindsTheTopSinkAtEachWrite) {
  test::ConsoleCapture console;
  services::io::uout out;
  auto const tap = std::make_shared<test::RecordingSink>();
  out << u"one" << std::endl;
  // The stream was made and used before this push, yet its next write must reach the new sink.
  VXStream::VXOut().push(tap);
  out << u"two";
  utPrintf(" %s %zu", "é", std::size_t{3});
  services::io::uerr() << u"error";
  VXStream::VXOut().pop();
  // One push but two pops: the second must leave the console's sink in place, as the next line
  // still writes to it.
  VXStream::VXOut().pop();
  out << std::setw(4) << 42 << ' ' << std::setfill(u'·') << std::setw(5) << 2.5 << " narrow";

  EXPECT_EQ(tap->take(), "two é 3");
  EXPECT_EQ(console.takeOutput(), "one\n  42 ··2.5 narrow");
  EXPECT_EQ(console.takeErrors(), "error");
}

TEST(Console, LosesNothingWhileSinksComeAndGo) {
  test::ConsoleCapture console;
  auto const tap = std::make_shared<test::RecordingSink>();
  std::thread writer([] {
    for (int i = 0; i < 2000; ++i) utPrintf("x");
  });
  for (int i = 0; i < 2000; ++i) {
    VXStream::VXOut().push(tap);
    VXStream::VXOut().pop();
  }
  // The writer must have finished before the sinks are read. Each x may land in either one, so
  // only the total is fixed.
  writer.join();
  EXPECT_EQ(tap->take() + console.takeOutput(), std::string(2000, 'x'));
}

TEST(Paths, JoinAndCleanUp) {
  std::u16string path = u"/data";
  // With false the backslash becomes a separator; with true, below, it stays part of the name.
  fl::filesystem::detail::concatenate_pathname(path, u"é\\b//", false);
  fl::filesystem::detail::concatenate_pathname(path, u"c\\d", true);
  EXPECT_EQ(fl::filesystem::detail::make_native_access_form_with_cleanup(path), "/data/é/b/c\\d");
  EXPECT_ERROR_ID(fl::filesystem::make_path(u"a\0b"s), "Vexor:filesystem:invalidName");
}

TEST(Libraries, AreFoundInThePlatformDirectory) {
  fl::SharedLibrary const library("libqx.so");
  EXPECT_EQ(utModuleNameFromAddress(library.find<void>("libqx_version")), test::installedPath("libqx.so"));
  int handle = 0;
  EXPECT_FALSE(utLoadLibrary("libnosuch.so", &handle));
  EXPECT_TRUE(utLoadLibrary("libqx.so", &handle));
  EXPECT_NE(handle, 0);
}

}  // namespace
