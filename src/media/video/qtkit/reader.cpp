/*
 * Reads movies through QuickTime and delivers their frames as pixels. The constructor first has
 * the companion program list the frame times and codec names, then opens the movie, and runs
 * initProperties() and validateMovie() on the thread that holds it. A range read goes through
 * GetFrameDataFcn to getFrames(), which looks up each frame's time in frameTimes_ and has
 * copyFrameAtTime() draw and convert the image. Reading frame by frame follows the movie's own
 * position instead.
 */
#include "media/video/qtkit/reader.hpp"

#include <boost/filesystem/path.hpp>
#include <locale>

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/shared_library.hpp"
#include "platform/media/video/qtkit/objects.hpp"
#include "platform/media/video/reader/exceptions.hpp"

namespace qtkitplugin {

using namespace framework;
using namespace qtkit;

// Takes initProperties() to the movie's thread. The reference to the reader holds because invoke()
// keeps the constructor waiting.
class InitializePropertiesFcn final : public QTInvoker::Functor {
 public:
  explicit InitializePropertiesFcn(QTKitFileReader& reader) : reader_(reader) {}
  void operator()() override { reader_.initProperties(); }

 private:
  QTKitFileReader& reader_;
};

class ValidateMovieFcn final : public QTInvoker::Functor {
 public:
  explicit ValidateMovieFcn(QTKitFileReader& reader) : reader_(reader) {}
  void operator()() override { reader_.validateMovie(); }

 private:
  QTKitFileReader& reader_;
};

// Carries a range read and its result. The count is to be fetched only after invoke() has
// returned.
class GetFrameDataFcn final : public QTInvoker::Functor {
 public:
  GetFrameDataFcn(QTKitFileReader& reader, std::int64_t first, std::int64_t last, std::uint8_t* out)
      : reader_(reader), first_(first), last_(last), out_(out) {}
  void operator()() override { framesRead_ = reader_.getFrames(first_, last_, out_); }
  std::int64_t getFramesRead() const { return framesRead_; }

 private:
  QTKitFileReader& reader_;
  std::int64_t first_;
  std::int64_t last_;
  std::uint8_t* out_;
  std::int64_t framesRead_ = 0;
};

namespace {

// A movie framework may well open these, as a movie of pages.
bool isDocument(boost::filesystem::path const& path) {
  // The extension keeps its dot, and case does not matter: "a.PDF" gives ".pdf".
  std::wstring extension = fl::i18n::to_wstring(fl::i18n::to_ustring(path.extension().string()));
  for (wchar_t& letter : extension) letter = std::tolower(letter, std::locale());
  return extension == L".pdf" || extension == L".txt";
}

std::string companionProgram() {
  // The address of a function in this library finds the library's own path, not the host
  // program's. "/a/b/libx.so" leads to "/a/b/moviescout". Without a slash, npos + 1 is 0 and the
  // bare program name remains.
  std::string const library = utModuleNameFromAddress(reinterpret_cast<void const*>(&companionProgram));
  return library.substr(0, library.rfind('/') + 1) + "moviescout";
}

std::vector<QTTime> frameTimesIn(PropertyList const& facts) {
  // A missing list gives no times and no error here, as a file with sound alone is acceptable.
  // validateMovie() refuses the empty list if there is video.
  std::optional<PropertyList> const entries = facts.objectForKey("VideoFrameTimes");
  std::vector<QTTime> times(entries ? entries->count() : 0);
  for (std::size_t index = 0; index < times.size(); ++index) {
    PropertyList const entry = entries->objectAtIndex(index);
    auto const field = [&entry](std::size_t place) { return entry.objectAtIndex(place).longLongValue(); };
    times[index] = {field(0), field(1), field(2)};
  }
  return times;
}

std::string textIn(PropertyList const& facts, char const* key) {
  std::optional<PropertyList> const value = facts.objectForKey(key);
  return value ? fcns::CStringFromNSString(value->stringValue()) : "";
}

// Makes a sequence of calls to the movie framework in a pool of its own, and translates its exception.
template <class Calls>
auto inPool(Calls const& calls) try {
  // Temporary objects of the framework go when this pool does, so the calls should return plain
  // values and not pointers to such objects.
  NSAutoreleasePool pool;
  return calls();
} catch (NSException const& failure) {
  throw UnexpectedException(failure.name() + ": " + failure.reason());
}

std::unique_ptr<NSBitmapImageRep> makeRgbaBitmap(std::size_t width, std::size_t height) {
  // Rows are packed without padding: a width of 640 makes 2560 bytes per row.
  return NSBitmapImageRep::create({.pixelsWide = width,
                                   .pixelsHigh = height,
                                   .bitsPerSample = 8,
                                   .samplesPerPixel = 4,
                                   .hasAlpha = true,
                                   .isPlanar = false,
                                   .colorSpaceName = NSCalibratedRGBColorSpace,
                                   .bitmapFormat = NSAlphaLastBitmapFormat,
                                   .bytesPerRow = 4 * width,
                                   .bitsPerPixel = 32});
}

void drawInto(NSBitmapImageRep& bitmap, NSImageRep const& image) {
  // Restores the previous graphics context on every way out, also when drawing throws. It must be
  // constructed before the current context is replaced.
  struct SavedState {
    SavedState() { NSGraphicsContext::saveGraphicsState(); }
    ~SavedState() { NSGraphicsContext::restoreGraphicsState(); }
  } const saved;
  NSGraphicsContext::setCurrentContext(NSGraphicsContext::graphicsContextWithBitmapImageRep(bitmap));
  image.draw();
}

// Names the pixel layout that a Frame must expect. A bitmap from makeRgbaBitmap() has four
// interleaved samples with alpha last, and so gives RGBA32. The exception for other layouts
// becomes an UnexpectedException in inPool().
vcapframekit::frametypes::FRAMETYPE frameKindOf(NSBitmapImageRep const& bitmap) {
  using namespace vcapframekit::frametypes;
  if (bitmap.samplesPerPixel() == 3) return bitmap.isPlanar() ? PLANAR_RGB_UINT8 : RGB24;
  if (bitmap.samplesPerPixel() == 4 && !bitmap.isPlanar()) {
    return bitmap.bitmapFormat() & NSAlphaFirstBitmapFormat ? ARGB32 : RGBA32;
  }
  throw NSException("UnsupportedFrameTypeException", "Unsupported Frame Type");
}

}  // namespace

QTKitFileReader::QTKitFileReader(std::u16string const& filename, IEventHandler* handler)
    : FileReader(filename, handler) {
  // Checked first, so that neither the companion program nor the movie framework is started for a
  // document.
  if (isDocument(nativePath())) throw NoVideoException();
  try {
    // Must come before the two functors: the frame rate and the validation both use the frame
    // times.
    initQTFileInfoProperties();
    initializeMovie();
    InitializePropertiesFcn initialize(*this);
    invoker_.invoke(initialize);
    ValidateMovieFcn validate(*this);
    invoker_.invoke(validate);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the movie has to be
    // handed back here.
    uninitializeMovie();
    throw;
  }
}

QTKitFileReader::~QTKitFileReader() { uninitializeMovie(); }

void QTKitFileReader::initQTFileInfoProperties() {
  std::vector<std::string> const arguments{"-file", nativePath()};
  try {
    NSAutoreleasePool pool;
    PropertyList const facts =
        fcns::propertyListFromString(fcns::NSStringFromCString(fcns::runTask(companionProgram(), arguments)));
    frameTimes_ = frameTimesIn(facts);
    videoCodec_ = textIn(facts, "VideoCodecName");
    audioCodec_ = textIn(facts, "AudioCodecName");
    std::optional<PropertyList> const channels = facts.objectForKey("AudioChannels");
    numChannels_ = channels ? channels->longLongValue() : 0;
  } catch (...) {
    // Whatever went wrong, be it the program, its output or the property list, the caller sees one
    // kind of failure.
    throw InitializationFailedException();
  }
}

void QTKitFileReader::initializeMovie() { movie_ = fcns::MakeQTMovie(getFilename(), invoker_); }

void QTKitFileReader::uninitializeMovie() noexcept {
  try {
    // Moving from movie_ empties it, so a second call does nothing.
    if (movie_) fcns::DestroyQTMovie(std::move(movie_), invoker_);
  } catch (...) {
    // The movie is gone all the same, if not on the main thread.
  }
}

void QTKitFileReader::initProperties() {
  initGeneralProperties();
  initVideoProperties();
  initAudioProperties();
}

void QTKitFileReader::initGeneralProperties() {
  movieDuration_ = movie_->duration();
  duration_ = movieDuration_.seconds();
}

void QTKitFileReader::initVideoProperties() {
  QTMovieAttributes const& attributes = movie_->movieAttributes();
  // Without video, the size, format and frame rate keep their initial values.
  if (!attributes.QTMovieHasVideoAttribute) return;
  hasVideo_ = true;
  width_ = static_cast<std::uint32_t>(attributes.QTMovieNaturalSizeAttribute.width);
  height_ = static_cast<std::uint32_t>(attributes.QTMovieNaturalSizeAttribute.height);
  setRgb24Format();
  initVideoFrameRate();
}

void QTKitFileReader::initVideoFrameRate() {
  // A fallback from the whole movie: 300 frame times in 10 seconds give 30 frames per second. The
  // first video track's own sample count and duration replace it if they are available, so
  // duration_ must be set before.
  frameRate_ = static_cast<double>(frameTimes_.size()) / duration_;
  std::vector<QTTrack> const tracks = movie_->tracksOfMediaType(QTMediaTypeVideo);
  if (tracks.empty() || !tracks.front().media) return;
  QTMedia const& media = *tracks.front().media;
  frameRate_ =
      static_cast<double>(media.QTMediaSampleCountAttribute) / media.QTMediaDurationAttribute.seconds();
}

void QTKitFileReader::initAudioProperties() {
  hasAudio_ = movie_->movieAttributes().QTMovieHasAudioAttribute;
}

void QTKitFileReader::validateMovie() {
  if (!hasVideo_ && !hasAudio_) throw NoVideoOrAudioException();
  if (!hasVideo_) return;
  if (frameTimes_.empty()) throw InitializationFailedException();
  // Fetches one image as a trial, so that a movie whose pictures cannot be had fails on opening
  // and not at the first read.
  inPool([this] {
    movie_->gotoBeginning();
    if (!imageAtTime(movie_->currentTime())) throw InitializationFailedException();
  });
}

// Returns a pointer that the caller does not own, or null if the movie gives no image. Both
// callers use it within inPool().
NSImageRep const* QTKitFileReader::imageAtTime(QTTime time) const {
  // The shared pointer and the time are captured by value, as the reader may be gone before the
  // framework answers. If it is, withoutCaller() throws, and nothing after this statement touches
  // the reader.
  NSImage const* const image = QTInvoker::withoutCaller([movie = movie_, time] {
    NSSize const naturalSize = movie->movieAttributes().QTMovieNaturalSizeAttribute;
    return movie->frameImageAtTime(time, {.QTMovieFrameImageType = QTMovieFrameImageTypeNSImage,
                                          .QTMovieFrameImageRepresentationsType = {"NSBitmapImageRep"},
                                          .QTMovieFrameImageHighQuality = true,
                                          .QTMovieFrameImageSize = naturalSize});
  });
  return image ? image->representations().front().get() : nullptr;
}

// Returns the number of bytes written, or 0 if there is no image or no bitmap to draw it in.
std::size_t QTKitFileReader::copyFrameAtTime(QTTime time, std::uint8_t* out) {
  return inPool([&]() -> std::size_t {
    NSImageRep const* const image = imageAtTime(time);
    if (!image) return 0;
    std::unique_ptr<NSBitmapImageRep> const bitmap = makeRgbaBitmap(width_, height_);
    if (!bitmap) return 0;
    drawInto(*bitmap, *image);

    // Made from the first bitmap and kept. Later bitmaps are created with the same settings, so
    // their layout matches.
    if (!frame_) frame_.reset(vcapframekit::frameFactory(frameKindOf(*bitmap), width_, height_));
    frame_->fill(bitmap->bitmapData());
    frame_->writeOut({out});
    auto const [rows, columns, planes] = frame_->dimensions();
    // With 480 rows, 640 columns, 3 planes and 8 bits, this is 921600 bytes.
    return rows * columns * planes * frame_->bits() / 8;
  });
}

void QTKitFileReader::processEvents(bool ask) const {
  // A range read on the main thread is not polled, and so runs on without asking the handler.
  if (ask) throwIfCancelled();
}

std::int64_t QTKitFileReader::getFrames(std::int64_t first, std::int64_t last, std::uint8_t* out) {
  std::int64_t index = first;
  for (; index <= last; ++index) {
    // The index is not checked here; getNativeFrameData() has made sure that the range lies within
    // frameTimes_.
    std::size_t const written = copyFrameAtTime(frameTimes_[index], out);
    // A frame that yields nothing ends the range early. The caller learns of it from the lower
    // count, not from an exception.
    if (written == 0) break;
    processEvents(invoker_.getIsThreadSafe());  // the handler is not for the main thread
    out += written;
  }
  return index - first;
}

std::int64_t QTKitFileReader::getNativeFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) {
  auto const exists = [this](std::int64_t index) { return index >= 0 && index < std::ssize(frameTimes_); };
  // Checking both ends covers all frames between them. An empty range passes and reads nothing.
  if (first <= last && !(exists(first) && exists(last))) throw ReadFailedException();

  GetFrameDataFcn read(*this, first, last, out);
  invoker_.invoke(read);
  std::int64_t const next = first + read.getFramesRead();
  // The time moves to the first frame not read. After frames 3 to 5 that is frame 6, or the
  // movie's end if there is no frame 6; if only two of them were read, it is frame 5.
  currentTime_ = exists(next) ? frameTimes_[next].seconds() : duration_;
  return read.getFramesRead();
}

// True means that the end is reached: either no frame was left and out is untouched, or the frame
// just written was the last one.
bool QTKitFileReader::getNextNativeFrameData(std::uint8_t* out) {
  return inPool([&] {
    QTTime const now = movie_->currentTime();
    if (isAtOrAfterEnd(now)) return true;
    // The image must be taken before the step, which changes the movie's current time.
    if (copyFrameAtTime(now, out) == 0) throw ReadFailedException();
    movie_->stepForward();
    QTTime const next = movie_->currentTime();
    currentTime_ = next.seconds();
    return isAtOrAfterEnd(next);
  });
}

void QTKitFileReader::resetVideo() {
  inPool([this] { movie_->gotoBeginning(); });
}

bool QTKitFileReader::isEndOfFile() {
  return inPool([this] { return isAtOrAfterEnd(movie_->currentTime()); });
}

void QTKitFileReader::setCurrentTime(double seconds) try {
  NSAutoreleasePool pool;
  QTTime time = movie_->currentTime();
  // Keeps the movie's own time scale and replaces only the count. At a scale of 600, 2.5 seconds
  // correspond to 1500.
  time.timeValue = countIn(seconds, static_cast<double>(time.timeScale));
  movie_->setCurrentTime(time);
  // Set only after the movie has accepted the time, so a failed seek leaves the old value.
  currentTime_ = seconds;
} catch (NSException const&) {
  // Done without inPool(), which would have turned this into an UnexpectedException.
  throw SeekFailedException();
}

}  // namespace qtkitplugin
