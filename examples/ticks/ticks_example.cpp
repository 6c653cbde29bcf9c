// Writes a small tick log and has `ticks` say where the time went.

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/foundation/installation.hpp"

// Replaces itself with the ticks program, so the lines after execl run only if it could not be
// started. The log's temporary stream is closed by then, which matters because a successful execl
// runs no destructors.
int main() {
  std::ofstream("solver.ticks") << "15 2026-Mar-05 10:01:02.25 main.c 12 start\n"
                                   "900 2026-Mar-05 10:01:02.26 solve.c 40 factor\n"
                                   "120 2026-Mar-05 10:01:03.16 solve.c 75 update\n"
                                   "880 2026-Mar-05 10:01:03.28 solve.c 40 factor\n"
                                   "130 2026-Mar-05 10:01:04.16 solve.c 75 update\n";

  std::string const ticks = fl::platformDirectory() + "/ticks";
  execl(ticks.c_str(), "ticks", "solver.ticks", nullptr);
  std::perror(ticks.c_str());
  return 1;
}
