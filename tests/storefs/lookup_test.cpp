/*
 * Checks wildcard matching against the C library's fnmatch on random words, then the lifetime of
 * the storage system behind path lookups. The second test destroys that shared instance, and
 * lookups fail from then on, so nothing that needs storage can follow it in the same process.
 */
#include "storefs/fileutils/lookup.hpp"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/foundation/i18n.hpp"
#include "storefs/fileutils/adders.hpp"
#include "storefs/storageutils/storage.hpp"
#include "tests/support/files.hpp"

namespace {

using fl::i18n::to_ustring;
using namespace storefs;
using Matcher = fileutils::detail::FileOrFolderAdderWithWildcard;

TEST(Wildcards, MatchAsFnmatchDoes) {
  std::mt19937 random(7);
  auto const word = [&](std::string_view letters) {
    std::string result(random() % 8, ' ');
    for (char& letter : result) letter = letters[random() % letters.size()];
    return result;
  };
  for (int i = 0; i < 20'000; ++i) {
    std::string const name = word("abA");
    std::string const pattern = word("abA**");
    bool const caseSensitive = i % 2 == 0;
    // An empty pattern matches every name here, whereas fnmatch would match it to the empty name
    // alone.
    bool const expected =
        pattern.empty() || fnmatch(pattern.c_str(), name.c_str(), caseSensitive ? 0 : FNM_CASEFOLD) == 0;
    ASSERT_EQ(Matcher::MatchPattern(to_ustring(name).c_str(), to_ustring(pattern).c_str(), caseSensitive),
              expected)
        << name << " against " << pattern;
  }
  EXPECT_TRUE(Matcher::MatchPattern(u"ÉTÉ", u"é*", false));
  // A matcher that retried every star would need an astronomical number of steps to find that no b
  // follows.
  EXPECT_FALSE(
      Matcher::MatchPattern(std::u16string(200, u'a').c_str(), u"*a*a*a*a*a*a*a*a*a*a*a*a*b", false));
}

TEST(StorageSystem, IsMadeOnceAndEndsForGood) {
  test::TempFolder const folder;
  std::u16string const path = to_ustring(folder.write("a", ""));
  std::vector<vfs::File> first;
  std::vector<vfs::File> second;
  {
    // The two lookups race to make the instance. The thread joins at the end of the block, before
    // `first` is read.
    std::jthread const other([&] { fileutils::LookupPath(path, first); });
    fileutils::LookupPath(path, second);
  }
  EXPECT_EQ(first.at(0).getProvider(), second.at(0).getProvider());

  storageutils::DestroyStorageInstance();
  EXPECT_THROW(first[0].fileExists(), std::runtime_error);
  EXPECT_FALSE(fileutils::SafeLookupPath(path, first));
}

}  // namespace
