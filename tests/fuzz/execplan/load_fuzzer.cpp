// Loads any bytes into an application. Whatever loads must save to bytes that load again.

#include "execplan/app/single_time_domain_application.hpp"
#include "platform/engine/executil/archive.hpp"
#include "platform/engine/report.hpp"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  namespace app = tsexec::execspec::app;
  namespace stored = tsexec::util::serialization;
  app::SingleTimeDomainApplication model(app::TimeAdvanceMode::FixedStep, app::TaskingMode::RMSSingleTasking);
  try {
    stored::load(model, {reinterpret_cast<char const*>(data), size});
  } catch (stored::ArchiveError const&) {
    return 0;
  } catch (Tandrel::VException::VExceptionEnvelope const&) {
    return 0;
  }
  model.getAsString();
  stored::load(model, stored::save(model));
  return 0;
}
