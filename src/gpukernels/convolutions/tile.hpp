// One block's share of a convolution along one dimension of a page: what the vector convolution and the row
// and column passes have in common.
//
// A line is a row or a column that is being convolved. A block takes a stretch of several lines, stages it in
// shared memory with the halo before it, and gives each line a number of threads, its lanes. A thread's
// outputs lie as far apart as there are lanes, so that neighbouring threads touch neighbouring elements.

#pragma once

#include <boost/preprocessor/seq/for_each.hpp>

#include "gpukernels/convolutions/tap_counts.hpp"
#include "gpukernels/convolutions/taps.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/instantiate.hpp"

// Operation::Invoker for the element type and each of its tap counts.
#define VX_TAP_COUNT_INSTANCES(Operation, T) \
  VX_INSTANCES(Operation, (T), BOOST_PP_SEQ_FOR_EACH(VX_DETAIL_TAP_COUNT, ~, VX_TAP_COUNTS_##T))
#define VX_DETAIL_TAP_COUNT(unused, unusedData, N) (mpl_::int_<N>)

namespace gpuruntime::convolutioncommon {

// One dimension of a pass. The result for input position p has the output index p + shift - origin.
struct Axis {
  size_t inSize, outSize;
  size_t start;  // the position of the first result
  size_t shift, origin;
};

struct Pass {
  Axis along, across;  // the lines
  int extraTaps;
  bool overwrite;
};

template <class T, int N, bool linesAreRows, size_t lines, size_t lanes, size_t outputsPerThread>
class Tile {
 public:
  static constexpr size_t blockWidth = linesAreRows ? lines : lanes;
  static constexpr size_t blockHeight = linesAreRows ? lanes : lines;

  // Convolves the tile that has these numbers along and across the lines. There is no barrier at the end.
  static VX_DEVICE void convolve(device::ThreadBlock const& block, size_t numberAlong, size_t numberAcross,
                                 T* out, T const* in, T const* taps, Pass pass) {
    pass.along.start += numberAlong * length;
    pass.across.start += numberAcross * lines;
    T* const s_Data = block.shared<Shared>().s_Data;
    Sums sums;

    stage(block, s_Data, in, pass.along, pass.across);
    block.barrier();
    sum(block, sums, s_Data, taps, pass.extraTaps);
    store(block, out, sums, pass);
  }

 private:
  static constexpr size_t length = lanes * outputsPerThread;
  static constexpr size_t haloLength = halo<T, N>;
  static constexpr size_t stagedLength = haloLength + length;

  // Column-major, like the page. The threads of a warp then meet consecutive elements in either direction,
  // and so different banks.
  struct Shared {
    T s_Data[lines * stagedLength];
  };
  using Sums = cuda::PerThread<T>[outputsPerThread];

  // Where an element lies in a column-major array of `lineCount` lines of `lineLength`.
  static VX_DEVICE size_t indexOf(size_t line, size_t position, size_t lineCount, size_t lineLength) {
    return linesAreRows ? position * lineCount + line : line * lineLength + position;
  }

  static VX_DEVICE size_t stagedIndex(size_t line, size_t position) {
    return indexOf(line, position, lines, stagedLength);
  }

  // Runs f(line, lane, t) for the threads of the first `laneCount` lanes.
  template <class F>
  static VX_DEVICE void threads(device::ThreadBlock const& block, size_t laneCount, F f) {
    block.threads(linesAreRows ? lines : laneCount, linesAreRows ? laneCount : lines,
                  [&](size_t tx, size_t ty) {
                    f(linesAreRows ? tx : ty, linesAreRows ? ty : tx, ty * blockWidth + tx);
                  });
  }

  static VX_DEVICE void stage(device::ThreadBlock const& block, T* s_Data, T const* in, Axis const& along,
                              Axis const& across) {
    auto const fill = [&](auto read) {
      VX_UNROLL
      for (size_t first = 0; first < stagedLength; first += lanes) {
        threads(block, stagedLength - first < lanes ? stagedLength - first : lanes,
                [&](size_t line, size_t lane, size_t) {
                  size_t const e = first + lane;
                  s_Data[stagedIndex(line, e)] = read(across.start + line, along.start - haloLength + e);
                });
      }
    };
    auto const element = [&](size_t line, size_t position) {
      return in[indexOf(line, position, across.inSize, along.inSize)];
    };

    if (along.start >= haloLength && along.start + length <= along.inSize &&
        across.start + lines <= across.inSize) {
      fill(element);
    } else {
      // A position before the page has wrapped round, and fails the same test as one behind it.
      fill([&](size_t line, size_t position) {
        return line < across.inSize && position < along.inSize ? element(line, position) : T{};
      });
    }
  }

  // The loop over the taps stands outside `threads`, so that the CPU applies a tap to many outputs at once.
  static VX_DEVICE void sum(device::ThreadBlock const& block, Sums& sums, T const* s_Data, T const* taps,
                            int extraTaps) {
    auto const applyTap = [&](size_t j) {
      T const tap = taps[j];
      threads(block, lanes, [&](size_t line, size_t lane, size_t t) {
        VX_ALWAYS_UNROLL
        for (size_t m = 0; m < outputsPerThread; ++m) {
          sums[m][t] =
              addProduct(sums[m][t], s_Data[stagedIndex(line, haloLength + lane + m * lanes - j)], tap);
        }
      });
    };

    VX_UNROLL
    for (auto& ofThread : sums) block.threads([&](unsigned t) { ofThread[t] = T{}; });
    VX_UNROLL
    for (int j = 0; j < N; ++j) applyTap(j);
    VX_NO_UNROLL
    for (int j = 0; j < extraTaps; ++j) applyTap(N + j);
  }

  static VX_DEVICE bool landsWhole(Axis const& axis, size_t count) {
    return axis.start + axis.shift >= axis.origin &&
           axis.start + axis.shift - axis.origin + count <= axis.outSize;
  }

  static VX_DEVICE void store(device::ThreadBlock const& block, T* out, Sums& sums, Pass const& pass) {
    Axis const& along = pass.along;
    Axis const& across = pass.across;
    size_t const firstLine = across.start + across.shift - across.origin;
    size_t const firstPosition = along.start + along.shift - along.origin;
    auto const storeWhere = [&](auto isWritten) {
      VX_UNROLL
      for (size_t m = 0; m < outputsPerThread; ++m) {
        threads(block, lanes, [&](size_t line, size_t lane, size_t t) {
          size_t const position = firstPosition + lane + m * lanes;
          if (!isWritten(line, lane, position)) return;
          T& element = out[indexOf(firstLine + line, position, across.outSize, along.outSize)];
          element = pass.overwrite ? sums[m][t] : add(element, sums[m][t]);
        });
      }
    };

    if (landsWhole(along, length) && landsWhole(across, lines)) {
      storeWhere([](size_t, size_t, size_t) { return true; });
    } else {
      // A thread whose first output lies before the origin writes none at all.
      storeWhere([&](size_t line, size_t lane, size_t position) {
        return across.start + across.shift + line >= across.origin &&
               along.start + along.shift + lane >= along.origin && firstLine + line < across.outSize &&
               position < along.outSize;
      });
    }
  }
};

}  // namespace gpuruntime::convolutioncommon
