#include "platform/objects/context.hpp"

#include <utility>

#include "platform/objects/errors.hpp"

namespace vcos {
namespace {

thread_local Context current;

Vdispatcher mainDispatcher;

// `callerHasMember` tells whether the caller's class has a member of the same name.
template <class HasMember>
bool allows(MemberAccess access, COSClass* owner, COSClass* caller, HasMember callerHasMember) {
  switch (access) {
    case MemberAccess::kPublic: return true;
    case MemberAccess::kPrivate: return caller == owner;
    case MemberAccess::kProtected:
      return caller && (caller->derivesFrom(owner->getNameID().str()) ||
                        (owner->derivesFrom(caller->getNameID().str()) && callerHasMember()));
    default: return false;
  }
}

[[noreturn]] void deny(char const* verb, COSClass* owner, char const* member) {
  raise("accessDenied", owner->getNameID().str() + "." + member + " cannot be " + verb + " from here.");
}

}  // namespace

ContextScope::ContextScope(Context context) : outer_(std::exchange(current, context)) {}

ContextScope::~ContextScope() { current = outer_; }

bool isMemberRunning() { return current.running != nullptr; }

void checkAccess(COSClass::Method const& method) {
  COSClass* const caller = current.running;
  char const* const name = method.info->getName();
  auto const hasIt = [&] { return !caller->findMethods(name, method.kind).empty(); };
  if (!allows(method.info->getMemberAccess(), method.owner, caller, hasIt))
    deny("called", method.owner, name);
}

void checkAccess(COSClass::Property const& property, MemberAccess access, char const* verb) {
  COSClass* const caller = current.tracked ? current.running : nullptr;
  char const* const name = property.info->getName();
  auto const hasIt = [&] { return caller->findProperty(name).has_value(); };
  if (!allows(access, property.owner, caller, hasIt)) deny(verb, property.owner, name);
}

}  // namespace vcos

Vdispatcher* const Vdispatcher::pDMain = &vcos::mainDispatcher;

ClassContextTracker::ClassContextTracker(int, bool, Vdispatcher*)
    : wasTracked_(std::exchange(vcos::current.tracked, true)) {}

ClassContextTracker::~ClassContextTracker() { vcos::current.tracked = wasTracked_; }
