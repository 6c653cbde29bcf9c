// Device and constant symbols.
//
// A symbol is a plain static variable, so that kernels read it at full speed, yet each device has its own
// value. The devices therefore take turns: the variables hold the values of one of them, and the others' are
// put aside. A symbol becomes known with the first copy to or from it, and its library must then stay loaded.

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/device/cpu/internal.hpp"

namespace device::cpu {
namespace {

struct Values {
  std::string initial;
  std::map<int, std::string> putAside;  // by device
};

struct Symbols {
  std::shared_mutex turn;  // shared by all who work on the resident device
  int resident = 0;
  std::mutex tableMutex;  // among those who share the turn
  std::map<void*, Values> table;
};

Symbols& symbols() {
  static auto* const instance = new Symbols;
  return *instance;
}

void switchTo(int number) {
  std::lock_guard const lock(symbols().turn);
  for (auto& [address, values] : symbols().table) {
    std::size_t const size = values.initial.size();
    values.putAside[symbols().resident].assign(static_cast<char const*>(address), size);
    auto const kept = values.putAside.extract(number);
    std::memcpy(address, (kept ? kept.mapped() : values.initial).data(), size);
  }
  symbols().resident = number;
}

void makeKnown(Symbol symbol) {
  std::lock_guard const lock(symbols().tableMutex);
  auto const [entry, isNew] = symbols().table.try_emplace(symbol.address);
  if (isNew) entry->second.initial.assign(static_cast<char const*>(symbol.address), symbol.size);
}

// Checks a copy between a symbol and other memory, and calls copy(address within the symbol). `hostKind` is
// its kind if the other memory is the host's.
template <class Copy>
cudaError_t copySymbol(Symbol symbol, void const* other, std::size_t bytes, std::size_t offset,
                       cudaMemcpyKind kind, cudaMemcpyKind hostKind, cudaStream_t stream, Copy copy) {
  if (cudaError_t const error = admit(Call::Copy, stream)) return error;
  bool const withinDevice = kind == cudaMemcpyDeviceToDevice;
  if (kind != hostKind && kind != cudaMemcpyDefault && !withinDevice) {
    return fail(cudaErrorInvalidMemcpyDirection);
  }
  if (offset > symbol.size || bytes > symbol.size - offset) return fail(cudaErrorInvalidValue);
  if (bytes == 0) return cudaSuccess;
  if (!other || (withinDevice && !isDeviceMemory(other, bytes))) return fail(cudaErrorInvalidValue);

  auto const turn = makeSymbolsResident();
  makeKnown(symbol);
  MemoryAccess const access;
  copy(static_cast<char*>(symbol.address) + offset);
  return cudaSuccess;
}

}  // namespace

std::shared_lock<std::shared_mutex> makeSymbolsResident() {
  for (;;) {
    std::shared_lock lock(symbols().turn);
    if (symbols().resident == currentDevice()) return lock;
    lock.unlock();
    switchTo(currentDevice());
  }
}

cudaError_t copyToSymbol(Symbol symbol, void const* from, std::size_t bytes, std::size_t offset,
                         cudaMemcpyKind kind, cudaStream_t stream) {
  return copySymbol(symbol, from, bytes, offset, kind, cudaMemcpyHostToDevice, stream,
                    [&](void* to) { std::memcpy(to, from, bytes); });
}

cudaError_t copyFromSymbol(void* to, Symbol symbol, std::size_t bytes, std::size_t offset,
                           cudaMemcpyKind kind, cudaStream_t stream) {
  return copySymbol(symbol, to, bytes, offset, kind, cudaMemcpyDeviceToHost, stream,
                    [&](void const* from) { std::memcpy(to, from, bytes); });
}

}  // namespace device::cpu
