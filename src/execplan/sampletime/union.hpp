// A set of rates, mostly asynchronous ones, that is scheduled as one.

#pragma once

#include "execplan/sampletime/rate_container.hpp"

namespace tsexec::execspec::sampletime {

class VX_EXPORT UnionSampleTime final : public SampleTimeSet {
 public:
  // What becomes of members that do not fit together. Mixing a custom event with anything else is an error at
  // every level at which the check runs.
  enum ReportErrLevel : std::int32_t {
    ReportError,
    ReportWarning,
    ReportPriorityWarning,  // only missing priorities are a warning
    ReportNone,             // create() skips the check
  };

  // The source may be null.
  UnionSampleTime(RateContainer const& rates, clock::EventSource const* source, app::Application* application)
      : SampleTimeSet(rates, application), source_(source) {}
  // Checks each member against the first; messages name `ownerName`. Constants are left out. A single member
  // is its own answer, and no members give an empty handle.
  static Handle create(Handles const& rates, std::u16string const& ownerName,
                       clock::EventSource const* source, ReportErrLevel level);

  RateType rateType() const override { return RateType::Union; }
  // By members, and then by source if both have one.
  int compareWith(SampleTime const& other) const override;

  clock::EventSource const* source() const { return source_; }

 private:
  clock::EventSource const* const source_;
};

}  // namespace tsexec::execspec::sampletime
