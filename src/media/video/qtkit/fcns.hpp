// What the movie reader needs beside itself: opening and releasing a movie on the right threads, and running
// the companion program. Failures are the reader framework's exceptions.

#pragma once

#include "media/video/qtkit/invoker.hpp"
#include "platform/media/video/qtkit/movie.hpp"

namespace qtkitplugin::fcns {

// Shared, so that abandoned work on the main thread can keep the movie alive.
using Movie = std::shared_ptr<qtkit::QTMovie>;

// Opens the movie on the main thread, and moves it to this one if it can. The invoker is marked thread-safe
// if it did.
Movie MakeQTMovie(std::u16string const& filename, QTInvoker& invoker);
// Hands the movie back to the main thread, and releases it there.
void DestroyQTMovie(Movie movie, QTInvoker& invoker);

// What the program prints, up to a null byte. It must end with status 0.
std::string runTask(std::string const& program, std::vector<std::string> const& arguments);

qtkit::PropertyList propertyListFromString(qtkit::NSString const& text);

// Both use non-lossy ASCII.
std::string CStringFromNSString(qtkit::NSString const& text);
qtkit::NSString NSStringFromCString(std::string const& text);

}  // namespace qtkitplugin::fcns
