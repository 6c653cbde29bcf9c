/*
 * Opens a Motion JPEG 2000 movie and decodes ranges of its frames into the caller's buffer. The
 * constructor picks a track, then uses the first frame to set up the codestream, the channel
 * mapping, the scaling and the video properties. Each later read seeks to a frame, restarts that
 * same codestream on it and decompresses into planes, which are then written out. Every entry that
 * calls into the decoder first sets a MessageRoute, so that the kit's errors surface as
 * exceptions.
 */
#include "media/video/mj2/reader.hpp"

#include <algorithm>
#include <thread>

#include "platform/media/video/frame/frame.hpp"
#include "platform/media/video/reader/exceptions.hpp"

namespace mj2reader {

using namespace framework;
using namespace kdu;

namespace {

// In these colour spaces the components are taken as they are, whatever else the header says.
constexpr std::uint32_t kDirectColourSpaces[] = {jp2_colour::srgb, jp2_colour::greyscale, 100, 101};
constexpr std::int64_t kSuggestedIncrement = 10'000'000;

// Keeps the image of the track's current frame open.
class OpenImage {
 public:
  explicit OpenImage(mj2_video_source& track) : track_(track) { track_.open_image(); }
  ~OpenImage() { track_.close_image(); }
  OpenImage(OpenImage const&) = delete;
  OpenImage& operator=(OpenImage const&) = delete;

 private:
  mj2_video_source& track_;
};

// bitDepth covers all channels of a pixel: 24 with three channels is 8 bits each, while 30 is 10
// bits each and needs 16-bit planes.
vcapframekit::frametypes::FRAMETYPE frameKind(std::uint32_t bitDepth, std::uint32_t channels, bool isSigned) {
  using namespace vcapframekit::frametypes;
  if (channels == 3) {
    if (bitDepth <= 24) return isSigned ? PLANAR_RGB_INT8 : PLANAR_RGB_UINT8;
    return isSigned ? PLANAR_RGB_INT16 : PLANAR_RGB_UINT16;
  }
  if (bitDepth <= 8) return isSigned ? MONO_INT8 : MONO_UINT8;
  return isSigned ? MONO_INT16 : MONO_UINT16;
}

// Here precision is that of one channel, unlike the bitDepth of frameKind: three channels of 12
// bits give RGB48.
std::string formatName(std::uint32_t channels, int precision, bool isSigned) {
  bool const isWide = precision > 8;
  std::string const name = channels == 1 ? (isWide ? "Mono16" : "Mono8") : (isWide ? "RGB48" : "RGB24");
  return isSigned ? name + " Signed" : name;
}

}  // namespace

KakaduFileReader::KakaduFileReader(std::u16string const& filename, IEventHandler* handler)
    : FixedRateReader(filename, handler) {
  // Comes before the first call into the kit, so that errors while opening reach this reader's
  // handlers.
  MessageRoute const route(errors_, warnings_);
  file_.open(nativePath());
  if (movie_.open(file_, true) == -1) throw InitializationFailedException();
  chooseTrack();
  startThreads();

  track_->seek_to_frame(0);
  track_->select_mode(mj2_video_source::frame_mode);
  // The codestream reads its header from the open image. The guard closes the image when the
  // constructor ends or throws; decodeCurrentFrame opens its own.
  OpenImage const image(*track_);
  codestream_.create(*track_);
  codestream_.set_resilient();
  codestream_.enable_restart();

  configureChannels();
  expandToFinestChannel();
  // Depends on both the mapping and the expansion, so it must follow the two calls above; the
  // width and height are then taken from it.
  region_ = decompressor_.get_rendered_image_dims(codestream_, mapping_, expansion_);
  initVideoProps();
}

void KakaduFileReader::chooseTrack() {
  // Track number 0 both starts the walk and marks its end.
  for (std::uint32_t number = movie_.get_next_track(0); number != 0; number = movie_.get_next_track(number)) {
    if (movie_.get_track_type(number) != mj2_source::video_track) continue;
    track_ = movie_.access_video_track(number);
    // Passes over tracks without frames, so after a normal return track_ is not null and has a
    // first frame for the constructor to seek to.
    if (track_ && track_->get_num_frames() != 0) return;
  }
  throw NoVideoException();
}

void KakaduFileReader::startThreads() {
  threads_.create();
  // hardware_concurrency may return 0 if the number is unknown; the loop then adds no thread.
  for (unsigned left = std::thread::hardware_concurrency(); left > 0; --left) threads_.add_thread();
}

void KakaduFileReader::configureChannels() {
  bool configured = mapping_.configure(codestream_);
  // For other colour spaces the mapping is built anew from the track's colour, channel, palette
  // and dimension data, and only that second result counts.
  if (std::ranges::count(kDirectColourSpaces, track_->access_colour().space) == 0) {
    mapping_.clear();
    configured = mapping_.configure(track_->access_colour(), track_->access_channels(),
                                    track_->access_palette(), track_->access_dimensions());
  }
  // There are frames of one plane and of three, and no others.
  int const colours = mapping_.num_colour_channels();
  if (!configured || (colours != 1 && colours != 3)) throw ColorspaceConversionException();
}

// Scales the picture up to its most finely sampled channel, separately for each axis. If the first
// channel has a sample every 2 columns and another has one in every column, x expands by 2/1. If
// the first channel is already the finest, the expansion stays untouched.
void KakaduFileReader::expandToFinestChannel() {
  kdu_coords const reference = codestream_.get_subsampling(mapping_.channels[0].source_component);
  for (auto const axis : {&kdu_coords::y, &kdu_coords::x}) {
    std::int32_t finest = reference.*axis;
    for (auto const& channel : mapping_.channels) {
      finest = std::min(finest, codestream_.get_subsampling(channel.source_component).*axis);
    }
    if (finest < reference.*axis) {
      expansion_.numerator.*axis = reference.*axis;
      expansion_.denominator.*axis = finest;
    }
  }
}

void KakaduFileReader::initVideoProps() {
  double const timescale = track_->get_timescale();
  hasVideo_ = true;
  // A timescale of 30000 ticks a second and a period of 1001 ticks give about 29.97 frames a
  // second; a duration of 300300 ticks gives 10.01 seconds.
  frameRate_ = timescale / track_->get_frame_period();
  duration_ = static_cast<double>(track_->get_duration()) / timescale;
  width_ = region_.size.x;
  height_ = region_.size.y;
  videoCodec_ = "Motion JPEG 2000";
  numColorChannels_ = mapping_.num_colour_channels();

  int const precision = codestream_.get_size_parameter("Sprecision", 0).value_or(8);
  // Samples are decoded into 16-bit words at most, so deeper files are refused when they are
  // opened.
  if (precision > 16) throw BitDepthException();
  bitDepth_ = precision * numColorChannels_;
  videoSigned_ = codestream_.get_size_parameter("Ssigned", 0).value_or(0) != 0;
  videoFormat_ = formatName(numColorChannels_, precision, videoSigned_);
}

std::int64_t KakaduFileReader::getNativeFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) {
  MessageRoute const route(errors_, warnings_);
  // Undoes the product made in initVideoProps: 36 bits over 3 channels are 12 each. The sample
  // type chosen from this must agree with frameKind, because readFrameData casts the frame's
  // storage to it.
  int const bitsPerChannel = bitDepth_ / numColorChannels_;
  for (auto& channel : mapping_.channels)
    channel.rendering_precision = std::min(channel.rendering_precision, bitsPerChannel);

  std::int64_t const count =
      bitsPerChannel > 8 ? readFrameData<std::uint16_t>(first, last, out, bitDepth_, numColorChannels_)
                         : readFrameData<std::uint8_t>(first, last, out, bitDepth_, numColorChannels_);
  setTimeAfter(last);
  return count;
}

template <class Sample>
std::int64_t KakaduFileReader::readFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out,
                                             std::uint32_t bitDepth, std::uint32_t channels) {
  std::unique_ptr<vcapframekit::Frame> const frame(
      vcapframekit::frameFactory(frameKind(bitDepth, channels, videoSigned_), width_, height_));
  // The frame's own planes, of rows, are the work buffer: the decoder writes into them, and no copy of the
  // picture stands between it and the columns written out.
  auto* const work = reinterpret_cast<Sample*>(frame->storage());
  kdu_channel_buffers<Sample> planes{
      .channels = {}, .sample_gap = 1, .row_gap = width_, .origin = region_.pos};
  // The planes lie one after another: at 640 by 480, the second starts 307200 samples in.
  for (std::size_t channel = 0; channel < channels; ++channel)
    planes.channels.push_back(&work[channel * width_ * height_]);

  std::int64_t index = first;
  // Stops early when a seek fails, and the result counts the frames written: 5 to 7 gives 3, or 2
  // if frame 7 cannot be reached. The caller's buffer needs frame->size() bytes for each frame.
  for (; index <= last && track_->seek_to_frame(index); ++index, out += frame->size()) {
    decodeCurrentFrame(planes);
    frame->writeOut({out});
  }
  return index - first;
}

// The track must already stand on the wanted frame. Restarting the codestream relies on
// enable_restart in the constructor.
template <class Sample>
void KakaduFileReader::decodeCurrentFrame(kdu_channel_buffers<Sample> const& planes) {
  OpenImage const image(*track_);
  codestream_.restart(*track_);
  decompressor_.start(codestream_, mapping_, region_, expansion_, threads_);
  // Widened before multiplying, since 65536 by 65536 would wrap to 0 in 32 bits.
  std::int64_t const pixels = std::int64_t{width_} * height_;
  kdu_dims remaining;
  // One call may decode only part of the region, so it repeats until nothing remains or process
  // returns false. The samples go straight into the planes, which leaves the body empty.
  while (decompressor_.process(planes, kSuggestedIncrement, pixels, remaining) && !remaining.is_empty()) {
  }
  decompressor_.finish();
}

}  // namespace mj2reader
