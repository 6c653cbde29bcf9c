// Takes away the database that JACK's client library leaves in /dev/shm when no JACK server answers.
//
// Every JACK client opens JACK's metadata database, /dev/shm/jack_db-UID, and makes it where it is missing,
// even when it then finds no server; only a server removes it. So a look for sound devices on a machine
// without JACK would leave some 530 kB in /dev/shm for every user who ever ran it. The folder is not
// configurable in JACK, so it is removed after the fact: only if it was not there before, only if no server
// answered (a server's database stays), and only JACK's own files in it, so that the folder stays if anything
// else is there.
//
// Two clients that make the database at the same moment, or one that opens it while another look removes
// it, get half-made files, and Berkeley DB, which JACK uses, then writes to the standard error. So the looks
// of one user take turns: a watch makes the folder itself where it is missing and holds an exclusive lock on
// it until it ends. A watch waits at most kWait for its turn; after that it goes on without the lock and
// removes nothing. A folder that is not the user's own, or not a folder, is neither locked nor removed.

#pragma once

#include <chrono>
#include <string>

namespace tamutil {

class JackDatabaseWatch {
 public:
  static constexpr std::chrono::seconds kWait{10};

  // Waits for the turn of this look and notes whether the database of the running user is there. A test
  // may name another folder.
  JackDatabaseWatch();
  explicit JackDatabaseWatch(std::string folder);
  ~JackDatabaseWatch();

  JackDatabaseWatch(JackDatabaseWatch const&) = delete;
  JackDatabaseWatch& operator=(JackDatabaseWatch const&) = delete;

  // Removes the database if this look made it, unless a JACK server answered in the meantime. Ends the
  // watch and gives the next look its turn: a second call removes nothing.
  void removeIfMadeWithoutServer(bool serverAnswered);

 private:
  std::string folder_;
  int lock_ = -1;  // the folder, locked while the watch runs; -1 without the lock
  bool made_ = false;
};

}  // namespace tamutil
