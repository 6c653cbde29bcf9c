/*
 * Wraps a source rate as a triggered one, and leaves to that source what tells triggered rates
 * apart: its array, its text and its place in the order.
 */
#include "execplan/sampletime/triggered.hpp"

#include "platform/arrays/matrix.hpp"

namespace tsexec::execspec::sampletime {

Handle TriggeredSampleTime::create(Handle const& source, app::Application* application) {
  return source->isTriggered() ? source : Handle::make<TriggeredSampleTime>(source, application);
}

qxArray* TriggeredSampleTime::toQxArray() const {
  auto cells = matrix::adopt(qxCreateCellMatrix(1, 2));
  // The qualified call picks the base version, which shows the encoding; an unqualified one would
  // call this method again without end.
  qxSetCell(cells.get(), 0, SampleTime::toQxArray());
  qxSetCell(cells.get(), 1, triggerSource_->toQxArray());
  return matrix::to_vexor(std::move(cells));
}

std::string TriggeredSampleTime::toString(bool) const {
  return "[-1, -1] Source: " + triggerSource_->toString(false);
}

int TriggeredSampleTime::compareWith(SampleTime const& other) const {
  Handle const& otherSource = dynamic_cast<TriggeredSampleTime const&>(other).triggerSource_;
  if (triggerSource_ == otherSource) return 0;
  return triggerSource_ < otherSource ? -1 : 1;
}

}  // namespace tsexec::execspec::sampletime
