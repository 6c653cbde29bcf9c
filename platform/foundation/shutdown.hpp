// How libraries take part when the host shuts down. For the main thread only.

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/export.hpp"

class VX_EXPORT ShutdownObject {
 public:
  explicit ShutdownObject(std::string name) : name_(std::move(name)) {}
  virtual ~ShutdownObject();

  std::string const& name() const { return name_; }

  virtual bool isOkToExit() = 0;
  virtual void preTerminate() = 0;
  virtual void terminate() = 0;

 private:
  std::string name_;
};

// A library must unregister its objects before it is unloaded.
class VX_EXPORT ShutdownRegistry {
 public:
  // Replaces an object of the same name.
  static void RegisterObject(std::unique_ptr<ShutdownObject> object);
  // Destroys the object of that name, if there is one.
  static void UnregisterObject(std::string const& name);
  static bool IsRegistered(std::string const& name);

  // Answers false if an object is not ready to exit. Otherwise calls preTerminate on all objects and then
  // terminate on all, the newest first.
  static bool Shutdown();
};
