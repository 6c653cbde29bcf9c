// One pass of an accumulation: a segmented reduction in which each block takes one chunk of sorted pairs.
//
// The block works up a binary tree. The nodes of a level are the positions at multiples of its stride; those
// halfway between them were nodes one level down, and each is absorbed by a neighbour with the same key. A
// run that is down to one node is complete, and is written to the output. The chunk's first and last run may
// go on in the next chunks, so they are also handed to the next pass, which then overwrites what was written
// here.

#pragma once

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

    // The two lowest levels hold three quarters of the nodes; written out, their strides are constants.
    TreeLevel<T> level{keysIn + start, valsIn + start, length, length};
    if (length > 2 * sharedNodes) {
      visitLevel(block, level, results);
      visitLevel(block, level.above(), results);
      level = level.above().above();
    }
    for (bool isInShared = false; level.exists(); level = level.above()) {
      visitLevel(block, level, results);
      if (!isInShared && level.numNodes <= sharedNodes) {
        level = copyToShared(block, level, shared);
        isInShared = true;
      }
    }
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
