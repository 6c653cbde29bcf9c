/*
 * Makes a union only if at least two different rates remain once the container has flattened,
 * sorted and stripped the input. The compatibility check runs before the union is made and sees
 * the members in sorted order.
 */
#include "execplan/sampletime/union.hpp"

#include "execplan/app/application.hpp"
#include "execplan/clock/event_source.hpp"

namespace tsexec::execspec::sampletime {

Handle UnionSampleTime::create(Handles const& rates, std::u16string const& ownerName,
                               clock::EventSource const* source, ReportErrLevel level) {
  // For a constant and two equal rates a, the container holds one a, which is then returned
  // without a union.
  RateContainer const container(rates, true);
  Handles const& members = container.rates();
  if (members.empty()) return {};
  if (members.size() == 1) return members.front();

  // The first member's application serves both the check and the new union.
  app::Application* const application = members.front()->application();
  if (level != ReportNone) {
    for (std::size_t i = 1; i < members.size(); ++i) {
      util::required(application, "application")
          .checkSampleTimeCompatible(members.front(), members[i], ownerName, level);
    }
  }
  return Handle::make<UnionSampleTime>(container, source, application);
}

int UnionSampleTime::compareWith(SampleTime const& other) const {
  if (int const byMembers = SampleTimeSet::compareWith(other)) return byMembers;
  return clock::compareEventSources(source_, dynamic_cast<UnionSampleTime const&>(other).source_);
}

}  // namespace tsexec::execspec::sampletime
