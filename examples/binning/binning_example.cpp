// Sorts ages into groups, and counts the groups. An age outside every group has no group: NaN, shown as
// "none".

#include <cmath>
#include <iostream>

#include "platform/runtime/bundle.hpp"

namespace {

void print(char const* label, matrix::unique_array const& array) {
  std::cout << label;
  for (double const value : matrix::real<double>(array.get())) {
    if (std::isnan(value)) {
      std::cout << " none";
    } else {
      std::cout << ' ' << value;
    }
  }
  std::cout << '\n';
}

}  // namespace

int main() {
  runtime::Bundle discretize("discretizeext");
  runtime::Bundle histcounts("histcountsext");

  auto const ages = matrix::row({4.0, 18.0, 35.0, 65.0, 90.0, 130.0});
  auto const edges = matrix::row({0, 18, 65, 120});
  print("ages:                ", ages);
  print("groups, left-closed: ", discretize({ages, edges}));
  print("groups, right-closed:", discretize({ages, edges, matrix::scalar(true)}));
  print("counts:              ", histcounts({ages, edges}));
}
