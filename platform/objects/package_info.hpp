// The description of a package. The system acts on getName and initializePackage; the other answers are only
// there to be asked.

#pragma once

#include "platform/objects/description.hpp"

namespace vcos {

class COSMethodSelector;

class VX_EXPORT COSPackageInfo : public ZeroFilled {
 public:
  virtual ~COSPackageInfo();

  // Without the names of the packages above it.
  virtual char const* getName() const = 0;
  virtual char const* getDescription() const { return nullptr; }
  virtual char const* getDetailedDescription() const { return nullptr; }
  virtual bool attemptToLoadSubPackage(char const*) { return false; }
  virtual bool attemptToLoadClass(char const*) { return false; }
  virtual bool attemptToLoadFunction(char const*) { return false; }
  virtual bool attemptToLoadType(char const*) { return false; }
  virtual COSMethodSelector* getMethodSelector() const { return nullptr; }
  // Adds the package's contents. It runs once, when something is first looked for in the package; if it
  // throws, again at the next need.
  virtual void initializePackage(COSPackage* package) = 0;
  virtual bool isDestructible() const { return true; }
  virtual bool isLocked() const { return true; }
};

}  // namespace vcos
