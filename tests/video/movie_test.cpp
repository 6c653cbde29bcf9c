/*
 * Runs the reader plugin on movies made with the ffmpeg command line and compares frames, times
 * and stream properties with what FFmpeg's own tools report. Further tests feed it files it must
 * refuse, replace its companion program with scripts, or hand it damaged copies. Framework
 * failures are produced by an interceptor, which sees each operation and can let it pass, refuse
 * it by returning false, or throw. The interceptor is global, so it has to be cleared before
 * another test opens a movie.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "platform/media/video/qtkit/interceptor.hpp"
#include "platform/media/video/qtkit/objects.hpp"
#include "tests/support/paths.hpp"
#include "tests/video/fixtures.hpp"

namespace test {
namespace {

using qtkit::Operation;

class MovieReader : public testing::Test {
 protected:
  // Interceptors capture locals of the test body by reference, so none may stay installed once the
  // body has ended, even after a failed assertion.
  ~MovieReader() override { qtkit::setInterceptor({}); }

  Plugin const plugin{"libqtkitreader"};
  TempFolder const folder;
};

TEST_F(MovieReader, LosslessMovieIsExact) {
  // Here "concat:" and the bar are just part of a file name and must not be taken for FFmpeg's
  // protocol syntax.
  std::string const path = makeVideo(folder / "concat:a|b.mov", 5, "-c:v qtrle -video_track_timescale 600");
  auto const reader = open(plugin, path);
  EXPECT_EQ(reader->getVideoCodec(), "qtrle");
  EXPECT_EQ(reader->getVideoFormat(), "RGB24");
  EXPECT_EQ(reader->getAudioCodec(), "");
  EXPECT_FALSE(reader->hasAudio());
  expectFrames(*reader, decodeWithFfmpeg(path));
  // Frames 0 to 4 exist, so these ranges start too early, end one too late, or lie far outside.
  // The last would turn into frame 0 if the index were cut to 32 bits.
  for (auto const& [first, last] : {std::pair{-1L, 0L}, {3L, 5L}, {1L << 32, 1L << 32}}) {
    EXPECT_THROW(readRange(*reader, first, last), ReadFailedException);
  }
}

TEST_F(MovieReader, ReorderedFramesAreRightInAnyOrderAndContainer) {
  std::string const source = makeVideo(
      folder / "a.mp4", 30,
      "-c:v libx264 -pix_fmt yuv420p -colorspace bt709 -x264-params keyint=8:bframes=3:b-adapt=0:open-gop=1",
      48, 34);
  // A stream copy has to begin at a key frame, so the mov carries an edit list to hide what
  // precedes the cut. The expected frames are therefore decoded from each container separately.
  run("ffmpeg -v error -ss 0.2 -i " + source + " -c copy " + folder / "edited.mov");
  run("ffmpeg -v error -i " + source + " -c copy " + folder / "a.mkv" + " -c copy " + folder / "a.ts");
  makeVideo(folder / "a.avi", 30, "-c:v libx264 -pix_fmt yuv420p -g 8", 48, 34);
  for (std::string const name : {"a.mp4", "edited.mov", "a.mkv", "a.ts", "a.avi"}) {
    SCOPED_TRACE(name);
    std::string const expected = decodeWithFfmpeg(folder / name, 48, 34);
    auto const reader = open(plugin, folder / name);
    expectFrames(*reader, expected);
    std::size_t const size = frameBytes(*reader);
    for (int step = 0; step < 30; ++step) {
      // With 30 frames the steps go 0, 13, 26, 9, 22, 5 and so on, reaching each frame once while
      // jumping both forwards and backwards, since 13 and 30 share no factor.
      std::int64_t const index = step * 13 % reader->getNumFrames();
      EXPECT_TRUE(readRange(*reader, index, index) == expected.substr(index * size, size)) << index;
    }
  }
}

TEST_F(MovieReader, UnevenTimesAreFfprobes) {
  // The timestamps run 0, 2, 6, 12, 20, so each gap is longer than the one before. Passthrough
  // keeps ffmpeg from duplicating or dropping frames to even them out.
  std::string const path =
      makeVideo(folder / "a.mp4", 12, "-vf setpts=N*N+N -fps_mode passthrough -c:v libx264 -pix_fmt yuv420p");
  std::istringstream times(
      run("ffprobe -v error -show_entries frame=pts_time -of default=nw=1:nk=1 " + path));
  auto const reader = open(plugin, path);
  std::string frame(kFrameBytes, '?');
  int count = 0;
  for (double time; times >> time; ++count) {
    // The time is checked before the frame is fetched, because it belongs to the frame that the
    // next call will deliver.
    EXPECT_NEAR(reader->getCurrentTime(), time, 1e-6);
    reader->getNextFrameData(bytesOf(frame));
  }
  EXPECT_EQ(reader->countNumFrames(), count);
  EXPECT_TRUE(reader->isEndOfFile());
}

TEST_F(MovieReader, SoundAloneOpens) {
  run("ffmpeg -v error -f lavfi -i sine=d=0.5 -ac 2 -c:a pcm_s16le " + folder / "a.mov");
  auto const reader = open(plugin, folder / "a.mov");
  EXPECT_FALSE(reader->hasVideo());
  EXPECT_TRUE(reader->hasAudio());
  EXPECT_EQ(reader->getAudioCodec(), "pcm_s16le");
  EXPECT_EQ(reader->getNumChannels(), 2);
  EXPECT_EQ(reader->getDuration(), 0.5);
  EXPECT_EQ(reader->countNumFrames(), 0);
}

TEST_F(MovieReader, RefusesDocumentsPlaylistsAndEmptyMovies) {
  std::string const movie = readFile(makeVideo(folder / "a.mov", 2, "-c:v png"));
  // The content is a valid movie, so the extension alone causes the refusal, in upper case too. A
  // file named just "txt" has no extension and opens.
  for (char const* const name : {"clip.PDF", "notes.txt"})
    EXPECT_THROW(open(plugin, folder.write(name, movie)), NoVideoException);
  EXPECT_TRUE(open(plugin, folder.write("txt", movie))->hasVideo());
  EXPECT_THROW(open(plugin, "concat:" + folder / "a.mov"), InitializationFailedException);
  // A playlist is recognised by its content, since its name claims to be a movie.
  EXPECT_THROW(open(plugin, folder.write("list.mov", "ffconcat version 1.0\nfile a.mov\n")),
               InitializationFailedException);

  // The result is a well-formed Matroska file with only a subtitle stream.
  run("ffmpeg -v error -i " + folder.write("a.srt", "1\n00:00:00,000 --> 00:00:01,000\nword\n") + " " +
      folder / "words.mkv");
  EXPECT_THROW(open(plugin, folder / "words.mkv"), NoVideoOrAudioException);
}

TEST_F(MovieReader, NeedsAWorkingCompanionBesideItsOwnFile) {
  std::string const movie = makeVideo(folder / "a.mov", 2, "-c:v png");
  std::filesystem::copy(installedPath("libqtkitreader.so"), folder / "libqtkitreader.so");
  Plugin const copy(folder / "libqtkitreader.so");
  auto const openWith = [&](std::string const& script) {
    permissions(folder.write("moviescout", "#!/bin/sh\n" + script), std::filesystem::perms::owner_all);
    return open(copy, movie);
  };
  // Nothing named moviescout lies beside the copied library yet, and the installed one must not be
  // used in its place.
  EXPECT_THROW(open(copy, movie), InitializationFailedException);
  // The first two scripts print the complete genuine answer and then fail, by exit status and by
  // signal, so good output alone is not enough. The other two succeed but print something
  // unparsable and an empty dictionary.
  std::string const real = installedPath("moviescout") + " \"$@\"; ";
  for (std::string const& script : std::vector<std::string>{real + "exit 1", real + "kill -9 $$", "echo '{'",
                                                            "echo '<plist><dict/></plist>'"}) {
    EXPECT_THROW(openWith(script), InitializationFailedException) << script;
  }
  // Two stray bytes, NUL and 0xFF, after the genuine output do no harm as long as the script exits
  // with 0.
  EXPECT_EQ(openWith(real + "printf '\\0\\377'")->countNumFrames(), 2);
}

TEST_F(MovieReader, ReportsFailuresOfTheFramework) {
  auto const reader = open(plugin, makeVideo(folder / "a.mov", 4, "-c:v png"));
  int images = 2;
  qtkit::setInterceptor(
      [&](Operation operation) { return operation != Operation::frameImage || images-- > 0; });
  EXPECT_EQ(readRange(*reader, 0, 3).size(), 2 * kFrameBytes);
  EXPECT_EQ(reader->getCurrentTime(), 0.08);
  EXPECT_THROW(readOn(*reader), ReadFailedException);

  // The return type has to be spelled out, as a body that only throws would be deduced as void.
  qtkit::setInterceptor([](Operation) -> bool { throw qtkit::NSException("Name", "reason"); });
  auto const fails = testing::ThrowsMessage<UnexpectedException>(testing::StrEq("Name: reason"));
  EXPECT_THAT([&] { readRange(*reader, 0, 0); }, fails);
  EXPECT_THAT([&] { reader->getNextFrameData(nullptr); }, fails);
  EXPECT_THAT([&] { reader->resetVideo(); }, fails);
  EXPECT_THAT([&] { reader->isEndOfFile(); }, fails);
  EXPECT_THROW(reader->setCurrentTime(0), SeekFailedException);
  // The reader is closed at the end of the scope and would otherwise meet the throwing
  // interceptor.
  qtkit::setInterceptor({});
}

TEST_F(MovieReader, ClosingReleasesAMovieThatCannotBeDetached) {
  auto reader = open(plugin, makeVideo(folder / "a.mov", 2, "-c:v png"));
  std::vector<Operation> steps;
  // Refuses every operation. The release must still follow the failed detach, or the movie would
  // leak.
  qtkit::setInterceptor([&](Operation operation) {
    steps.push_back(operation);
    return false;
  });
  reader.reset();
  EXPECT_THAT(steps, testing::ElementsAre(Operation::detach, Operation::release));
}

TEST_F(MovieReader, SurvivesDamage) {
  // Faststart puts the index ahead of the media data, and a key frame every four frames divides
  // the twelve into three groups.
  readDamagedCopies(
      plugin, makeVideo(folder / "a.mp4", 12, "-c:v libx264 -pix_fmt yuv420p -g 4 -movflags faststart"), 16);
}

}  // namespace
}  // namespace test
