// A call and its answer, as the bytes that would travel between two processes. The first call lacks its
// array, to show how an error comes back.

#include <iostream>
#include <numeric>

#include "arraywire/arraywire.VexorParams.pb.h"
#include "arraywire/arraywire.VexorResult.pb.h"

using arraywire::Vexor_Array;

namespace {

// Fills a fresh array as a 1 x N row. Dimensions and elements are appended, so a second call on
// the same array would add to the first: {1, 2, 3.5} gives the dimensions 1 and 3.
void setRow(Vexor_Array& array, std::initializer_list<double> values) {
  array.set_type(Vexor_Array::DOUBLE);
  array.add_dimension(1);
  array.add_dimension(values.size());
  array.MutableExtension(Vexor_Array::tldouble)->mutable_elements()->Add(values.begin(), values.end());
}

std::string serveSum(std::string const& request) {
  arraywire::Vexor_Params call;
  arraywire::Vexor_Result result;
  // The call without its array parses, but has an rhs_size of 0 and so takes the error branch.
  if (call.ParseFromString(request) && call.rhs_size() == 1) {
    auto const& values = call.rhs(0).GetExtension(Vexor_Array::tldouble).elements();
    // The 0.0 makes the sum a double: 1 + 2 + 3.5 gives 6.5, where a plain 0 would cut it to 6.
    setRow(*result.add_lhs(), {std::accumulate(values.begin(), values.end(), 0.0)});
  } else {
    result.mutable_error()->set_message("The sum takes one array.");
  }
  return result.SerializeAsString();
}

void send(arraywire::Vexor_Params const& call) {
  std::string const request = call.SerializeAsString();
  std::cout << "sent " << request.size() << " bytes: " << call.ShortDebugString() << '\n';
  arraywire::Vexor_Result result;
  // A sum and a refusal arrive in the same message type, so one parse serves both.
  if (result.ParseFromString(serveSum(request)))
    std::cout << "received: " << result.ShortDebugString() << '\n';
}

}  // namespace

int main() {
  arraywire::Vexor_Params call;
  call.set_nargout(1);
  std::cout << "A call without the array to sum, which the server refuses on purpose:\n";
  send(call);
  setRow(*call.add_rhs(), {1, 2, 3.5});
  std::cout << "The same call with its array:\n";
  send(call);
}
