// The queue of work for the process's main thread. Any thread may add to it; the application's main thread
// has to serve it.

#pragma once

#include <functional>

#include "platform/foundation/export.hpp"

// Has the main thread call `function(argument)` exactly once: at once if this is the main thread, otherwise
// when it next serves the queue. The function must not throw.
VX_EXPORT void vrt_run_on_main_thread(void (*function)(void*), void* argument);

namespace vrt {

VX_EXPORT bool isMainThread();

// The next two throw std::logic_error on any thread but the main one.

// Runs what is queued, in order. For an application with an event loop of its own.
VX_EXPORT void servePending();

// Runs `work` on a new thread and serves the queue until it has ended. What it throws is thrown here.
VX_EXPORT void serveDuring(std::function<void()> const& work);

}  // namespace vrt
