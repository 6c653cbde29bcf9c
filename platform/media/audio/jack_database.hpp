// Takes away the database that JACK's client library leaves in /dev/shm when no JACK server answers.
//
// Every JACK client opens JACK's metadata database, /dev/shm/jack_db-UID, and makes it where it is missing,
// even when it then finds no server; only a server removes it. So a look for sound devices on a machine
// without JACK would leave some 530 kB in /dev/shm for every user who ever ran it. The folder is not
// configurable in JACK, so it is removed after the fact: only if it was not there before, only if no server
// answered (a server's database stays), and only JACK's own files in it, so that the folder stays if anything
// else is there.
//
// A watch does no locking: a look that runs at the same time in another of the user's processes may find the
// files gone, which JACK only reports as metadata it cannot keep.

#pragma once

#include <string>

namespace tamutil {

class JackDatabaseWatch {
 public:
  // Notes whether the database of the running user is there. A test may name another folder.
  JackDatabaseWatch();
  explicit JackDatabaseWatch(std::string folder);

  // Removes the database if it has appeared since, unless a JACK server answered in the meantime.
  void removeIfMadeWithoutServer(bool serverAnswered) const;

 private:
  std::string folder_;
  bool existed_;
};

}  // namespace tamutil
