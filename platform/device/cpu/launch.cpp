// Runs kernels: blocks spread over the cores, or in strict mode one block at a time with real threads.

#include "platform/device/launch.hpp"

#include <pthread.h>

#include "platform/device/access.hpp"
#if VX_STREAMING_STORES
#include <xmmintrin.h>
#endif

#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/device/cpu/internal.hpp"

namespace device {
namespace cpu {
namespace {

// Two barriers that are used in turn. With only one, ThreadSanitizer would order a thread that has run ahead
// to the next wait before one that is still leaving the last, and miss the races between them.
class BarrierPair {
 public:
  explicit BarrierPair(unsigned threads) {
    for (auto& barrier : barriers_) pthread_barrier_init(&barrier, nullptr, threads);
  }
  ~BarrierPair() {
    for (auto& barrier : barriers_) pthread_barrier_destroy(&barrier);
  }
  BarrierPair(BarrierPair const&) = delete;
  BarrierPair& operator=(BarrierPair const&) = delete;

  void wait(unsigned turn) { pthread_barrier_wait(&barriers_[turn % 2]); }

 private:
  pthread_barrier_t barriers_[2];
};

}  // namespace

// One thread's side of its block's barrier.
class Barrier {
 public:
  explicit Barrier(BarrierPair& pair) : pair_(pair) {}

  void wait() { pair_.wait(turn_++); }

 private:
  BarrierPair& pair_;
  unsigned turn_ = 0;
};

void wait(Barrier& barrier) noexcept { barrier.wait(); }

namespace {

thread_local bool strict = false;
thread_local Geometry lastRun;

struct alignas(64) SharedMemory {
  unsigned char bytes[maxSharedBytes];
};

std::size_t volume(Size3 const& size) { return size.x * size.y * size.z; }

Size3 coordinatesOf(std::size_t number, Size3 const& size) {
  return {number % size.x, number / size.x % size.y, number / size.x / size.y};
}

void advance(Size3& position, Size3 const& size) {
  if (++position.x < size.x) return;
  position.x = 0;
  if (++position.y < size.y) return;
  position.y = 0;
  ++position.z;
}

bool fits(Geometry const& geometry, Limits const& limits) {
  auto const within = [](std::size_t extent, int limit) {
    return extent >= 1 && std::cmp_less_equal(extent, limit);
  };
  cudaDeviceProp const& most = limits.properties;
  Size3 const& block = geometry.block;
  Size3 const& grid = geometry.grid;
  return within(block.x, most.maxThreadsDim[0]) && within(block.y, most.maxThreadsDim[1]) &&
         within(block.z, most.maxThreadsDim[2]) && within(volume(block), most.maxThreadsPerBlock) &&
         within(volume(block), maxBlockThreads) && within(grid.x, most.maxGridSize[0]) &&
         within(grid.y, limits.acceptsAnyGridHeight ? 2147483647 : most.maxGridSize[1]) &&
         within(grid.z, most.maxGridSize[2]);
}

// Streaming stores are ordered after this thread's others, and so seen by whoever learns that it is done.
void finishStreamingStores() {
#if VX_STREAMING_STORES
  _mm_sfence();
#endif
}

void runBlock(KernelCall const& call, BlockContext& context, Size3 const& origin) {
  auto const enter = reinterpret_cast<Entry>(const_cast<void*>(call.entry));
  forEachStep(*context.launch, origin, [&](Size3 const& position) {
    context.position = position;
    enter(context, call.arguments.begin());
  });
}

void runOnAllCores(KernelCall const& call, Launch const& launch) {
  auto const runBlocks = [&](std::size_t begin, std::size_t end) {
    auto const all = [](std::size_t threads) { return ThreadRange{0, static_cast<unsigned>(threads)}; };
    Size3 const& block = launch.block;
    SharedMemory shared;
    BlockContext context{&launch, {}, all(block.x), all(block.y), all(block.z), all(volume(block)), &shared};
    Size3 origin = coordinatesOf(begin, launch.grid);
    for (std::size_t number = begin; number < end; ++number, advance(origin, launch.grid)) {
      runBlock(call, context, origin);
    }
    finishStreamingStores();
  };
  parallelFor(volume(launch.grid), std::cref(runBlocks));
}

void runStrictly(KernelCall const& call, Launch const& launch) {
  auto const threadCount = static_cast<unsigned>(volume(launch.block));
  BarrierPair barriers(threadCount);
  // Blocks use these in turn, so that one can be spoilt while the other is at work. A kernel that relies on
  // what it finds there then gets wrong results.
  SharedMemory shared[2];
  auto const spoil = [](SharedMemory& memory) { std::memset(&memory, 0xA5, sizeof memory); };
  spoil(shared[0]);

  auto const runThread = [&](unsigned t) {
    auto const only = [](std::size_t thread) {
      return ThreadRange{static_cast<unsigned>(thread), static_cast<unsigned>(thread + 1)};
    };
    Size3 const place = coordinatesOf(t, launch.block);
    Barrier barrier(barriers);
    BlockContext context{&launch,       {},      only(place.x), only(place.y),
                         only(place.z), only(t), nullptr,       &barrier};
    for (std::size_t number = 0; number < volume(launch.grid); ++number) {
      context.sharedMemory = &shared[number % 2];
      runBlock(call, context, coordinatesOf(number, launch.grid));
      if (t == 0) spoil(shared[(number + 1) % 2]);
      barrier.wait();
    }
    finishStreamingStores();
  };
  std::vector<std::jthread> threads;
  for (unsigned t = 0; t < threadCount; ++t) threads.emplace_back(runThread, t);
}

}  // namespace

ScopedStrictMode::ScopedStrictMode() : previous_(std::exchange(strict, true)) {}

ScopedStrictMode::~ScopedStrictMode() { strict = previous_; }

Geometry lastGeometry() { return lastRun; }

}  // namespace cpu

cudaError_t launch(KernelCall const& call, Launch const& launch, cudaStream_t stream) {
  using namespace cpu;
  if (cudaError_t const error = admit(Call::Launch, stream)) return error;
  if (!fits(launch, currentLimits())) return fail(cudaErrorInvalidConfiguration);

  auto const turn = makeSymbolsResident();
  MemoryAccess const access;
  lastRun = launch;
  if (strict) {
    runStrictly(call, launch);
  } else {
    runOnAllCores(call, launch);
  }
  return cudaSuccess;
}

}  // namespace device
