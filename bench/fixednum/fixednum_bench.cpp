// Calls by name against plain loops over GMP integers. Each side makes a new result array, on one thread.

#include <gmpxx.h>

#include <cmath>
#include <random>

#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/benchmark.hpp"

namespace {

using matrix::scalar;
using matrix::unique_array;
using runtime::call;
using Integers = std::vector<mpz_class>;

constexpr std::size_t kCount = 1'000'000;
constexpr int kRuns = 7;

// The fraction length passed here, 14 for 16 bits, must equal `fraction` in compareWithGmp, or the
// stored words no longer match the reference.
unique_array quantize(unique_array const& values, int bits) {
  return call("fixed.BinaryScaling", {values, scalar(true), scalar(bits), scalar(bits - 2)});
}

// The stored integers have two bits before the point.
void compareWithGmp(int bits, double target) {
  std::mt19937 engine(1);
  std::vector<double> values(kCount);
  // The range fits the [-2, 2) that two bits before the point can hold, so quantising never
  // saturates. Sums reach 3 and squares 2.25, so the later cases also reach the clamp.
  for (double& value : values) value = std::uniform_real_distribution(-1.5, 1.5)(engine);
  unique_array const input = matrix::row<double>(values);
  int const fraction = bits - 2;
  // For 16 bits, `high` is 32767, `low` is -32768 and `half` is 8192, which is half a unit in the
  // last place after a shift by 14.
  mpz_class const high = (mpz_class(1) << (bits - 1)) - 1, low = -high - 1,
                  half = mpz_class(1) << (fraction - 1);

  // Returns both results, so that the later cases can use the checked quantised values as operands
  // on either side.
  auto const race = [&](std::string const& name, auto ours, auto element) {
    unique_array result;
    Integers expected;
    double const oursMs = bench::bestOf(kRuns, [&] { result = ours(); });
    double const peerMs = bench::bestOf(kRuns, [&] {
      expected = Integers(kCount);
      for (std::size_t i = 0; i < kCount; ++i) {
        mpz_class& value = expected[i];
        element(value, i);
        if (value > high) value = high;
        if (value < low) value = low;
      }
    });
    unique_array const words = runtime::getProperty(result, "SIArray");
    auto const* const bytes = static_cast<char const*>(qxGetData(words.get()));
    // The mask is 2^bits - 1. It turns a negative expected value into its two's complement
    // pattern, as -1 becomes 65535 for 16 bits, because mpz_import reads unsigned magnitudes.
    mpz_class const mask = high - low;
    mpz_class pattern;
    for (std::size_t i = 0; i < kCount; ++i) {
      // Reads `bits / 8` single bytes, least significant first, so with 128 bits element i starts
      // at byte 16 * i.
      mpz_import(pattern.get_mpz_t(), bits / 8, -1, 1, 0, 0, bytes + i * bits / 8);
      if (pattern != (expected[i] & mask)) bench::require(false, name + " agrees with GMP");
    }
    bench::report("fixednum", {name + ", 10^6 of " + std::to_string(bits) + " bits",
                               "GMP loop, 1 thread each", oursMs, peerMs, target});
    return std::pair(std::move(result), std::move(expected));
  };

  double const scale = std::ldexp(1.0, fraction);
  auto const a = race(
      "quantise", [&] { return quantize(input, bits); },
      [&](mpz_class& out, std::size_t i) {
        double const scaled = values[i] * scale;
        // Rounds ties upwards: 2.5 gives 3 and -2.5 gives -2. Taking the floor first avoids adding
        // 0.5 to the value, a sum that can itself round up to the next integer.
        out = std::floor(scaled) + (scaled - std::floor(scaled) >= 0.5);
      });
  race(
      "add",
      [&] {
        return call("plus", {a.first, a.first});
      },
      [&](mpz_class& out, std::size_t i) { out = a.second[i] + a.second[i]; });
  race(
      "multiply",
      [&] {
        return call("times", {a.first, a.first});
      },
      [&](mpz_class& out, std::size_t i) {
        out = a.second[i] * a.second[i];
        // The product has twice the fraction bits. Adding `half` before the shift, which rounds
        // down, makes ties go upwards here too.
        out += half;
        out >>= fraction;
      });
}

// The callers vary `count` alone, so work per assignment that grows with the array shows as a gap
// between their times.
double timeElementAccess(std::size_t count) {
  unique_array array = quantize(matrix::row<double>(std::vector<double>(count)), 16);
  return bench::bestOf(kRuns, [&] {
    for (int i = 0; i < 1000; ++i)
      runtime::assign(array, {scalar(3)}, runtime::index(array, {scalar(count)}));
  });
}

}  // namespace

int main() {
  runtime::Module const module("libfixednumclass", "libfixednumclass");
  compareWithGmp(16, 2);
  compareWithGmp(128, 0.7);
  bench::report("fixednum", {"1000 times A(j) = A(k), 10^6 elements", "the same with 10 elements",
                             timeElementAccess(kCount), timeElementAccess(10)});
}
