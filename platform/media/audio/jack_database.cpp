#include "platform/media/audio/jack_database.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace tamutil {

namespace fs = std::filesystem;

JackDatabaseWatch::JackDatabaseWatch() : JackDatabaseWatch("/dev/shm/jack_db-" + std::to_string(getuid())) {}

JackDatabaseWatch::JackDatabaseWatch(std::string folder)
    : folder_(std::move(folder)), existed_(fs::exists(fs::symlink_status(folder_))) {}

void JackDatabaseWatch::removeIfMadeWithoutServer(bool serverAnswered) const {
  if (existed_ || serverAnswered) return;
  std::error_code ignored;
  for (char const* file : {"metadata.db", "__db.001", "__db.002", "__db.003"})
    fs::remove(folder_ + '/' + file, ignored);
  fs::remove(folder_, ignored);  // only if it is empty now
}

}  // namespace tamutil
