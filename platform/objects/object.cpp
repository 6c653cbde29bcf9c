#include "platform/objects/object.hpp"

#include <algorithm>

#include "platform/arrays/call_frame.hpp"
#include "platform/objects/context.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/invocation.hpp"

namespace vcos {
namespace {

// A property's value from getValue until releaseValue.
struct Reading {
  ~Reading() { property.releaseValue(object, value); }

  COSPropInfo const& property;
  COSInterface* object;
  COSValue value = property.getValue(object);
};

}  // namespace

std::shared_ptr<COSInterface> COSInterface::create(
    COSClass* objectClass, std::function<void*(COSInterface*, COSClass*)> const& makeNative) {
  std::shared_ptr<COSInterface> object(new COSInterface(objectClass));
  std::vector<COSClass*> const& lineage = objectClass->getLineage();
  object->parts_.reserve(lineage.size());
  for (auto owner = lineage.rbegin(); owner != lineage.rend(); ++owner) {
    object->parts_.push_back({*owner, makeNative(object.get(), *owner)});
  }
  return object;
}

COSInterface::~COSInterface() { deallocate(); }

void COSInterface::deallocate() {
  if (std::exchange(destroyed_, true)) return;
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
    part->owner->getClassInfo()->deallocateInstance(this, std::exchange(part->native, nullptr));
  }
}

void COSInterface::destroy(int) {
  COSInterfacePtr const keepAlive(this);  // the native data may hold the last other handle
  auto const agrees = [&](Part const& part) {
    return part.owner->getClassInfo()->isOkToDestroy(&kInterpreter, this);
  };
  if (std::ranges::all_of(parts_, agrees)) deallocate();
}

void* COSInterface::getNativeData(COSNameID className) const {
  for (Part const& part : parts_) {
    if (part.owner->getNameID() == className) return part.native;
  }
  return nullptr;
}

void COSInterface::setNativeData(COSNameID className, void* native) {
  checkNotDestroyed(*this);
  auto const part =
      std::ranges::find(parts_, className, [](Part const& each) { return each.owner->getNameID(); });
  if (part == parts_.end())
    raise("wrongType", "An object of " + this->className() + " is no " + className.str() + ".");
  part->native = native;
}

factory::full::Wrappable* COSInterface::getBoundInstance(COSNameID className) const {
  if (!isA(className.str()) && COSClass::getClass(className)) return nullptr;
  return static_cast<factory::full::Wrappable*>(getNativeData(class_->getNameID()));
}

std::string COSInterface::className() const { return class_->getNameID().str(); }

bool COSInterface::isA(std::string_view name) const { return class_->derivesFrom(name); }

matrix::unique_array COSInterface::getProperty(std::string_view name) {
  auto const property = class_->findProperty(name);
  if (!property) return nullptr;
  checkNotDestroyed(*this);
  checkAccess(*property, property->info->getMemberGetAccess(), "read");

  matrix::CallFrame const frame;
  ContextScope const scope({property->owner});
  Reading const reading{*property->info, this};
  return property->info->getDataType()->toArray(reading.value);
}

void COSInterface::setProperty(std::string_view name, qxArray const* value) {
  auto const property = class_->findProperty(name);
  if (!property) {
    throw fl::except::HostError(
        "Vexor:index:noSuchProperty",
        "The class " + className() + " has no property \"" + std::string(name) + "\".");
  }
  checkNotDestroyed(*this);
  checkAccess(*property, property->info->getMemberSetAccess(), "set");

  matrix::CallFrame const frame;
  ContextScope const scope({property->owner});
  property->info->setValue(this, property->info->getDataType()->fromArray(value));
}

bool COSInterface::isValue() const { return !class_->getClassInfo()->isHandleClass(); }

matrix::ObjectHandle COSInterface::copy() {
  checkNotDestroyed(*this);
  return create(class_, [this](COSInterface*, COSClass* owner) {
    void const* const native = getNativeData(owner->getNameID());
    return native ? owner->getClassInfo()->copyInstance(native) : nullptr;
  });
}

}  // namespace vcos
