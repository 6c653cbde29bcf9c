// Conversion between the numeric, logical and char classes.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/arrays/representation.hpp"

using namespace matrix;

namespace {

template <class To, class From>
To saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if constexpr (std::is_same_v<To, bool> || std::is_floating_point_v<To>) {
    return static_cast<To>(value);
  } else if constexpr (std::is_floating_point_v<From>) {
    From const rounded = std::round(value);
    if (std::isnan(rounded)) return 0;
    if (rounded <= static_cast<From>(Limits::min())) return Limits::min();
    // A maximum that From cannot hold rounds up to a power of two, the first value that is too large.
    if (rounded >= static_cast<From>(Limits::max())) return Limits::max();
    return static_cast<To>(rounded);
  } else {
    // The unary plus turns bool and char16_t into the plain integers that the comparisons take.
    if (std::cmp_less(+value, +Limits::min())) return Limits::min();
    if (std::cmp_greater(+value, +Limits::max())) return Limits::max();
    return static_cast<To>(value);
  }
}

template <class To, class From>
void convert(std::span<From const> source, std::shared_ptr<void> const& block) {
  std::transform(source.begin(), source.end(), static_cast<To*>(block.get()),
                 [](From value) { return saturate<To>(value); });
}

}  // namespace

qxArray* qxMustBe(qxArray const* array, qxClassID id) {
  if (array->classId == id) return const_cast<qxArray*>(array);

  Contents result = shaped(id, array->dims);
  if (array->sparse) result.sparse = std::make_shared<SparsePattern>(*array->sparse);
  visit_plain(array->classId, [&]<class From>(std::type_identity<From>) {
    allocateData(result, array->imag ? qxCOMPLEX : qxREAL, Fill::kNone);
    visit_plain(id, [&]<class To>(std::type_identity<To>) {
      convert<To>(real<From>(array), result.real);
      convert<To>(imag<From>(array), result.imag);
    });
  });
  return publish(std::move(result));
}
