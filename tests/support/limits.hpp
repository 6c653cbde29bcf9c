// What the machine itself can do with the bytes of a benchmark: the rows beside which a streaming operation
// shows how far it is from memory speed.
//
// Both run on every core, through TBB, over buffers that the caller owns and has touched, and report the
// shortest of several runs in milliseconds.

#pragma once

#include <cstddef>

namespace bench {

// Copies `bytes` from `from` to `to` in parallel: the limit of an operation that reads and writes each byte
// once.
double parallelCopyMs(void* to, void const* from, size_t bytes, int runs = 5);

// Sums `count` doubles in parallel: the limit of an operation that reads each value once.
double parallelReadMs(double const* values, size_t count, int runs = 5);

}  // namespace bench
