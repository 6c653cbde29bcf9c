/*
 * Ties a file, its frame table and a decoder together into a movie with a position and an owning
 * thread. Opening reads all packets into the table; after that, times and steps come from the
 * table alone, and the decoder is made when the first image is asked for. One mutex guards
 * decoding and another the owner, the idling flag and the position, and no method holds both. Most
 * calls first ask the interceptor, before they take a lock, so that it can hold up one thread
 * without blocking the rest.
 */
#include "platform/media/video/qtkit/movie.hpp"

#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/foundation/filesystem.hpp"
#include "platform/media/video/qtkit/decoder.hpp"
#include "platform/media/video/qtkit/interceptor.hpp"
#include "platform/media/video/qtkit/movie_types.hpp"
#include "platform/media/video/qtkit/objects.hpp"
#include "platform/media/video/qtkit/picture.hpp"
#include "platform/runtime/vrt/main_thread.hpp"

namespace qtkit {
namespace {

// Counts the entries of this thread for all movies together, not for each one.
thread_local int threadEntries = 0;

QTMovieAttributes attributesOf(Demuxer const& demuxer) {
  QTMovieAttributes attributes;
  attributes.QTMovieHasAudioAttribute = demuxer.audio() != nullptr;
  if (AVStream const* const video = demuxer.video()) {
    NSSize const size{static_cast<double>(video->codecpar->width),
                      static_cast<double>(video->codecpar->height)};
    // The product is taken in doubles, since 65536 by 65536 would already overflow an int.
    if (size.width < 0 || size.height < 0 || size.width * size.height > multimedia::io::kMaxPixels) {
      throw std::runtime_error("The movie has no usable size.");
    }
    attributes.QTMovieHasVideoAttribute = true;
    attributes.QTMovieNaturalSizeAttribute = size;
  }
  return attributes;
}

}  // namespace

// The order of the members matters. Each is built from those above it, and the decoder, which
// refers to the file, the demuxer and the table, is destroyed before them. The const members can
// be read without a lock.
struct QTMovie::State {
  explicit State(std::string const& path)
      : file(path),
        demuxer(std::make_unique<Demuxer>(file)),
        attributes(attributesOf(*demuxer)),
        table(*demuxer) {}

  multimedia::io::InputFile const file;
  std::unique_ptr<Demuxer> demuxer;  // the decoder's, once there is one
  QTMovieAttributes const attributes;
  FrameTable const table;
  std::shared_ptr<ColourConverter> const converter = std::make_shared<ColourConverter>();

  std::mutex decoding;
  std::optional<Decoder> decoder;

  std::mutex mutex;  // guards the rest
  std::thread::id owner = std::this_thread::get_id();
  bool idling = true;
  QTTime position{0, table.duration().timeScale};
};

QTMovie::QTMovie(std::string const& path) : state_(std::make_unique<State>(path)) {}
// The answer is ignored, as a release cannot be refused. The destructor stands here because State
// is complete only in this file.
QTMovie::~QTMovie() { mayProceed(Operation::release); }

// Turns any std::runtime_error on the way, such as the demuxer's for an unreadable file, into null
// and a message. Other exceptions, such as std::bad_alloc, reach the caller.
std::shared_ptr<QTMovie> QTMovie::initWithAttributes(QTMovieOpenAttributes const& attributes,
                                                     std::string& error) try {
  if (attributes.QTMovieOpenAsyncOKAttribute || attributes.QTMovieLoopsAttribute ||
      attributes.QTMovieLoopsBackAndForthAttribute || !mayProceed(Operation::open)) {
    throw std::runtime_error("The movie cannot be opened in this way.");
  }
  return std::shared_ptr<QTMovie>(
      new QTMovie(fl::filesystem::make_path(attributes.QTMovieFileNameAttribute.characters())));
} catch (std::runtime_error const& failure) {
  error = failure.what();
  return nullptr;
}

std::vector<std::string> QTMovie::movieTypesWithOptions(unsigned) { return openableTypes(); }

void QTMovie::enterQTKitOnThread() {
  mayProceed(Operation::enterThread);
  ++threadEntries;
}

void QTMovie::exitQTKitOnThread() {
  mayProceed(Operation::exitThread);
  if (threadEntries > 0) --threadEntries;
}

bool QTMovie::attachToCurrentThread() {
  if (!mayProceed(Operation::attach) || (threadEntries == 0 && !vrt::isMainThread())) return false;
  std::lock_guard const lock(state_->mutex);
  // A default thread id means that nobody owns the movie. To hand one over, its owner ends the
  // idling and detaches; the other thread then enters, unless it is the main one, and attaches.
  if (state_->owner != std::thread::id()) return false;
  state_->owner = std::this_thread::get_id();
  return true;
}

bool QTMovie::detachFromCurrentThread() {
  if (!mayProceed(Operation::detach)) return false;
  std::lock_guard const lock(state_->mutex);
  if (state_->idling || state_->owner != std::this_thread::get_id()) return false;
  state_->owner = {};
  return true;
}

void QTMovie::setIdling(bool idling) {
  std::lock_guard const lock(state_->mutex);
  state_->idling = idling;
}

QTMovieAttributes const& QTMovie::movieAttributes() const { return state_->attributes; }
QTTime QTMovie::duration() const { return state_->table.duration(); }

std::vector<QTTrack> QTMovie::tracksOfMediaType(QTMediaType) const {
  if (!state_->attributes.QTMovieHasVideoAttribute) return {};
  FrameTable const& table = state_->table;
  QTTrack track;
  // Counts the frames in the table, so those that an edit list cuts away are missing here too.
  if (table.size() > 0) track.media = {std::ssize(table), table.videoDuration()};
  return {track};
}

QTTime QTMovie::currentTime() const {
  mayProceed(Operation::readPosition);
  std::lock_guard const lock(state_->mutex);
  return state_->position;
}

void QTMovie::setCurrentTime(QTTime time) {
  mayProceed(Operation::move);
  if (time.timeScale <= 0) throw NSException("NSInvalidArgumentException", "A time needs a positive scale");
  QTTime const end = duration();
  // Converts to the movie's scale, so 3/2 becomes 900 at scale 600. The product may need more than
  // 64 bits, and clamping it before it is narrowed keeps huge times from wrapping round.
  __int128_t const ticks = __int128_t{time.timeValue} * end.timeScale / time.timeScale;
  std::lock_guard const lock(state_->mutex);
  state_->position.timeValue = std::clamp<__int128_t>(ticks, 0, end.timeValue);
}

void QTMovie::gotoBeginning() { setCurrentTime({}); }

void QTMovie::stepForward() {
  mayProceed(Operation::move);
  std::lock_guard const lock(state_->mutex);
  FrameTable const& table = state_->table;
  std::optional<std::size_t> const shown = table.frameAt(state_->position);
  // With frames at 0, 40 and 80 and a duration of 120, position 50 goes to 80, and 80 goes to 120,
  // where further steps stay. An empty table leads straight to the duration.
  state_->position = shown && *shown + 1 < table.size() ? table.time(*shown + 1) : table.duration();
}

NSImage* QTMovie::frameImageAtTime(QTTime time, QTMovieFrameImageAttributes const& attributes) {
  std::optional<std::size_t> const index = state_->table.frameAt(time);
  if (!mayProceed(Operation::frameImage) || !index) return nullptr;
  if (std::ranges::count(attributes.QTMovieFrameImageRepresentationsType, "NSBitmapImageRep") == 0) {
    return nullptr;
  }

  // Held until the picture is built, because the frame lasts only until the decoder's next call,
  // which another thread might make.
  std::lock_guard const lock(state_->decoding);
  AVFrame const* frame = nullptr;
  try {
    // If this throws, the decoder stays empty and the next request tries again.
    if (!state_->decoder) state_->decoder.emplace(state_->file, state_->demuxer, state_->table);
    frame = state_->decoder->frame(*index);
  } catch (std::runtime_error const& failure) {
    throw NSException("MovieReadException", failure.what());
  }
  if (!frame) return nullptr;

  auto const image = std::make_shared<NSImage>();
  image->addRepresentation(std::make_unique<Picture>(
      *frame, attributes.QTMovieFrameImageSize, state_->converter, attributes.QTMovieFrameImageHighQuality));
  return NSAutoreleasePool::autorelease(image);
}

}  // namespace qtkit
