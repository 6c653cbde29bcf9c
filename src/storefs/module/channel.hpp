// The handle class through which the interpreter reads one text file. Each object owns a ReadableStream.

#pragma once

#include "platform/objects/vcos.hpp"

namespace storefs {

class NativeIRIChannel final : public vcos::COSClassInfo {
 public:
  char const* getName() const override { return "NativeIRIChannel"; }
  void initializeClass(vcos::COSClass* theClass, vcos::COSClient const* client) override;
  void* allocateInstance(vcos::COSInterface* object) override;
  void deallocateInstance(vcos::COSInterface* object, void* native) override;
  bool isHandleClass() const override { return true; }
};

}  // namespace storefs
