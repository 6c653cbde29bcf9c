// The library has no entry that initialises it: it starts when its file is loaded.
//
// At exit the initializer goes first, then the output with its logs and receivers, and the maps of open
// stages last, so that a receiver may still close a stage when it is destroyed.

#include <cstddef>
#include <memory>
#include <new>

#include "diagrouting/output.hpp"
#include "diagrouting/stage_handler.hpp"  // so that its maps are made before anything here
#include "platform/foundation/installation.hpp"
#include "platform/foundation/shared_library.hpp"
#include "platform/foundation/shutdown.hpp"

namespace diagrouting::init {
namespace {

using intf::TesselMessagingUtil;

constexpr char kShutdownObjectName[] = "diagrouting_shutdown_object";

class TSMessagingShutdownObject : public ShutdownObject {
 public:
  using ShutdownObject::ShutdownObject;

  bool isOkToExit() override { return true; }
  void preTerminate() override { shutdown(); }
  void terminate() override {}
  void shutdown() { TesselMessagingUtil::shutdown(); }
};

std::string getModulePath() { return fl::platformDirectory() + "/libdiagrouting" + fl::kSharedLibrarySuffix; }

struct TSMessagingInitializer {
  TSMessagingInitializer() {
    TesselMessagingUtil::initHelperClasses();
    intf::TesselOutput::instance();
    ShutdownRegistry::RegisterObject(std::make_unique<TSMessagingShutdownObject>(kShutdownObjectName));

    // The manager now holds our code for good. A second load, which is never closed, keeps that code mapped.
    int handle = 0;
    utLoadLibrary(getModulePath().c_str(), &handle);
  }

  ~TSMessagingInitializer() { ShutdownRegistry::UnregisterObject(kShutdownObjectName); }
};

// Owns an object that lies in static storage.
template <class T>
using static_manager = std::unique_ptr<T, decltype([](T* object) { std::destroy_at(object); })>;

alignas(TSMessagingInitializer) std::byte _diagrouting_init__buf[sizeof(TSMessagingInitializer)];

// Runs the initializer once. A call from inside it does nothing; if it throws, it is not tried again.
bool init__diagrouting_init_(int) {
  static bool running = false;
  if (running) return true;
  running = true;
  static static_manager<TSMessagingInitializer> const initializer(new (_diagrouting_init__buf)
                                                                      TSMessagingInitializer);
  running = false;
  return true;
}

[[maybe_unused]] bool const _diagrouting_init__def_inited = init__diagrouting_init_(0);

}  // namespace
}  // namespace diagrouting::init
