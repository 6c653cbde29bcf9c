// One pass of an accumulation: a segmented reduction in which each block takes one chunk of sorted pairs.
//
// The block works up a binary tree. The nodes of a level are the positions at multiples of its stride; those
// halfway between them were nodes one level down, and each is absorbed by a neighbour with the same key. A
// run that is down to one node is complete, and is written to the output. The chunk's first and last run may
// go on in the next chunks, so they are also handed to the next pass, which then overwrites what was written
// here.

#pragma once

#include <cstdint>
#include <type_traits>

#include "gpukernels/launcher/iterators.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

// A logical value is held as a byte, since any but 0 is true, and a run of one value keeps its byte.
template <class T>
using Stored = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;

template <class T>
struct TreeLevel {
  int const* keys;
  Stored<T>* values;
  unsigned length;  // of both
  unsigned numNodes;
  unsigned stride = 1;  // from one node to the next
  unsigned half = 0;    // the stride one level down; 0 at the leaves

  VX_DEVICE bool exists() const { return half < length; }
  VX_DEVICE bool isLastNode(unsigned position) const { return position + stride >= length; }
  VX_DEVICE TreeLevel above() const { return {keys, values, length, (numNodes + 1) / 2, 2 * stride, stride}; }
};

// Lets the node absorb its neighbours from the level below. True if its run has another node. It writes only
// its own value, which no other node of the level reads. The hints favour long runs.
template <class Op, class T>
VX_DEVICE bool iVisitNode(TreeLevel<T> const& level, unsigned position) {
  int const key = level.keys[position];
  auto const absorb = [&](unsigned neighbour) {
    if (level.keys[neighbour] == key) [[likely]] {
      level.values[position] = Op::apply(level.values[position], level.values[neighbour]);
    }
  };
  bool const continuesLeft = position > 0 && level.keys[position - level.stride] == key;
  if (level.half > 0) {
    if (!continuesLeft && position > 0) [[unlikely]] {
      absorb(position - level.half);
    }
    if (position + level.half < level.length) [[likely]] {
      absorb(position + level.half);
    }
  }
  if (continuesLeft) [[likely]] {
    return true;
  }
  return !level.isLastNode(position) && level.keys[position + level.stride] == key;
}

// The tree starts in the input, and moves to shared memory once a level has at most `sharedNodes` nodes.
template <unsigned sharedNodes, class T, class Op>
struct AccumArrayKernel {
  using Block = cuda::Block<cuda::Fixed1DBlockAnd1DGridIterator>;
  using Value = Stored<T>;

  // The leaves of a group, which the last level in global memory has as one node.
  static constexpr unsigned groupLeaves = 8;

  struct Shared {
    Value valsShared[sharedNodes];
    int indShared[sharedNodes];
    bool rightmostBinComplete;
  };

  // Where a block's complete runs go.
  struct Results {
    Value* out;
    int* partialKeys;  // this block's two pairs
    Value* partialValues;
    bool* rightmostBinComplete;

    VX_DEVICE void write(TreeLevel<T> const& level, unsigned position) const {
      int const key = level.keys[position];
      Value const value = level.values[position];
      if (position == 0) {
        partialKeys[0] = key;
        partialValues[0] = value;
      }
      // Once the last run has no node left, an earlier one has the last node.
      if (level.isLastNode(position) && !*rightmostBinComplete) {
        *rightmostBinComplete = true;
        partialKeys[1] = key;
        partialValues[1] = position == 0 ? Value(Op::identity()) : value;
      }
      // The blocks that share a run race for its element.
      device::storeRelaxed(&out[key - 1], value);
    }
  };

  static VX_DEVICE void apply(Block const& block, Value* out, int* keysOut, Value* valsOut, int const* keysIn,
                              Value* valsIn, size_t count, size_t chunk) {
    size_t const start = block.blockIndex * chunk;
    if (start >= count) return;
    auto const length = static_cast<unsigned>(count - start < chunk ? count - start : chunk);

    Shared& shared = block.shared<Shared>();
    block.threads(1, [&](unsigned) { shared.rightmostBinComplete = false; });
    size_t const firstPair = 2 * block.blockIndex;
    Results const results{out, keysOut + firstPair, valsOut + firstPair, &shared.rightmostBinComplete};

    TreeLevel<T> level{keysIn + start, valsIn + start, length, length};
    bool isInShared = false;
    if (length > groupLeaves / 2 * sharedNodes && length <= groupLeaves * sharedNodes &&
        length <= 32 * groupLeaves * block.size()) {
      // The lowest levels lead straight to shared memory.
      level = visitLowLevels(block, level, results);
      level = copyToShared(block, level, shared);
      isInShared = true;
      level = level.above();
    } else if (length > 2 * sharedNodes) {
      // The two lowest levels hold three quarters of the nodes; written out, their strides are constants.
      visitLevel(block, level, results);
      visitLevel(block, level.above(), results);
      level = level.above().above();
    }
    for (; level.exists(); level = level.above()) {
      visitLevel(block, level, results);
      if (!isInShared && level.numNodes <= sharedNodes) {
        level = copyToShared(block, level, shared);
        isInShared = true;
      }
    }
  }

  // The levels up to the one whose nodes are groupLeaves apart, which it returns. A group of leaves inside a
  // run that goes on to the left for a whole group is combined at once, in the order of the tree: none of
  // its nodes is complete, and none takes or gives a node across the group's edges. The other groups go level
  // by level, as they would without this short cut.
  static VX_DEVICE TreeLevel<T> visitLowLevels(Block const& block, TreeLevel<T> level,
                                               Results const& results) {
    unsigned const numGroups = (level.length + groupLeaves - 1) / groupLeaves;
    // Bit k stands for the thread's group t + k * block.size().
    device::PerThread<std::uint32_t> summedGroups;
    block.threads([&](unsigned t) {
      std::uint32_t summed = 0;
      for (unsigned group = t, bit = 0; group < numGroups; group += block.size(), ++bit) {
        unsigned const first = group * groupLeaves;
        if (first >= groupLeaves && first + groupLeaves <= level.length &&
            isInsideRun(level.keys + first - groupLeaves)) {
          level.values[first] = treeSum(level.values + first);
          summed |= std::uint32_t{1} << bit;
        }
      }
      summedGroups[t] = summed;
    });
    for (unsigned stride = 1; stride <= groupLeaves; stride *= 2) {
      block.barrier();
      block.threads([&](unsigned t) {
        for (unsigned group = t, bit = 0; group < numGroups; group += block.size(), ++bit) {
          if (summedGroups[t] >> bit & 1) continue;
          unsigned const last = (group + 1) * groupLeaves, end = last < level.length ? last : level.length;
          for (unsigned position = group * groupLeaves; position < end; position += level.stride) {
            if (!iVisitNode<Op>(level, position)) results.write(level, position);
          }
        }
      });
      if (stride < groupLeaves) level = level.above();
    }
    return level;
  }

  // Whether the two groups of keys from `keys` are all equal.
  static VX_DEVICE bool isInsideRun(int const* keys) {
    int differences = 0;
    for (unsigned k = 1; k < 2 * groupLeaves; ++k) differences |= keys[k] ^ keys[0];
    return differences == 0;
  }

  // The value that the tree gives a group of leaves that all lie in one run.
  static VX_DEVICE Value treeSum(Value const* values) {
    static_assert(groupLeaves == 8);
    auto const pair = [&](unsigned k) { return Op::apply(values[k], values[k + 1]); };
    return Op::apply(Op::apply(pair(0), pair(2)), Op::apply(pair(4), pair(6)));
  }

  static VX_DEVICE void visitLevel(Block const& block, TreeLevel<T> const& level, Results const& results) {
    block.barrier();
    forEachNode(block, level, [&](unsigned node) {
      unsigned const position = node * level.stride;
      if (!iVisitNode<Op>(level, position)) results.write(level, position);
    });
  }

  // A node has the same thread in every call.
  template <class Visit>
  static VX_DEVICE void forEachNode(Block const& block, TreeLevel<T> const& level, Visit visit) {
    for (unsigned first = 0; first < level.numNodes; first += block.size()) {
      block.threads(level.numNodes - first, [&](unsigned t) { visit(first + t); });
    }
  }

  // The same level, with its nodes side by side. Each thread copies what it wrote itself, so no barrier comes
  // first.
  static VX_DEVICE TreeLevel<T> copyToShared(Block const& block, TreeLevel<T> const& level, Shared& shared) {
    forEachNode(block, level, [&](unsigned node) {
      shared.indShared[node] = level.keys[node * level.stride];
      shared.valsShared[node] = level.values[node * level.stride];
    });
    return {shared.indShared, shared.valsShared, level.numNodes, level.numNodes};
  }
};

}  // namespace
}  // namespace gpuruntime
