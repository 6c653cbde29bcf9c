// Who may use a member. A refusal is the error "Vexor:class:accessDenied".
//
// While a member of a class runs, the methods that it calls see that class as their caller; a plain function
// of the interpreter that it calls has no class again. The properties that native code reads and writes see
// the class only while it holds a ClassContextTracker. The body of a declared method needs none.

#pragma once

#include <vector>

#include "platform/objects/names.hpp"

namespace vcos {

enum class MemberAccess : int {
  kPublic = 0,
  kProtected = 1,  // the defining class, its subclasses, and a superclass whose member it overrides
  kPrivate = 2,    // the defining class
  kNone = 5,
};

// The lists name further classes and packages with access. The system does not read them.
struct ExtendedAccess {
  MemberAccess access;
  std::vector<COSNameID> classes = {};
  std::vector<COSNameID> packages = {};
};

}  // namespace vcos

// The interpreter's dispatcher. There is one, and it has no state to show.
class VX_EXPORT Vdispatcher {
 public:
  static Vdispatcher* const pDMain;
};

// While it lives, properties are read and written with the rights of the running member's class. Outside any
// member it grants nothing. Make it with (0, false, Vdispatcher::pDMain).
class VX_EXPORT ClassContextTracker {
 public:
  ClassContextTracker(int, bool, Vdispatcher*);
  ~ClassContextTracker();
  ClassContextTracker(ClassContextTracker const&) = delete;
  ClassContextTracker& operator=(ClassContextTracker const&) = delete;

 private:
  bool wasTracked_;
};
