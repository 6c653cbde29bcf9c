// Names the files that debug services write. It makes neither files nor folders.

#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/export.hpp"

namespace CG {

class VX_EXPORT DebugLog {
 public:
  // Whether the directory is the log's own choice or the user's.
  enum class Mode : std::int32_t { kAuto = 0, kManual = 1 };

  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }

  std::string const& logDirectory() const { return directory_; }
  // It also makes the mode manual.
  void setLogDirectory(std::string directory);

  bool usePIDInName() const { return usePID_; }
  void setUsePIDInName(bool on) { usePID_ = on; }

  // "<directory>/<process id>_<number>_<stem>.<extension>". Each call takes the next number, from 0001.
  std::string logFilePath(std::string const& stem, std::string const& extension) const;
  static void resetCounter();

 private:
  Mode mode_ = Mode::kAuto;
  std::string directory_ = "cgir_log";
  bool usePID_ = true;
};

}  // namespace CG
