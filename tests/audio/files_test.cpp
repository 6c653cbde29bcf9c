/*
 * Drives the audio-file bundle through its text commands, as a caller would, to check which
 * plug-in library it picks for a file. One test uses the real plug-ins on files made by ffmpeg;
 * the others use copies of a scripted plug-in, so that priorities, types and failures can be set
 * freely. A test first initializes a plug-in manager with a directory, then looks files up, and
 * destroying the manager releases the libraries it holds. The last test constructs the manager
 * directly.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "media/audio/files/plugin_manager.hpp"
#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/process.hpp"

// libsndfile 1.2.0 loses this block when the headers of an Ogg Vorbis file are cut short.
extern "C" VX_EXPORT char const* __lsan_default_suppressions() { return "leak:vorbis_info_init"; }

namespace {

using namespace std::string_literals;
using matrix::text;
using test::sameArray;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

std::string const kRealPlugins = test::installedPath("audioplugins");
std::string const kConverter = test::installedPath("libaudioconverter.so");
std::string const kFilter = test::installedPath("libaudiofilter.so");

// Copies of the scripted plug-in, named 0.so, 1.so and so on.
struct ScriptedPlugins : test::TempFolder {
  explicit ScriptedPlugins(Texts const& scripts) {
    // The file name carries the script's index, so an expected "1.so" means the second script in
    // the list.
    for (std::size_t i = 0; i < scripts.size(); ++i) add(std::to_string(i) + ".so", scripts[i]);
  }

  // The script lies beside the library under the library's full name, where the plug-in looks for
  // it. Each name needs a real copy, because the dynamic loader would treat one file under several
  // names as one library.
  void add(std::string const& name, std::string const& script) const {
    write(name + ".script", script);
    std::filesystem::copy_file(test::fixturePath("libscriptedplugin.so"), *this / name);
  }
};

class AudioFiles : public testing::Test {
 protected:
  // This body runs before the `bundle` member is destroyed, so the manager is gone by the time the
  // bundle goes. It also runs after tests that have already destroyed the manager.
  ~AudioFiles() override { destroy(); }

  void initialize(std::string const& directory, std::string const& filter = kFilter) {
    bundle.call(0, {text("initializePluginManager"), text(directory), text(kConverter), text(filter)});
  }
  void destroy() { bundle.call(0, {text("destroyPluginManager")}); }

  // The chosen library's file name, a refusal's name, or "nothing".
  std::string lookUp(std::string const& file, char const* command = "getPluginForRead") {
    // An empty answer means that no plug-in could be asked. A struct is a refusal and is told by
    // its Name field; otherwise the answer is the path of the chosen library.
    auto const answer = std::move(bundle.call(0, {text(command), text(file)}).at(0));
    if (!answer) return "nothing";
    if (qxIsStruct(answer.get())) return matrix::get_string(qxGetField(answer.get(), 0, "Name"));
    return std::filesystem::path(matrix::get_string(answer.get())).filename();
  }

  // The command answers with a single column of cells, and that holds even when there are no types
  // at all.
  Texts types(char const* command) {
    auto const cells = bundle({text(command)});
    EXPECT_EQ(qxGetN(cells.get()), 1u);
    Texts result;
    for (qxSize i = 0; i < qxGetM(cells.get()); ++i)
      result.push_back(matrix::get_string(qxGetCell(cells.get(), i)));
    return result;
  }

  runtime::Bundle bundle{"audiofileext"};
};

TEST_F(AudioFiles, RealPluginsChooseByContentsAsLibsndfileDoes) {
  test::TempFolder const folder;
  auto const made = test::runProgram({"ffmpeg", "-f", "lavfi", "-i", "sine=d=0.2", folder / "tön.wav",
                                      folder / "tone.flac", folder / "tone.ogg", folder / "tone.m4a"});
  ASSERT_EQ(made.status, 0) << made.err;
  std::string const wav = test::readFile(folder / "tön.wav");
  folder.write("misnamed.txt", wav);
  // Twenty bytes hold the 12-byte RIFF header and the 8-byte head of the format chunk, but none of
  // the format itself. The contents are recognisable but unreadable, hence InvalidFile and not
  // FileTypeNotSupported.
  folder.write("cut.wav", wav.substr(0, 20));
  folder.write("cut.FLAC", test::readFile(folder / "tone.flac").substr(0, 20));
  folder.write("cut.ogg", test::readFile(folder / "tone.ogg").substr(0, 70));
  folder.write("notes.txt", "No sound in here.");
  // FFmpeg knows such a list by its first line and would go on to open the file it names. The
  // lookup must refuse it as no audio file.
  folder.write("list.txt", "ffconcat version 1.0\nfile tone.flac\n");

  initialize(kRealPlugins);
  std::pair<char const*, std::string> const cases[] = {
      {"tön.wav", "libaudiosndfile.so"},     {"tone.flac", "libaudiosndfile.so"},
      {"tone.ogg", "libaudiosndfile.so"},    {"misnamed.txt", "libaudiosndfile.so"},
      {"tone.m4a", "libaudioavformat.so"},   {"cut.wav", "InvalidFile"},
      {"cut.FLAC", "InvalidFile"},           {"cut.ogg", "InvalidFile"},
      {"notes.txt", "FileTypeNotSupported"}, {"list.txt", "FileTypeNotSupported"},
      {"absent.wav", "FileNotFound"}};
  for (auto const& [file, expected] : cases) {
    EXPECT_EQ(lookUp(folder / file), expected) << file;
    // sndfile-info prints a duration only for a file it could open, which gives a second opinion
    // on each row: the libsndfile plug-in must be chosen exactly where the library itself can read
    // the file.
    bool const sndfileReads =
        test::runProgram({"sndfile-info", folder / file}).out.find("Duration") != std::string::npos;
    EXPECT_EQ(sndfileReads, expected == "libaudiosndfile.so") << file;
  }

  // For writing, the file need not exist, so the extension decides, in either letter case. The
  // folder must exist.
  EXPECT_EQ(lookUp(folder / "new.FLAC", "getPluginForWrite"), "libaudiosndfile.so");
  EXPECT_EQ(lookUp(folder / "new.m4a", "getPluginForWrite"), "libaudioavformat.so");
  EXPECT_EQ(lookUp(folder / "new.txt", "getPluginForWrite"), "FileTypeNotSupported");
  EXPECT_EQ(lookUp(folder / "absent/new.wav", "getPluginForWrite"), "FolderNotFound");
  // Asking for a writer must not create the file.
  EXPECT_FALSE(std::filesystem::exists(folder / "new.FLAC"));
  EXPECT_THAT(types("getReadableFileTypes"), testing::IsSupersetOf({"flac", "m4a", "ogg", "wav"}));
}

TEST_F(AudioFiles, RanksPluginsAndReportsTheMostTellingFailure) {
  struct Case {
    Texts scripts;
    char const* file;
    char const* expected;
  };
  // A lower number is asked first, and an acceptance beats any refusal. Otherwise the last named
  // rejection wins among plug-ins that list the file's type, in any letter case: for a.WAV that is
  // Second, not Third, which lists only au. A plain decline never replaces a named rejection. A
  // name without an extension, including one whose only dot is in a folder, lets every plug-in
  // count.
  Case const cases[] = {
      {{"2 accept", "0 accept", "1 accept"}, "a.wav", "1.so"},
      {{"2 accept", "0 Bad wav", "1 decline"}, "a.wav", "0.so"},
      {{"0 null", "0 throw", "5 accept"}, "a.wav", "2.so"},
      {{"0 First wav", "1 Second au wav", "2 Third au"}, "a.WAV", "Second"},
      {{"0 First wav", "1 decline wav"}, "a.wav", "First"},
      {{"0 First wav", "2 Second au"}, "wav", "Second"},
      {{"0 First wav", "2 Second au"}, "a.wav/b", "Second"},
      {{"1 Only wav"}, "a.wav", "Only"},
      {{"0 First au", "3 Second au"}, "a.wav", "PluginTypeNotLoaded"},
      {{"0 decline wav", "1 decline"}, "a.wav", "FileTypeNotSupported"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.scripts) + c.file);
    ScriptedPlugins const plugins(c.scripts);
    initialize(plugins.path());
    EXPECT_EQ(lookUp(c.file), c.expected);
    // Writing gives the same answers. Second writes only au and reads wav too, yet is expected for
    // a.WAV, so the types a plug-in reads count here as well.
    EXPECT_EQ(lookUp(c.file, "getPluginForWrite"), c.expected);
  }
}

TEST_F(AudioFiles, AnswersWithPathsRefusalsAndErrors) {
  auto const ask = [&](std::string const& script, char const* file) {
    ScriptedPlugins const plugins({script});
    initialize(plugins.path());
    return bundle({text("getPluginForRead"), text(file)});
  };
  auto const refusal = [](char const* name, char const* what) {
    return test::structure({{"Name", text(name)}, {"What", text(what)}});
  };
  EXPECT_TRUE(sameArray(ask("0 Bad wav", "a.wav"), refusal("Bad", "why")));
  EXPECT_TRUE(sameArray(ask("0 Bad wav", "a.au"), refusal("PluginTypeNotLoaded", "PlatformSpecific")));
  // An exception that is not one of the plug-in's own kinds is passed on instead of being turned
  // into a refusal.
  EXPECT_THROW(ask("0 crash", "a.wav"), std::logic_error);

  // A lone plug-in that declines and lists no types leads to an error, not to a refusal struct.
  auto const error = test::errorOf([&] { ask("1 decline", "a.wav"); });
  EXPECT_EQ(error.id, "multimedia:audiofile:PluginRequirement");
  EXPECT_THAT(error.arguments, ElementsAre("libsndfile"));
}

TEST_F(AudioFiles, SortsTypesByBytesAndMergesOnlyNeighbours) {
  initialize(ScriptedPlugins({"0 accept wav aiff", "1 accept Wav WAV"}).path());
  // Byte order gives WAV, Wav, aiff, wav. Wav merges into its neighbour WAV, but the last wav is
  // cut off from them by aiff and stays.
  EXPECT_THAT(types("getReadableFileTypes"), ElementsAre("WAV", "aiff", "wav"));
  // Each scripted plug-in writes its first type only, so the list is Wav, wav, and the first of
  // the two neighbours remains.
  EXPECT_THAT(types("getWriteableFileTypes"), ElementsAre("Wav"));
  initialize(ScriptedPlugins({"0 accept"}).path());
  EXPECT_THAT(types("getReadableFileTypes"), ElementsAre());
}

TEST_F(AudioFiles, LoadsOnlyLibrariesWithTheExactSuffix) {
  ScriptedPlugins const plugins({"0 null", "0 throw"});
  // All three would accept any file, so loading even one of them would prevent the error expected
  // below.
  for (char const* name : {"upper.SO", "other.so.1", "folder.so/inner.so"}) plugins.add(name, "0 accept");
  plugins.write("text.so", "no library");
  std::filesystem::copy_file(kFilter, plugins / "nofactory.so");
  // The four candidates that do end in .so all fail: an empty result, an exception, a file that is
  // no library, and a library without the factory.
  EXPECT_ERROR_ID(initialize(plugins.path()), "multimedia:audiofile:MissingPluginDependencies");

  // The suffix of the link counts, not that of its target, and the answer names the link.
  std::filesystem::create_symlink(plugins / "upper.SO", plugins / "link.so");
  initialize(plugins.path());
  EXPECT_EQ(lookUp("a.wav"), "link.so");
}

TEST_F(AudioFiles, HoldsTheBundleAndItsLibrariesUntilDestroyed) {
  ScriptedPlugins const plugins({"0 accept"});
  EXPECT_EQ(lookUp("a.wav"), "nothing");
  initialize(plugins.path());
  // A second initialization replaces the first; a single destroy below is enough to release
  // everything.
  initialize(plugins.path());
  EXPECT_FALSE(bundle.unload());
  for (std::string const& file : {plugins / "0.so", kConverter, kFilter}) EXPECT_TRUE(test::isLoaded(file));
  destroy();
  destroy();
  for (std::string const& file : {plugins / "0.so", kConverter, kFilter}) EXPECT_FALSE(test::isLoaded(file));
  EXPECT_TRUE(bundle.unload());

  // The second path contains a null character. Cut off there, it would name the existing folder
  // and find 0.so, so "nothing" shows that the whole string is used.
  for (std::string const& missing : {plugins / "absent", plugins.path() + "\0/absent"s}) {
    initialize(missing);
    EXPECT_EQ(lookUp("a.wav"), "nothing");
    EXPECT_EQ(bundle.call(0, {text("getWriteableFileTypes")}).at(0), nullptr);
  }
  // A manager without any plug-in still holds the bundle and the filter library.
  EXPECT_TRUE(bundle.isLocked() && test::isLoaded(kFilter));
  destroy();
  EXPECT_FALSE(bundle.isLocked() || test::isLoaded(kFilter));

  EXPECT_ERROR_ID(initialize(plugins.path(), plugins / "absent.so"), "Vexor:library:loadFailed");
  EXPECT_ERROR_ID(initialize(plugins.path(), kConverter), "Vexor:library:noFactory");
}

TEST_F(AudioFiles, ChecksItsInputs) {
  // The temporary folder object ends with this statement. The manager needs it only while loading,
  // and still answers with the library's path at the end of the test.
  initialize(ScriptedPlugins({"0 accept"}).path());
  EXPECT_ERROR_ID(bundle.call(0, {}), "Vexor:minrhs");
  EXPECT_ERROR_ID(bundle({matrix::scalar(1.0)}), "Vexor:mustBeCharRow");
  EXPECT_ERROR_ID(bundle({text("getPluginForRead")}), "Vexor:minrhs");
  EXPECT_ERROR_ID(bundle({text("getPluginForWrite"), test::array({0, 0})}), "Vexor:mustBeCharRow");
  EXPECT_ERROR_ID(bundle({text("initializePluginManager"), text("a"), text("b")}), "Vexor:minrhs");
  // Command names are matched by exact case, and an unknown one gives an empty answer instead of
  // an error.
  EXPECT_EQ(lookUp("a.wav", "getpluginforread"), "nothing");
  // None of the failed calls above has disturbed the manager, not even the incomplete
  // initialization.
  EXPECT_EQ(lookUp("a.wav"), "0.so");
}

TEST(PluginManager, NamesTheDirectoryThatItCannotList) {
  try {
    audio::file::PluginManager const manager("no/such/folder");
    ADD_FAILURE();
  } catch (audio::file::pluginmanager::PluginDirNotFoundException const& error) {
    EXPECT_STREQ(error.name(), "PluginDirNotFound");
    EXPECT_STREQ(error.what(), "no/such/folder");
  }
}

}  // namespace
