// Whose code is running on this thread, and what access.hpp lets it do. Only libvcos includes this.

#pragma once

#include "platform/objects/class.hpp"

namespace vcos {

struct Context {
  COSClass* running = nullptr;
  bool tracked = false;  // whether its rights extend to properties
};

class ContextScope {
 public:
  explicit ContextScope(Context context);
  ~ContextScope();
  ContextScope(ContextScope const&) = delete;
  ContextScope& operator=(ContextScope const&) = delete;

 private:
  Context outer_;
};

bool isMemberRunning();

void checkAccess(COSClass::Method const& method);
void checkAccess(COSClass::Property const& property, MemberAccess access, char const* verb);

}  // namespace vcos
