// The product as a whole: everything that is delivered loads into one process, which then ends cleanly.

#include <gmock/gmock.h>

#include <filesystem>
#include <list>

#include "platform/foundation/installation.hpp"
#include "platform/runtime/bundle.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/paths.hpp"

namespace {

using testing::MatchesRegex;

TEST(Deliverables, LoadTogetherAndExportTheirEntries) {
  // Both lists outlive the loop, so every library and bundle stays loaded until all are in the
  // process together.
  std::list<fl::SharedLibrary> libraries;
  std::list<runtime::Bundle> bundles;
  for (auto const& file : std::filesystem::directory_iterator(fl::platformDirectory())) {
    if (file.path().extension() != fl::kSharedLibrarySuffix) continue;
    std::string const name = file.path().stem();
    // The lib prefix tells a plain library from a bundle. A library must export two symbols that
    // carry its own stem, such as libstorefs_version.
    if (name.starts_with("lib")) {
      auto const& library = libraries.emplace_back(file.path());
      // The symbols are variables that hold a string pointer, so find gives a pointer to a
      // pointer, which is null where the symbol is absent.
      auto* const version = library.find<char const*>(name + "_version");
      auto* const date = library.find<char const*>(name + "_build_date");
      ASSERT_TRUE(version && date) << name;
      EXPECT_THAT(*version, MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")) << name;
      // The form of __DATE__, which pads a day below 10 with a blank.
      EXPECT_THAT(*date, MatchesRegex("[A-Z][a-z][a-z] [ 1-3][0-9] [0-9][0-9][0-9][0-9]")) << name;
    } else {
      bundles.emplace_back(name);
    }
  }
  // The iterator does not go into subfolders, so this counts the bundles that lie directly in the
  // platform folder.
  EXPECT_EQ(bundles.size(), 11U);

  // Once let go of, a bundle is unmapped; the routing library has loaded itself again and stays.
  libraries.clear();
  bundles.clear();
  EXPECT_FALSE(test::isLoaded(fl::libraryFile("charrowext")));
  EXPECT_TRUE(test::isLoaded(fl::libraryFile("libdiagrouting")));

  std::pair<char const*, char const*> const moduleEntries[] = {
      {"libdiagrouting", "diagrouting"}, {"libfixednumclass", "libfixednumclass"},
      {"libirdebug", "irdebug"},         {"libsimrunmeta", "libsimrunmeta"},
      {"libstorefs", "libstorefs"},      {"libstudiodraw", "studiodraw"},
  };
  // All the modules stay started side by side until the test ends.
  std::list<runtime::Module> modules;
  for (auto const& [name, suffix] : moduleEntries) modules.emplace_back(name, suffix);

  std::pair<char const*, char const*> const factories[] = {
      {"libmjpegreader", "createPlugin"},       {"libqtkitreader", "createPlugin"},
      {"libmj2reader", "createPlugin"},         {"libaudioio", "createIAudioDeviceList"},
      {"libaudioio", "deleteIAudioDeviceList"},
  };
  for (auto const& [name, entry] : factories) {
    EXPECT_TRUE(fl::SharedLibrary(fl::libraryFile(name)).find<void>(entry)) << name << ' ' << entry;
  }
}

}  // namespace
