// The error state, and the failures that tests inject.

#include <array>
#include <utility>

#include "platform/device/cpu/internal.hpp"

namespace device::cpu {
namespace {

struct CallRecord {
  std::size_t count = 0;
  std::size_t failing = 0;  // the count at which a call fails; none if 0
  cudaError_t error = cudaSuccess;
};

thread_local cudaError_t lastError = cudaSuccess;

CallRecord& recordOf(Call call) {
  // The array is sized by the last enumerator, so a kind added after Synchronization would index
  // past its end. Each thread has its own records.
  thread_local std::array<CallRecord, static_cast<std::size_t>(Call::Synchronization) + 1> records;
  return records[static_cast<std::size_t>(call)];
}

}  // namespace

// A later success does not clear the error; it stays until cudaGetLastError takes it.
cudaError_t fail(cudaError_t error) { return lastError = error; }

cudaError_t admit(Call call, cudaStream_t stream) {
  CallRecord& record = recordOf(call);
  // Counting comes first, so failed calls are included. The equality holds for one call only, and
  // later ones pass again.
  if (++record.count == record.failing) return fail(record.error);
  return isValid(stream) ? cudaSuccess : fail(cudaErrorInvalidResourceHandle);
}

ScopedFailure::ScopedFailure(Call call, std::size_t skipped, cudaError_t error) : call_(call) {
  CallRecord& record = recordOf(call);
  // After 5 calls, skipping 2 gives 8: calls 6 and 7 go through and the eighth fails.
  record.failing = record.count + skipped + 1;
  record.error = error;
}

// There is one slot per kind, so this also cancels a failure that another ScopedFailure has set
// for the same kind on this thread.
ScopedFailure::~ScopedFailure() { recordOf(call_).failing = 0; }

std::size_t callCount(Call call) { return recordOf(call).count; }

}  // namespace device::cpu

cudaError_t cudaGetLastError() { return std::exchange(device::cpu::lastError, cudaSuccess); }

cudaError_t cudaPeekAtLastError() { return device::cpu::lastError; }

char const* cudaGetErrorString(cudaError_t error) {
  switch (error) {
    case cudaSuccess: return "no error";
    case cudaErrorInvalidValue: return "an argument is not valid";
    case cudaErrorMemoryAllocation: return "the device is out of memory";
    case cudaErrorInvalidConfiguration: return "the grid or the block does not fit the device";
    case cudaErrorInvalidMemcpyDirection: return "the direction of the copy is not valid";
    case cudaErrorNoDevice: return "there is no device";
    case cudaErrorInvalidDevice: return "there is no device of that number";
    case cudaErrorInvalidResourceHandle: return "there is no such stream";
    case cudaErrorLaunchFailure: return "the kernel failed";
    case cudaErrorUnknown: break;
  }
  return "unknown error";
}
