#include "platform/media/audio/jack_database.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace tamutil {

namespace fs = std::filesystem;

JackDatabaseWatch::JackDatabaseWatch() : JackDatabaseWatch("/dev/shm/jack_db-" + std::to_string(getuid())) {}

namespace {

bool sameFile(struct stat const& a, struct stat const& b) {
  return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

}  // namespace

JackDatabaseWatch::JackDatabaseWatch(std::string folder) : folder_(std::move(folder)) {
  auto const deadline = std::chrono::steady_clock::now() + kWait;
  do {
    bool const made = mkdir(folder_.c_str(), 0700) == 0;
    int const fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat held {};
    if (fd < 0) return;
    if (fstat(fd, &held) != 0 || held.st_uid != getuid()) {
      close(fd);
      return;  // not ours to lock or remove
    }
    bool locked = false;
    while (!(locked = flock(fd, LOCK_EX | LOCK_NB) == 0) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The look before may have removed the folder while this one waited; the lock is then on no folder.
    struct stat now {};
    if (locked && lstat(folder_.c_str(), &now) == 0 && sameFile(now, held)) {
      lock_ = fd;
      made_ = made;
      return;
    }
    close(fd);
  } while (std::chrono::steady_clock::now() < deadline);
}

JackDatabaseWatch::~JackDatabaseWatch() {
  if (lock_ >= 0) close(lock_);
}

void JackDatabaseWatch::removeIfMadeWithoutServer(bool serverAnswered) {
  if (lock_ < 0) return;  // without the lock another look may be using the database
  if (made_ && !serverAnswered) {
    std::error_code ignored;
    for (char const* file : {"metadata.db", "__db.001", "__db.002", "__db.003"})
      fs::remove(folder_ + '/' + file, ignored);
    fs::remove(folder_, ignored);  // only if it is empty now
  }
  close(std::exchange(lock_, -1));
}

}  // namespace tamutil
