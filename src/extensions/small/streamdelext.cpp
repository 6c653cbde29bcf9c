// streamdelext(object): destroys the random-number stream whose key the object keeps in "StreamID", and sets
// that key to 0. An object without a live stream is left as it is.

#include <cstdint>
#include <cstring>

#include "extensions/small/argument_counts.hpp"
#include "platform/arrays/objects.hpp"
#include "platform/randstreams/exceptions.hpp"
#include "platform/randstreams/randstream.hpp"
#include "platform/runtime/xfn.hpp"

namespace {

using Key = std::uint64_t;

constexpr char kKeyProperty[] = "StreamID";
constexpr Key kNoStream = 0;

// The key is the first eight bytes of the value, whatever its class.
Key readKey(qxArray const* value) {
  Key key = kNoStream;
  if (value && qxGetStoredCount(value) * qxGetElementSize(value) >= sizeof key) {
    std::memcpy(&key, qxGetData(value), sizeof key);
  }
  return key;
}

// Answers whether the key had a stream.
bool destroyStream(Key key) {
  auto const handle = knownRandstreams.find(key);
  if (!knownRandstreams.deref(handle)) return false;
  auto const stream = knownRandstreams.release(handle);
  if (!stream) throw vxutil::contextmgr::NullResourceException();  // another thread has just taken it
  return true;
}

}  // namespace

void xfnFunction(int numOutputs, qxArray*[], int numInputs, qxArray const* inputs[]) {
  arguments::checkOutputCount(numOutputs, 0);
  arguments::checkInputCount(numInputs, 1, 1);
  qxArray const* const object = inputs[0];

  auto const value = matrix::adopt(qxGetProperty(object, 0, kKeyProperty));
  Key const key = readKey(value.get());
  if (key == kNoStream || !destroyStream(key)) return;

  std::memcpy(qxGetData(value.get()), &kNoStream, sizeof kNoStream);
  qxSetProperty(object, 0, kKeyProperty, value.get());
}
