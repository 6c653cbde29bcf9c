// Plans a model that has a continuous part and two periodic ones, saves the plan and loads it again.

#include <fstream>
#include <iostream>

#include "execplan/app/single_time_domain_application.hpp"
#include "platform/engine/executil/archive.hpp"
#include "platform/foundation/i18n.hpp"

using namespace tsexec::execspec::app;
namespace stored = tsexec::util::serialization;

namespace {

// Takes ownership of the raw pointer from the factory. The saved plan and the one it is loaded
// into are both made here, so they share the same modes.
std::unique_ptr<Application> newApplication() {
  return std::unique_ptr<Application>(
      CreateSingleTimeDomainApplication(TimeAdvanceMode::FixedStep, TaskingMode::RMSMultiTasking));
}

}  // namespace

int main() {
  auto const model = newApplication();
  model->registerContinuousSampleTime(nullptr);
  for (double const period : {0.3, 0.2})
    model->legacyRegisterRate(period, 0, nullptr, tsexec::execspec::task::kUnassignedPriority);
  // Comes after the last rate is registered and before the plan is saved. The largest step that
  // fits both 0.3 and 0.2 is 0.1.
  model->finalizeClockDomain(model->getDefaultClock(), 0, 0);

  std::string const bytes = stored::save(*model);
  std::ofstream("plan.bin", std::ios::binary) << bytes;
  auto const loaded = newApplication();
  // Loads from the bytes in memory; plan.bin is only written. All that is printed below comes from
  // the loaded plan.
  stored::load(*loaded, bytes);

  std::cout << "Base rate: " << loaded->getDefaultClock()->resolution() << '\n';
  for (Task const* const task : loaded->getTasks(loaded->getDefaultClock())) {
    std::cout << fl::i18n::to_string(task->name()) << ", priority " << task->priority() << ':';
    for (Handle const& rate : task->rates()) std::cout << ' ' << rate->toString(true);
    std::cout << '\n';
  }
}
