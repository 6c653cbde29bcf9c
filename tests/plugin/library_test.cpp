#include <boost/weak_ptr.hpp>

#include "plugin/map_container.hpp"
#include "plugin/shared_library.hpp"
#include "plugin/shared_library_container.hpp"
#include "plugin/sysdep/osx.hpp"
#include "plugin/sysdep/posix.hpp"
#include "tests/plugin/factories.hpp"
#include "tests/plugin/probe_library.hpp"

namespace plugin {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Library : public testing::Test {
 protected:
  ~Library() override { EXPECT_FALSE(isLoaded(path)); }

  auto acquiring(identifier const& id) {
    return [this, id] { textOf(library, id); };
  }

  std::string const path = probeLibrary();
  shared_library_container library{path};
};

TEST_F(Library, StaysLoadedUntilItsLastObjectHasGone) {
  EXPECT_FALSE(isLoaded(path));
  auto first = acquire<std::string>(*boost::make_shared<shared_library_container>(path), "#3");
  auto second = acquire<std::string>(library, "#3");
  EXPECT_NE(first, second);
  second.reset();
  EXPECT_TRUE(isLoaded(path));
  EXPECT_EQ(*first, "three");

  boost::weak_ptr<std::string> const watcher = first;
  first.reset();
  EXPECT_FALSE(isLoaded(path));
}

TEST_F(Library, FaultsAreReportedAndUnloadIt) {
  for (identifier const id : {"absent", "only_version", "only_export"})
    EXPECT_THROW(textOf(library, id), plugin_not_found_error);
  EXPECT_THAT(acquiring("outdated"),
              failsWith<std::logic_error>(path + " linked to a different version of plugin"));
  EXPECT_THAT(acquiring("null_factory"),
              failsWith<std::logic_error>("__fl_plugin_export__null_factory returned NULL"));
  EXPECT_THAT(acquiring("null_object"),
              failsWith<std::logic_error>("__fl_plugin_export__null_object()->new_instance returned NULL"));
  EXPECT_THAT(acquiring("throws_error"),
              failsWith<plugin_init_error>("plugin_init_error: throws_error (in '" + path + "') threw boom"));
  EXPECT_THAT(acquiring("throws_other"), failsWith<plugin_init_error>("plugin_init_error"));
  EXPECT_THROW(acquire<int>(library, "echo"), plugin_type_mismatch_error);

  shared_library_container missing("/no/such/library");
  EXPECT_THAT([&] { textOf(missing, "echo"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("/no/such/library")));
}

TEST_F(Library, PlugInsThatNeedEachOtherHitTheLimit) {
  map_container map;
  map.table()->add("start",
                   boost::make_tuple(boost::make_shared<shared_library_container>(path), identifier("ping")));
  std::string expected;
  for (int i = 0; i < 64; ++i)
    expected += "plugin_init_error: " + std::string(i % 2 ? "pong" : "ping") + " (in '" + path + "') threw ";
  EXPECT_THAT([&] { textOf(map, "start"); },
              failsWith<plugin_init_error>(expected + "plugin_recursion_limit_error"));
  EXPECT_EQ(textOf(library, "#3"), "three");
}

TEST_F(Library, CanonicalIdsOutliveIt) {
  std::string const id = textOf(library, "canonical_id");
  ASSERT_FALSE(isLoaded(path));
  EXPECT_NE(identifier::get_canonical_id(typeid(Library)).str(), id);
  EXPECT_EQ(textOf(library, "canonical_id"), id);
}

TEST_F(Library, FunctionsHoldTheHandle) {
  shared_library handle = shared_library::load(path.c_str(), get_default_dynamic_loader());
  EXPECT_EQ(handle, shared_library::load(path.c_str(), get_default_dynamic_loader()));
  EXPECT_NE(handle,
            shared_library::load(path.c_str(), boost::make_shared<sysdep::posix::default_dynamic_loader>()));
  EXPECT_THAT([&] { handle.find<int()>("absent"); }, ThrowsMessage<std::runtime_error>(HasSubstr("absent")));

  auto const version = handle.find<int()>("__fl_plugin_library_version__outdated");
  handle.close();
  EXPECT_FALSE(handle);
  EXPECT_EQ(version(), 1);
  EXPECT_THAT([&] { handle.find<int()>("any"); },
              failsWith<std::logic_error>("find called after library closed"));
}

TEST_F(Library, IsOpenedThroughTheGivenLoader) {
  struct ByShortName : sysdep::posix::default_dynamic_loader {
    void* load_library(char const* name, std::string* error) override {
      return default_dynamic_loader::load_library(fixturePath(map_library_name(name)).c_str(), error);
    }
  };
  shared_library_container short_name("probeplugins", boost::make_shared<ByShortName>());
  EXPECT_EQ(textOf(short_name, "#3"), "three");
  EXPECT_EQ(sysdep::osx::map_library_name("foo"), "libfoo.dylib");
}

// Each case leaves the library loaded for good, so it runs in a child process.
TEST(LibraryDeathTest, ItsOwnExceptionsKeepItLoaded) {
  for (identifier const id : {"version_throws", "export_throws", "type_throws"}) {
    auto const catch_and_exit = [&] {
      try {
        textOf(*boost::make_shared<shared_library_container>(probeLibrary()), id);
      } catch (std::exception const& error) {
        std::_Exit(error.what() == std::string("boom") && isLoaded(probeLibrary()) ? 0 : 1);
      }
    };
    EXPECT_EXIT(catch_and_exit(), testing::ExitedWithCode(0), "") << id.str();
  }
}

}  // namespace
}  // namespace plugin
