#include "platform/codegen/xform/activity_monitor.hpp"

#include <fstream>

#include "platform/foundation/console.hpp"
#include "platform/foundation/exceptions.hpp"

namespace CG {

void TransActMonService::dump() const {
  std::string lines;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    if (numbering_) lines += std::to_string(i + 1) + ": ";
    lines += events_[i] + '\n';
  }
  if (destination_.empty()) return services::io::VXStream::VXOut().write(lines);

  std::ofstream file(destination_);
  file << lines;
  file.close();
  if (!file) throw fl::except::HostError("Vexor:cgir:dumpFailed", "Cannot write '" + destination_ + "'.");
}

}  // namespace CG
