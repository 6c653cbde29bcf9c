// MRG32k3a: the difference of two linear recurrences of order 3. A step of either is a product with a matrix,
// so the generator skips ahead by powers of those, which are tabulated for each octal digit of the distance.
//
// The tables are device symbols: only one source file should include this.

#pragma once

#include <cstddef>

#include "gpukernels/build/random_modular.hpp"

namespace gpucommon::rand {
namespace MRG32K3A {

// x1(n) = a12 * x1(n-2) - a13 * x1(n-3) modulo m1;  x2(n) = a21 * x2(n-1) - a23 * x2(n-3) modulo m2.
inline constexpr unsigned m1 = 4294967087, a12 = 1403580, a13 = 810728;
inline constexpr unsigned m2 = 4294944443, a21 = 527612, a23 = 1370589;

inline constexpr unsigned levels = 10;
inline constexpr unsigned radix = 8;

VX_HOST_DEVICE constexpr unsigned entryOf(unsigned level, unsigned digit) {
  return (radix - 1) * level + digit - 1;
}

// entryOf(level, digit) skips digit * 8^level samples. The last level has only the digit 1.
struct TransitionTable {
  Matrix3 entries[entryOf(levels, 1) + 1];
};

// For the recurrence with these coefficients of x(n-3), x(n-2) and x(n-1).
template <unsigned modulus>
constexpr TransitionTable tabulate(unsigned oldest, unsigned middle, unsigned newest) {
  Matrix3 skip = {{{{0, 0, oldest}}, {{1, 0, middle}}, {{0, 1, newest}}}};
  matSquareInplace<modulus>(skip);  // A sample takes two steps.
  TransitionTable table{};
  for (unsigned entry = 0; entry <= entryOf(levels, 1); ++entry) {
    table.entries[entry] = skip;
    unsigned const level = entry / (radix - 1);
    matMatProdInplace<modulus>(table.entries[entryOf(level, 1)], skip);
  }
  return table;
}

inline constexpr TransitionTable transition1 = tabulate<m1>(m1 - a13, a12, 0);
inline constexpr TransitionTable transition2 = tabulate<m2>(m2 - a23, 0, a21);

VX_CONSTANT_SYMBOL TransitionTable const MRG32K3A_TRANSITION1 = transition1;
VX_CONSTANT_SYMBOL TransitionTable const MRG32K3A_TRANSITION2 = transition2;
VX_CONSTANT_SYMBOL unsigned const MRG32K3A_LEVELSTARTS[levels + 1] = {
    1, 1 << 3, 1 << 6, 1 << 9, 1 << 12, 1 << 15, 1 << 18, 1 << 21, 1 << 24, 1 << 27, 1 << 30};

enum MRG32K3A_StateIdx : unsigned { First = m1, Second = m2 };

template <MRG32K3A_StateIdx component>
VX_DEVICE Matrix3 getPrecalcTransitionMatrix(unsigned level, unsigned digit) {
  return (component == First ? MRG32K3A_TRANSITION1 : MRG32K3A_TRANSITION2).entries[entryOf(level, digit)];
}

template <MRG32K3A_StateIdx component>
VX_DEVICE Matrix3 getTransitionMatrix(std::size_t samples) {
  Matrix3 skip = getPrecalcTransitionMatrix<component>(levels, 1);
  matPowInplace<component>(skip, samples / MRG32K3A_LEVELSTARTS[levels]);
  auto const rest = static_cast<unsigned>(samples % MRG32K3A_LEVELSTARTS[levels]);
  VX_NO_UNROLL
  for (unsigned level = 0; level < levels; ++level) {
    unsigned const digit = rest / MRG32K3A_LEVELSTARTS[level] % radix;
    if (digit != 0) matMatProdInplace<component>(getPrecalcTransitionMatrix<component>(level, digit), skip);
  }
  return skip;
}

// The last three values of each component, oldest first.
struct State {
  Vector3 first, second;
};

// Runs once in a thread's life, so all kernels share one copy.
VX_DEVICE_NOINLINE State advance(State state, std::size_t samples) {
  matVecProdInplace<m1>(getTransitionMatrix<First>(samples), state.first);
  matVecProdInplace<m2>(getTransitionMatrix<Second>(samples), state.second);
  return state;
}

// The next output, in [0, m1).
VX_DEVICE unsigned step(State& state) {
  auto const [p, q] = state;
  unsigned const x1 = intMod<m1>(std::int64_t{a12} * p.at[1] - std::int64_t{a13} * p.at[0]);
  unsigned const x2 = intMod<m2>(std::int64_t{a21} * q.at[2] - std::int64_t{a23} * q.at[0]);
  state = {{{p.at[1], p.at[2], x1}}, {{q.at[1], q.at[2], x2}}};
  return x1 >= x2 ? x1 - x2 : m1 - (x2 - x1);
}

}  // namespace MRG32K3A

class MRG32K3AGenerator {
 public:
  static constexpr std::size_t stateWords = 6;

  VX_DEVICE void setState(unsigned const* words) {
    state_ = {{{words[0], words[1], words[2]}}, {{words[3], words[4], words[5]}}};
  }

  VX_DEVICE void skip(std::size_t samples) { state_ = MRG32K3A::advance(state_, samples); }

  // In [0, 1). The second step supplies the low bits.
  VX_DEVICE double sample() {
    constexpr double scale = 1 / (MRG32K3A::m1 + 1.0);
    double const high = MRG32K3A::step(state_) * scale;
    double const low = MRG32K3A::step(state_) * scale;
    double const u = high + low * 0x1p-24;
    return u >= 1 ? u - 1 : u;
  }

 private:
  MRG32K3A::State state_;
};

}  // namespace gpucommon::rand
