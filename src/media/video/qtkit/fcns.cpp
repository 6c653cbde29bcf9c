/*
 * Opens and releases movies across two threads, and runs the companion program whose output
 * describes a file. A movie is opened on the main thread, detached there and attached to the
 * calling thread if possible; release takes the same way back. The invoker's thread-safe flag
 * records which thread holds the movie, so it must change only along with the movie.
 */
#include "media/video/qtkit/fcns.hpp"

#include <utility>

#include "platform/foundation/process.hpp"
#include "platform/media/video/reader/exceptions.hpp"

namespace qtkitplugin::fcns {

using namespace multimedia::reader::plugin;
using namespace qtkit;

namespace {

struct MakeMovieFunctor final : QTInvoker::Functor {
  explicit MakeMovieFunctor(std::u16string const& filename) : filename(filename) {}

  void operator()() override {
    std::optional<NSString> const name = NSString::stringWithCharacters(filename);
    if (!name) throw InitializationFailedException();
    // The call may outlast the caller, so it uses only name and error, which are on the main
    // thread's stack, and not the filename reference.
    Movie opened = QTInvoker::withoutCaller([&name] {
      std::string error;
      return QTMovie::initWithAttributes({.QTMovieFileNameAttribute = *name,
                                          .QTMovieOpenAsyncOKAttribute = false,
                                          .QTMovieLoopsAttribute = false,
                                          .QTMovieLoopsBackAndForthAttribute = false},
                                         error);
    });
    if (!opened) throw InitializationFailedException();
    opened->setIdling(false);
    // False means that the movie cannot change threads. It then stays on the main thread, and so
    // does all later work on it.
    detached = opened->detachFromCurrentThread();
    movie = std::move(opened);
  }

  std::u16string const& filename;
  Movie movie;
  bool detached = false;
};

struct DestroyMovieFunctor final : QTInvoker::Functor {
  DestroyMovieFunctor(Movie movie, bool detached) : movie(std::move(movie)), detached(detached) {}

  void operator()() override {
    // Held in a local variable, because the functor may be gone with its caller before the release
    // ends.
    Movie last = std::move(movie);
    if (detached && !last->attachToCurrentThread()) throw InitializationFailedException();
    // withoutCaller() stores a result, so the call must return a value; the emptied pointer serves
    // as one.
    QTInvoker::withoutCaller([&last] { return last = nullptr; });
  }

  Movie movie;
  bool detached;
};

void releaseOnMainThread(Movie movie, bool detached, QTInvoker& invoker) {
  DestroyMovieFunctor destroy(std::move(movie), detached);
  invoker.invoke(destroy, false);
}

}  // namespace

Movie MakeQTMovie(std::u16string const& filename, QTInvoker& invoker) {
  MakeMovieFunctor make(filename);
  invoker.invoke(make, false);
  if (make.detached) {
    QTMovie::enterQTKitOnThread();
    if (!make.movie->attachToCurrentThread()) {
      QTMovie::exitQTKitOnThread();
      try {
        // The movie is still detached from both threads here, hence true.
        releaseOnMainThread(std::move(make.movie), true, invoker);
      } catch (Exception const&) {
        // The first failure is the one to report.
      }
      throw InitializationFailedException();
    }
    make.movie->setIdling(false);
  }
  // Set only after the attachment has succeeded. From now on invoke(functor) runs directly on this
  // thread.
  invoker.setIsThreadSafe(make.detached);
  return std::move(make.movie);
}

void DestroyQTMovie(Movie movie, QTInvoker& invoker) {
  // Read before the movie moves: the flag also tells the main thread whether it must attach the
  // movie before releasing it.
  bool const isOnThisThread = invoker.getIsThreadSafe();
  if (isOnThisThread) {
    if (!movie->detachFromCurrentThread()) throw UnexpectedException("Error destroying Quicktime Movie");
    QTMovie::exitQTKitOnThread();
  }
  releaseOnMainThread(std::move(movie), isOnThisThread, invoker);
}

std::string runTask(std::string const& program, std::vector<std::string> const& arguments) {
  using namespace fl::process;
  iopipe pipe(iopipe::binary);
  process task(command{program, arguments}, context{.std_out = pipe_to(pipe)});
  // Drained before the status is asked for, since a program that has filled the pipe cannot end
  // until it is read.
  std::string const output = pipe.read_to_end();
  if (task.exit_status() != 0) throw UnexpectedException("Error retrieving information from quicktime task");
  // Without a null byte, find() gives npos and the whole output is kept.
  return output.substr(0, output.find('\0'));
}

PropertyList propertyListFromString(NSString const& text) {
  std::optional<PropertyList> const list = text.propertyList();
  if (!list) throw UnexpectedException("Invalid Property List found");
  return *list;
}

std::string CStringFromNSString(NSString const& text) {
  return text.cStringUsingEncoding(NSNonLossyASCIIStringEncoding);
}

NSString NSStringFromCString(std::string const& text) {
  return NSString::stringWithCString(text, NSNonLossyASCIIStringEncoding).value_or(NSString());
}

}  // namespace qtkitplugin::fcns
