/*
 * Keeps a process-wide list of weakly held processors and lets them change a record's metadata in
 * turn, each seeing what the newer ones have set.
 */
#include "diagrouting/processing.hpp"

#include "diagrouting/permanent.hpp"

namespace diagrouting::processing {

// Pure virtual in the class, but derived destructors still call it, so it needs a body.
Processor::~Processor() = default;

std::vector<std::weak_ptr<Processor>>& ProcessorManager::s_processorList() {
  static auto& list = permanent<std::vector<std::weak_ptr<Processor>>>();
  return list;
}

void ProcessorManager::registerProcessor(std::shared_ptr<Processor> const& processor) {
  s_processorList().push_back(processor);
}

bool ProcessorManager::isActive() { return !s_processorList().empty(); }

void ProcessorManager::process(MessageMetaData& metaData) {
  auto& list = s_processorList();
  // By index, since a processor may make the list grow or shrink.
  for (auto i = std::ssize(list) - 1; i >= 0; --i) {
    // A nested process may have removed expired entries: if three shrink to one during the call at
    // index 2, index 1 is passed over and 0 still runs.
    if (i >= std::ssize(list)) continue;
    if (auto const processor = list[i].lock()) {
      processor->process(metaData);
    } else {
      list.erase(list.begin() + i);
    }
  }
}

}  // namespace diagrouting::processing
