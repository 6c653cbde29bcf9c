// The probe's handlers are reached through the real ALSA and the real JACK, with a device and a server that
// do not exist.

#include "platform/media/audio/probe_messages.hpp"

#include "platform/media/audio/jack_database.hpp"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "tests/support/files.hpp"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// What the process writes to its standard error, at the level of the file descriptor, while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    std::FILE* const file = std::fopen(path_.c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    std::fclose(file);
  }

  ~StandardErrorCapture() { restore(); }

  std::string take() {
    restore();
    return test::readFile(path_);
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  test::TempFolder folder_;
  std::string path_ = folder_ / "stderr";
  int saved_;
};

void openMissingPcm() {
  snd_pcm_t* pcm = nullptr;
  ASSERT_LT(snd_pcm_open(&pcm, "vexor_missing_pcm", SND_PCM_STREAM_PLAYBACK, 0), 0);
}

// Wherever the probe runs, PortAudio has loaded JACK before it; here the test does.
void* jack() {
  static void* const library = dlopen("libjack.so.0", RTLD_NOW | RTLD_GLOBAL);
  return library;
}

// Each JACK client makes JACK's database; no server answers here, so what the tests make of it goes again.
class ProbeMessages : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(jack(), nullptr) << dlerror(); }
  void TearDown() override { jackDatabase_.removeIfMadeWithoutServer(false); }

  tamutil::JackDatabaseWatch jackDatabase_;
};

void openMissingJackServer() {
  using Open = void* (*)(char const*, int, int*, ...);
  auto const open = reinterpret_cast<Open>(dlsym(jack(), "jack_client_open"));
  ASSERT_NE(open, nullptr);
  constexpr int kNoStartServer = 0x01, kServerName = 0x04;
  int status = 0;
  ASSERT_EQ(open("probe", kNoStartServer | kServerName, &status, "vexor-missing-server"), nullptr);
}

TEST_F(ProbeMessages, KeepsWhatAlsaAndJackSayDuringTheProbe) {
  StandardErrorCapture capture;
  std::string const kept = tamutil::keepMessagesOf([] {
    openMissingPcm();
    openMissingJackServer();
  });
  EXPECT_THAT(capture.take(), IsEmpty());
  EXPECT_THAT(kept, HasSubstr("ALSA "));
  EXPECT_THAT(kept, HasSubstr("vexor_missing_pcm"));
  EXPECT_THAT(kept, HasSubstr("\nJACK "));
}

TEST_F(ProbeMessages, GivesTheMessagesBackToTheStandardErrorAfterwards) {
  EXPECT_THROW(tamutil::keepMessagesOf([] { throw std::runtime_error("no card"); }), std::runtime_error);
  StandardErrorCapture capture;
  openMissingPcm();
  openMissingJackServer();
  std::string const written = capture.take();
  EXPECT_THAT(written, HasSubstr("vexor_missing_pcm"));
  EXPECT_THAT(written, HasSubstr("server"));
}

TEST_F(ProbeMessages, StartsEachProbeAfresh) {
  tamutil::keepMessagesOf(openMissingPcm);
  EXPECT_THAT(tamutil::keepMessagesOf([] {}), IsEmpty());
}

// A folder of the test's own stands for JACK's, which other processes of the same user may share.
TEST(JackDatabase, OnlyWhatAppearedWithoutAServerIsRemoved) {
  namespace fs = std::filesystem;
  struct Case {
    char const* what;
    bool before;
    bool serverAnswered;
    char const* stranger;  // a file that is not JACK's, or none
    bool folderStays;
  };
  Case const cases[] = {
      {"made by a client that found no server", false, false, nullptr, false},
      {"there before", true, false, nullptr, true},
      {"a server's", false, true, nullptr, true},
      {"holding a file of someone else's", false, false, "notes", true},
  };
  test::TempFolder const folder;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const database = folder / "jack_db-1000";
    fs::remove_all(database);
    if (c.before) fs::create_directory(database);
    tamutil::JackDatabaseWatch watch(database);
    for (char const* file : {"metadata.db", "__db.001", "__db.002", "__db.003"})
      folder.write(std::string("jack_db-1000/") + file, "db");
    if (c.stranger) folder.write(std::string("jack_db-1000/") + c.stranger, "mine");
    watch.removeIfMadeWithoutServer(c.serverAnswered);
    EXPECT_EQ(fs::exists(database), c.folderStays);
    if (c.stranger) {
      EXPECT_TRUE(fs::exists(database + "/" + c.stranger));
      EXPECT_FALSE(fs::exists(database + "/metadata.db"));
    }
  }
}

// Two watches of one process lock as two processes would: each opens the folder for itself.
TEST(JackDatabase, LooksTakeTurns) {
  namespace fs = std::filesystem;
  test::TempFolder const folder;
  std::string const database = folder / "jack_db-1000";
  tamutil::JackDatabaseWatch first(database);
  std::atomic<bool> secondStarted = false;
  std::optional<tamutil::JackDatabaseWatch> second;
  std::thread waiting([&] {
    second.emplace(database);
    secondStarted = true;
  });
  for (char const* file : {"metadata.db", "__db.001", "__db.002", "__db.003"})
    folder.write(std::string("jack_db-1000/") + file, "db");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(secondStarted) << "a look began while another was using the database";
  first.removeIfMadeWithoutServer(false);
  waiting.join();
  EXPECT_TRUE(fs::is_directory(database)) << "the second look makes the folder afresh";
  folder.write("jack_db-1000/metadata.db", "db");
  second->removeIfMadeWithoutServer(false);
  EXPECT_FALSE(fs::exists(database));
}

// A folder that is not the user's own is left alone, and waits for no lock.
TEST(JackDatabase, OnlyTheUsersOwnFolderIsTouched) {
  namespace fs = std::filesystem;
  test::TempFolder const folder;
  std::string const database = folder / "jack_db-1000";
  fs::create_directory_symlink(folder.path(), database);
  tamutil::JackDatabaseWatch watch(database);
  watch.removeIfMadeWithoutServer(false);
  EXPECT_TRUE(fs::is_symlink(database));
}

}  // namespace
