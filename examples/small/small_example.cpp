// Calls each of the small extension functions once.

#include <algorithm>
#include <iostream>

#include "platform/arrays/property_object.hpp"
#include "platform/randstreams/randstream.hpp"
#include "platform/runtime/bundle.hpp"

namespace {

// An instant is a complex number whose real and imaginary parts are printed as a pair. A purely
// real array has no imaginary part to read, so its second number is shown as 0.
void print(char const* label, matrix::unique_array const& instants) {
  auto const highs = matrix::real<double>(instants.get());
  auto const lows = matrix::imag<double>(instants.get());
  std::cout << label;
  for (std::size_t i = 0; i < highs.size(); ++i) {
    std::cout << " (" << highs[i] << ", " << (lows.empty() ? 0 : lows[i]) << ')';
  }
  std::cout << '\n';
}

// Two of the instants share the real part 100, so only the imaginary parts, 0.5 and 0.25, can tell
// which is earlier. The deadline is a plain real number that falls between 100 and 300.
void findExtremes() {
  auto const instants = matrix::adopt(qxCreateDoubleMatrix(1, 3, qxCOMPLEX));
  std::ranges::copy(std::initializer_list<double>{300, 100, 100},
                    matrix::real<double>(instants.get()).begin());
  std::ranges::copy(std::initializer_list<double>{0, 0.5, 0.25},
                    matrix::imag<double>(instants.get()).begin());
  auto const deadline = matrix::scalar(200.0);

  print("instants:      ", instants);
  print("earliest:      ", runtime::Bundle("dtminext")({instants}));
  print("latest:        ", runtime::Bundle("dtmaxext")({instants}));
  print("not after 200: ", runtime::Bundle("dtmin2ext")({instants, deadline}));
  print("not before 200:", runtime::Bundle("dtmax2ext")({instants, deadline}));
}

void releaseStream() {
  // The set takes ownership of the stream and returns the key by which the object refers to it.
  auto const key = knownRandstreams.insert(std::make_unique<randstream>());
  auto const object = std::make_shared<matrix::PropertyObject>("Stream");
  object->addProperty("StreamID", matrix::scalar(key));

  // The call returns no output. Its effect is seen through object, which shares its properties
  // with the array passed in.
  runtime::Bundle("streamdelext").call(0, {matrix::adopt(qxCreateObjectScalar(object))});
  std::cout << "StreamID was " << key << " and is " << qxGetScalar(object->getProperty("StreamID").get())
            << '\n';
}

void testNames() {
  // One bundle serves both names, and any answer other than a logical true counts as no name.
  runtime::Bundle isCharRow("charrowext");
  for (char const* const name : {"Weight", "   "}) {
    auto const answer = isCharRow({matrix::text(name), matrix::scalar(false)});
    std::cout << '"' << name << (qxIsLogicalScalarTrue(answer.get()) ? "\" is a name\n" : "\" is no name\n");
  }
}

}  // namespace

int main() {
  findExtremes();
  releaseStream();
  testNames();
}
