/*
 * Keeps each thread's autorelease pools as a linked stack: a new pool becomes the innermost and
 * remembers the one outside it, and its destructor puts that one back.
 */
#include "platform/media/video/qtkit/objects.hpp"

#include <utility>

namespace qtkit {
namespace {

thread_local NSAutoreleasePool* innermostPool = nullptr;

}  // namespace

NSException::NSException(std::string name, std::string reason)
    : name_(std::move(name)), reason_(std::move(reason)) {}
NSException::~NSException() = default;

NSAutoreleasePool::NSAutoreleasePool() : outer_(std::exchange(innermostPool, this)) {}

NSAutoreleasePool::~NSAutoreleasePool() {
  drain();
  // Right only if pools die in reverse order of their creation, as scoped ones do.
  innermostPool = outer_;
}

void NSAutoreleasePool::addObject(std::shared_ptr<void> object) {
  if (!innermostPool) throw NSException("NoPoolException", "This thread has no autorelease pool");
  innermostPool->objects_.push_back(std::move(object));
}

}  // namespace qtkit
