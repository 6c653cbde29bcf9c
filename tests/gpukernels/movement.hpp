// For operations that only move elements. A test states where each element of the output comes from, usually
// by applying NumPy's operation to `numbered(shape)`, and that is checked byte for byte for every element
// type.

#pragma once

#include <cstring>
#include <random>

#include "tests/gpukernels/support.hpp"

namespace test {

// For each element of the output, the number of its source, counted from 1; or one of the constants below.
using Sources = std::vector<long>;
inline constexpr long zeroed = 0;
inline constexpr long unwritten = -1;

// A Python namespace with numbered(*shape), an array whose elements count from 1 in storage order.
struct LayoutPython : Python {
  LayoutPython() {
    run("def numbered(*shape): return np.arange(1, np.prod(shape, dtype=int) + 1).reshape(shape, order='F')");
  }
};

// Random input and an unwritten output, of elements of `width` bytes.
class Movement {
 public:
  Movement(std::size_t width, std::size_t inputSize, Sources sources)
      : width_(width),
        sources_(std::move(sources)),
        input_(randomBytes(width * inputSize)),
        in_(input_),
        out_(width * sources_.size()) {}

  template <class T>
  T* in() const {
    return reinterpret_cast<T*>(in_.data());
  }
  template <class T>
  T* out() const {
    return reinterpret_cast<T*>(out_.data());
  }

  void expectInOutput() const { EXPECT_TRUE(allIdentical(out_.read(), expected())); }
  void expectInPlace() const { EXPECT_TRUE(allIdentical(in_.read(), expected())); }

 private:
  using Bytes = std::vector<unsigned char>;

  static Bytes randomBytes(std::size_t count) {
    Bytes bytes(count);
    std::minstd_rand engine;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(engine());
    return bytes;
  }

  Bytes expected() const {
    Bytes bytes(out_.size(), out_.unwrittenByte);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      if (sources_[i] == zeroed) std::memset(&bytes[i * width_], 0, width_);
      if (sources_[i] > 0) std::memcpy(&bytes[i * width_], &input_[(sources_[i] - 1) * width_], width_);
    }
    return bytes;
  }

  std::size_t width_;
  Sources sources_;
  Bytes input_;
  DeviceArray<unsigned char> in_, out_;
};

// One type for each width, which is all that the kernels tell apart.
using EveryWidth = gpuruntime::TypeList<bool, char2, float, double, double2>;

// Calls move(T* out, T const* in) for each of the types and on every grid.
template <class Types = EveryWidth, class Move>
void expectMoves(std::size_t inputSize, Sources const& sources, Move move) {
  onEveryGrid([&] {
    forEachType(Types{}, [&]<class T>() {
      Movement const movement(sizeof(T), inputSize, sources);
      move(movement.out<T>(), movement.in<T const>());
      movement.expectInOutput();
    });
  });
}

// Likewise, with one array for both.
template <class Types = EveryWidth, class Move>
void expectMovesInPlace(Sources const& sources, Move move) {
  onEveryGrid([&] {
    forEachType(Types{}, [&]<class T>() {
      Movement const movement(sizeof(T), sources.size(), sources);
      move(movement.in<T>(), movement.in<T const>());
      movement.expectInPlace();
    });
  });
}

}  // namespace test
